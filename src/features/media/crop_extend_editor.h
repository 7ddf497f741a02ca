#pragma once

// The full-window crop-and-extend editor: the crop rectangle may reach beyond the picture, whose missing
// parts take a fill colour (or stay transparent); the picture can be resized to an exact size and
// re-encoded smaller; Confirm hands the final bytes to the opener and closes.

#include "features/media/crop_extend_rules.h"

#include <QByteArray>
#include <QImage>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QLineEdit;

namespace velmora::media {

class CropCanvas;

class CropExtendEditor : public QWidget {
    Q_OBJECT
public:
    // Receives the final bytes; the editor closes once it has finished without an error.
    using DoneCallback = std::function<QCoro::Task<>(QByteArray)>;

    CropExtendEditor(QByteArray imageBytes, DoneCallback onDone, QWidget* parent = nullptr);

    [[nodiscard]] const QByteArray& currentBytes() const { return m_currentBytes; }
    [[nodiscard]] const QImage& previewImage() const { return m_preview; }
    [[nodiscard]] QSize imageSize() const { return m_imageSize; }
    [[nodiscard]] QSize viewSize() const { return m_viewSize; }
    [[nodiscard]] QRectF imageRect() const;
    [[nodiscard]] QRectF cropRect() const { return m_cropRect; }
    void setCropRect(const QRectF& rect);
    [[nodiscard]] QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& colour);
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QTransform imageToScreen() const;
    [[nodiscard]] CropCanvas* canvas() const { return m_canvas; }
    [[nodiscard]] QLineEdit* widthField() const { return m_widthField; }
    [[nodiscard]] QLineEdit* heightField() const { return m_heightField; }
    [[nodiscard]] QAbstractButton* lastSizeButton() const { return m_lastSize; }
    [[nodiscard]] QAbstractButton* fitButton() const { return m_fit; }
    [[nodiscard]] QLabel* sizeText() const { return m_sizeText; }
    [[nodiscard]] QWidget* veil() const { return m_veil; }

    void applyFieldSize();
    void applySize(qreal width, qreal height);
    void applyLastSize();
    void autoCenter();
    void fitToScreen();
    void reset();
    void applyCrop();
    void resizeImage();
    void optimize();
    void showColorPicker();
    QCoro::Task<> confirm();
    void cancel();

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void decode();
    void syncSizeFields(bool force);
    void refreshTools();
    void placePanel();
    // The action with the veil painted first; nothing while another runs.
    void runBusy(const std::function<void()>& action);
    void setBusy(bool busy);
    void replaceWorkingBytes(QByteArray bytes);
    bool applyCropToWorkingImage();
    void closePage();
    // Sets a text now and again whenever the language changes.
    void reread(std::function<void()> apply);

    QList<std::function<void()>> m_rereads;
    QByteArray m_currentBytes;
    DoneCallback m_onDone;
    QImage m_preview;
    QSize m_imageSize;
    QSize m_viewSize;
    QRectF m_cropRect;
    QColor m_fillColor = Qt::transparent;
    bool m_busy = false;

    CropCanvas* m_canvas = nullptr;
    QWidget* m_panel = nullptr;
    QBoxLayout* m_panelRows = nullptr;
    QWidget* m_divider = nullptr;
    QLineEdit* m_widthField = nullptr;
    QLineEdit* m_heightField = nullptr;
    QAbstractButton* m_lastSize = nullptr;
    QAbstractButton* m_fit = nullptr;
    QAbstractButton* m_fillSwatch = nullptr;
    QLabel* m_sizeText = nullptr;
    QWidget* m_veil = nullptr;
};

// The canvas: the spinner until the preview is decoded, then the picture, the crop rectangle with its
// fill or checkerboard, the shade outside it, the outline, the centre cross and the eight handles.
class CropCanvas : public QWidget {
    Q_OBJECT
public:
    explicit CropCanvas(CropExtendEditor* editor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CropExtendEditor* m_editor;
    std::optional<CropHandle> m_activeHandle;
    bool m_dragging = false;
    QPointF m_panStartPoint;
    QRectF m_panStartRect;
};

// Draws the 16-pixel checkerboard on a grid fixed to the painter's origin, clipped to `area`.
void paintCropChecker(QPainter& painter, const QRectF& area, int square);

// Pushes the editor as a full-window page.
void openCropExtendEditor(QByteArray imageBytes, CropExtendEditor::DoneCallback onDone);

} // namespace velmora::media
