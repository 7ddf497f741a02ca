#include "features/media/image_viewer.h"

#include "features/media/full_window_page.h"
#include "features/media/gallery_rules.h"
#include "features/media/my_back_button.h"
#include "frame/desktop_window_buttons.h"
#include "net/remote_picture.h"
#include "ui/look.h"

#include <QCoroCore>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace velmora::media {
namespace image_viewer_detail {

bool hasUnsentBytes(const MediaEntity& media) {
    return media.markedForAddBytes && !media.markedForAddBytes->isEmpty();
}

} // namespace image_viewer_detail

QString heroTag(const MediaEntity& media, const QString& suffix) {
    const auto orNull = [](const std::optional<QString>& text) {
        return text.value_or(QStringLiteral("null"));
    };
    if (image_viewer_detail::hasUnsentBytes(media))
        return QStringLiteral("bytes_") + orNull(media.originalFileName) + suffix;
    if (!media.markedForAddPath.isEmpty()) return media.markedForAddPath + suffix;
    return orNull(media.imageURLString) + suffix;
}

// ---- ZoomableImage ---------------------------------------------------------------------------------------

ZoomableImage::ZoomableImage(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ZoomableImage::setImage(const QImage& image) {
    m_image = image;
    m_zoom = 1;
    m_offset = {};
    update();
}

QRectF ZoomableImage::imageRect() const {
    if (m_image.isNull() || width() <= 0 || height() <= 0) return {};
    const QSizeF fitted = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * m_zoom;
    const QPointF centre = QRectF(rect()).center() + m_offset;
    return {centre.x() - fitted.width() / 2, centre.y() - fitted.height() / 2, fitted.width(),
            fitted.height()};
}

void ZoomableImage::setZoom(qreal zoom, QPointF around) {
    const qreal next = std::clamp(zoom, 1.0, look::imageViewerMaxZoom);
    if (around.x() < 0) around = QRectF(rect()).center();
    // Keep the point under `around` where it is.
    const QPointF centre = QRectF(rect()).center() + m_offset;
    m_offset += (centre - around) * (next / m_zoom - 1);
    m_zoom = next;
    clampOffset();
    update();
}

void ZoomableImage::clampOffset() {
    const QRectF shown = imageRect();
    const qreal spareX = std::max<qreal>(0, (shown.width() - width()) / 2);
    const qreal spareY = std::max<qreal>(0, (shown.height() - height()) / 2);
    m_offset.setX(std::clamp(m_offset.x(), -spareX, spareX));
    m_offset.setY(std::clamp(m_offset.y(), -spareY, spareY));
}

void ZoomableImage::paintEvent(QPaintEvent*) {
    if (m_image.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(imageRect(), m_image);
}

void ZoomableImage::wheelEvent(QWheelEvent* event) {
    const qreal steps = event->angleDelta().y() / 120.0;
    if (steps == 0) return;
    setZoom(m_zoom * std::pow(look::imageViewerWheelStep, steps), event->position());
    event->accept();
}

void ZoomableImage::mousePressEvent(QMouseEvent* event) {
    m_dragFrom = event->position();
}

void ZoomableImage::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    m_offset += event->position() - m_dragFrom;
    m_dragFrom = event->position();
    clampOffset();
    update();
}

void ZoomableImage::mouseDoubleClickEvent(QMouseEvent*) {
    m_zoom = 1;
    m_offset = {};
    update();
}

void ZoomableImage::resizeEvent(QResizeEvent*) {
    clampOffset();
}

// ---- ImageViewer -----------------------------------------------------------------------------------------

ImageViewer::ImageViewer(MediaEntity media, QString heroTagSuffix, bool hideBackButton,
                         QColor backgroundColor, bool showWindowButtons, QWidget* parent)
    : QWidget(parent)
    , m_media(std::move(media))
    , m_background(std::move(backgroundColor))
    , m_view(new ZoomableImage(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (showWindowButtons) layout->addWidget(new DesktopWindowButtons(false, this));
    layout->addWidget(m_view, 1);
    m_view->setProperty("heroTag", heroTag(m_media, heroTagSuffix));

    if (!hideBackButton) {
        m_backTab = new BackButtonTab([this] { emit backPressed(); }, this);
    }
    if (image_viewer_detail::hasUnsentBytes(m_media)) {
        m_view->setImage(net::decodePicture(bytesOfList(*m_media.markedForAddBytes)));
    } else if (const QString source = address(); !source.isEmpty()) {
        QPointer<ZoomableImage> view(m_view);
        QCoro::connect(net::remotePicture(source), this, [view](const QImage& image) {
            if (view && !image.isNull()) view->setImage(image);
        });
    }
}

QString ImageViewer::address() const {
    if (image_viewer_detail::hasUnsentBytes(m_media)) return {};
    if (!m_media.markedForAddPath.isEmpty()) return m_media.markedForAddPath;
    return m_media.imageURLString.value_or(QString());
}

void ImageViewer::paintEvent(QPaintEvent*) {
    if (m_background.alpha() == 0) return;
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}

void ImageViewer::resizeEvent(QResizeEvent*) {
    if (m_backTab) placeBackTab(m_backTab, m_view->geometry());
}

void openImageViewer(const MediaEntity& media, const QString& heroTagSuffix) {
    auto* viewer = new ImageViewer(media, heroTagSuffix, false, look::black, true);
    QObject::connect(viewer, &ImageViewer::backPressed, viewer, [viewer] { closeFullWindowPage(viewer); });
    pushFullWindowPage(viewer);
}

} // namespace velmora::media

#include "moc_image_viewer.cpp"
