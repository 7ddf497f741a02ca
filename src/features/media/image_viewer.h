#pragma once

// One picture full-window (or embedded in another view) that the person can zoom: a stored picture by its
// address, or picked bytes not uploaded yet. heroTag is the key shared by a thumbnail and the viewer it
// opens, so that both are built with the same rule.

#include "models/commerce/product_records.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

class QLabel;

namespace velmora {
class CircularButton;
}

namespace velmora::media {

class BackButtonTab;

// "bytes_" + originalFileName + suffix for bytes not uploaded yet; else markedForAddPath when set, else
// imageURLString, followed by the suffix. A missing value is written "null".
[[nodiscard]] QString heroTag(const MediaEntity& media, const QString& suffix = {});

// The picture fitted inside the view at the smallest zoom, up to twice that; the wheel zooms around the
// pointer, a drag moves a zoomed picture, a double click returns to the fit.
class ZoomableImage : public QWidget {
    Q_OBJECT
public:
    explicit ZoomableImage(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    [[nodiscard]] const QImage& image() const { return m_image; }
    // 1 is the fit.
    [[nodiscard]] qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom, QPointF around = {-1, -1});
    // Where the picture is drawn.
    [[nodiscard]] QRectF imageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void clampOffset();

    QImage m_image;
    qreal m_zoom = 1;
    QPointF m_offset; // of the zoomed picture's centre from the view's centre
    QPointF m_dragFrom;
};

// Shows one picture; given the other pictures of the same record (a product's photos), it pages through
// them: round arrows at its sides, the Left and Right keys (mirrored in Arabic) and a count under the
// picture. Escape closes a full-window viewer like its back button.
class ImageViewer : public QWidget {
    Q_OBJECT
public:
    ImageViewer(MediaEntity media, QString heroTagSuffix, bool hideBackButton, QColor backgroundColor,
                bool showWindowButtons, QWidget* parent = nullptr);

    // The pictures to page through and the one shown; an index outside the list shows the first.
    void setPictures(QList<MediaEntity> pictures, int shown);

    [[nodiscard]] const MediaEntity& media() const { return m_media; }
    [[nodiscard]] int shownIndex() const { return m_shown; }
    [[nodiscard]] qsizetype pictureCount() const { return m_pictures.size(); }
    [[nodiscard]] ZoomableImage* view() const { return m_view; }
    [[nodiscard]] BackButtonTab* backTab() const { return m_backTab; }
    // The arrows to the previous and the next picture; hidden with a single picture.
    [[nodiscard]] CircularButton* previousButton() const { return m_previous; }
    [[nodiscard]] CircularButton* nextButton() const { return m_next; }
    [[nodiscard]] QLabel* countLabel() const { return m_count; }
    // The address a stored picture is loaded from (empty for bytes).
    [[nodiscard]] QString address() const;

    // One picture on (+1) or back (-1), wrapping around at the ends.
    void step(int direction);

signals:
    void backPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showMedia();
    void placeControls();
    void retranslate();

    MediaEntity m_media;
    QString m_heroTagSuffix;
    QColor m_background;
    ZoomableImage* m_view;
    BackButtonTab* m_backTab = nullptr;
    QList<MediaEntity> m_pictures;
    int m_shown = 0;
    CircularButton* m_previous = nullptr;
    CircularButton* m_next = nullptr;
    QLabel* m_count = nullptr;
};

// Pushes the viewer as a full-window page on black with the window buttons; the back button closes it.
void openImageViewer(const MediaEntity& media, const QString& heroTagSuffix = {});
// The same over all of a record's pictures, showing the one at `shown` first.
void openImageViewer(const QList<MediaEntity>& pictures, int shown, const QString& heroTagSuffix = {});

} // namespace velmora::media
