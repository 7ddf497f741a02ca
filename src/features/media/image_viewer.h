#pragma once

// One picture full-window (or embedded in another view) that the person can zoom: a stored picture by its
// address, or picked bytes not uploaded yet. heroTag is the key shared by a thumbnail and the viewer it
// opens, so that both are built with the same rule.

#include "models/commerce/product_records.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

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

class ImageViewer : public QWidget {
    Q_OBJECT
public:
    ImageViewer(MediaEntity media, QString heroTagSuffix, bool hideBackButton, QColor backgroundColor,
                bool showWindowButtons, QWidget* parent = nullptr);

    [[nodiscard]] const MediaEntity& media() const { return m_media; }
    [[nodiscard]] ZoomableImage* view() const { return m_view; }
    [[nodiscard]] BackButtonTab* backTab() const { return m_backTab; }
    // The address a stored picture is loaded from (empty for bytes).
    [[nodiscard]] QString address() const;

signals:
    void backPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MediaEntity m_media;
    QColor m_background;
    ZoomableImage* m_view;
    BackButtonTab* m_backTab = nullptr;
};

// Pushes the viewer as a full-window page on black with the window buttons; the back button closes it.
void openImageViewer(const MediaEntity& media, const QString& heroTagSuffix = {});

} // namespace velmora::media
