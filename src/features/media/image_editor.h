#pragma once

// The full-window image editor: one picture held in memory is painted on, written on, cropped and turned,
// tuned, filtered, blurred and decorated with emoji, and handed back newly encoded in the format it came
// in. Its texts are English in both interface languages.

#include "features/media/image_edit_state.h"
#include "features/media/image_encoding.h"

#include <QByteArray>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QSlider;
class QStackedWidget;

namespace velmora::media {

class EditorCanvas;

class ImageEditor : public QWidget {
    Q_OBJECT
public:
    // Receives the edited picture once; the editor waits for it before it closes.
    using DoneCallback = std::function<QCoro::Task<>(QByteArray)>;
    enum class Tool { none, paint, text, crop, tune, filter, blur, emoji };
    enum class CropRatio { free, original, square, fourThree, threeFour, sixteenNine, nineSixteen };

    ImageEditor(QByteArray imageBytes, DoneCallback onDone, QWidget* parent = nullptr);

    [[nodiscard]] OutputFormat outputFormat() const { return m_format; }
    [[nodiscard]] const QImage& picture() const { return m_picture; }
    [[nodiscard]] const EditHistory& history() const { return m_history; }
    // What the canvas shows: the tool's pending work, or the history's present step.
    [[nodiscard]] const EditState& shownState() const;
    [[nodiscard]] Tool tool() const { return m_tool; }
    [[nodiscard]] EditorCanvas* canvas() const { return m_canvas; }
    [[nodiscard]] QWidget* veil() const { return m_veil; }
    [[nodiscard]] PaintMode paintMode() const { return m_paintMode; }
    [[nodiscard]] CropRatio cropRatio() const { return m_ratio; }

    void openTool(Tool tool);
    // The tool's work becomes one step; leaving it (Escape, the close mark) drops it.
    void applyTool();
    void leaveTool();
    void setPaintMode(PaintMode mode);
    void setCropRatio(CropRatio ratio);
    void rotateLeftInCrop();
    void flipInCrop();
    void resetCrop();
    void setTune(int index, float value);
    void setFilter(int index);
    void setBlur(int radius);
    void addText(const QString& text);
    void addEmoji(const QString& emoji);
    void undo();
    void redo();
    // The close action: at once without changes, else after the question.
    void requestClose();
    // Renders, encodes and hands the result over, then closes.
    QCoro::Task<> finish();

    // Called by the canvas.
    void commit(EditState next);
    void setPending(const EditState& next);

signals:
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildBars();
    QWidget* buildMainTools();
    QWidget* buildPaintBar();
    QWidget* buildTextBar();
    QWidget* buildCropBar();
    QWidget* buildTuneBar();
    QWidget* buildFilterBar();
    QWidget* buildBlurBar();
    QWidget* buildEmojiBar();
    void refreshEmojiGrid();
    void refresh();
    void closePage();

    QByteArray m_bytes;
    DoneCallback m_onDone;
    OutputFormat m_format;
    QImage m_picture;
    EditHistory m_history;
    std::optional<EditState> m_pending;
    Tool m_tool = Tool::none;
    PaintMode m_paintMode = PaintMode::freestyle;
    CropRatio m_ratio = CropRatio::free;
    int m_tuneIndex = 0;
    int m_emojiCategory = 0;
    bool m_busy = false;
    bool m_asking = false;

    EditorCanvas* m_canvas = nullptr;
    QWidget* m_topBar = nullptr;
    QAbstractButton* m_undo = nullptr;
    QAbstractButton* m_redo = nullptr;
    QAbstractButton* m_done = nullptr;
    QStackedWidget* m_bars = nullptr;
    QSlider* m_tuneSlider = nullptr;
    QSlider* m_blurSlider = nullptr;
    QLineEdit* m_textField = nullptr;
    QLineEdit* m_emojiSearch = nullptr;
    QWidget* m_emojiGrid = nullptr;
    QWidget* m_veil = nullptr;
    QLabel* m_unreadable = nullptr;

public:
    // The text layer being written (the text tool's settings).
    TextLayer textDraft;
    QColor paintColor;
    qreal paintWidth = 6;
};

// The canvas: the picture fitted in the free space (zoomed and moved in the paint tool's move mode), the
// layers, the stroke being drawn and, in the crop tool, the crop frame with its handles.
class EditorCanvas : public QWidget {
    Q_OBJECT
public:
    explicit EditorCanvas(ImageEditor* editor);
    // Picture pixels to canvas pixels.
    [[nodiscard]] QTransform viewTransform() const;
    [[nodiscard]] qreal zoom() const { return m_zoom; }
    void resetView();
    void invalidate(); // the adjusted preview is made again

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    enum class Grab { none, pan, stroke, erase, polygon, cropMove, cropHandle, layer };
    [[nodiscard]] const QImage& adjustedPreview();
    [[nodiscard]] QPointF toPicture(QPointF canvasPoint) const;
    [[nodiscard]] int cropHandleAt(QPointF canvasPoint) const;
    [[nodiscard]] int layerAt(QPointF picturePoint) const;
    void dragCrop(QPointF picturePoint);
    void finishPolygon();

    ImageEditor* m_editor;
    QImage m_preview;
    qreal m_previewScale = 1;
    QImage m_adjusted;
    std::optional<EditState> m_adjustedFor;
    qreal m_zoom = 1;
    QPointF m_pan;
    Grab m_grab = Grab::none;
    QPointF m_grabFrom;    // canvas pixels
    QPointF m_grabPicture; // picture pixels
    QRectF m_grabCrop;
    int m_grabHandle = -1;
    int m_grabLayer = -1;
    EditState m_grabState;
    QPolygonF m_live; // the stroke or polygon being drawn, picture pixels
};

// Pushes the editor as a full-window page.
void openImageEditor(QByteArray imageBytes, ImageEditor::DoneCallback onDone);

} // namespace velmora::media
