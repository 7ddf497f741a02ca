#include "features/media/image_viewer.h"

#include "features/media/full_window_page.h"
#include "features/media/gallery_rules.h"
#include "features/media/media_look.h"
#include "features/media/my_back_button.h"
#include "frame/desktop_window_buttons.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "net/remote_picture.h"
#include "ui/chip.h"
#include "ui/circular_button.h"

#include <QCoroCore>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace velmora::media {
namespace image_viewer_detail {

constexpr IconGlyph kPrevious = solidIcon(0xF053); // chevron left
constexpr IconGlyph kNext = solidIcon(0xF054);     // chevron right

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
    , m_heroTagSuffix(std::move(heroTagSuffix))
    , m_background(std::move(backgroundColor))
    , m_view(new ZoomableImage(this)) {
    using namespace image_viewer_detail;
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (showWindowButtons) layout->addWidget(new DesktopWindowButtons(false, this));
    layout->addWidget(m_view, 1);

    if (!hideBackButton) {
        m_backTab = new BackButtonTab([this] { emit backPressed(); }, this);
    }
    // The arrows point the way the pictures run: in Arabic the next one lies to the left.
    m_previous = new CircularButton(
        &DashboardPalette::color1, &DashboardPalette::color2, kPrevious, look::imageViewerArrowIcon,
        [this] { step(-1); }, this);
    m_next = new CircularButton(
        &DashboardPalette::color1, &DashboardPalette::color2, kNext, look::imageViewerArrowIcon,
        [this] { step(1); }, this);
    m_previous->setObjectName(QStringLiteral("previousPicture"));
    m_next->setObjectName(QStringLiteral("nextPicture"));
    m_count = new DisplayChip(QString(),
                              {.font = look::imageViewerCountFont(),
                               .paddingX = look::imageViewerCountPaddingX,
                               .paddingY = look::imageViewerCountPaddingY,
                               .radius = look::imageViewerCountRadius,
                               .fill = look::imageViewerCountFill,
                               .text = look::imageViewerCountText},
                              this);
    m_count->setObjectName(QStringLiteral("pictureCount"));
    for (QWidget* control :
         {static_cast<QWidget*>(m_previous), static_cast<QWidget*>(m_next), static_cast<QWidget*>(m_count)})
        control->hide();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    showMedia();
}

void ImageViewer::setPictures(QList<MediaEntity> pictures, int shown) {
    m_pictures = std::move(pictures);
    m_shown = shown >= 0 && shown < m_pictures.size() ? shown : 0;
    if (!m_pictures.isEmpty()) m_media = m_pictures[m_shown];
    const bool several = m_pictures.size() > 1;
    m_previous->setVisible(several);
    m_next->setVisible(several);
    m_count->setVisible(several);
    retranslate();
    showMedia();
    placeControls();
}

void ImageViewer::step(int direction) {
    const auto count = int(m_pictures.size());
    if (count < 2) return;
    m_shown = ((m_shown + direction) % count + count) % count;
    m_media = m_pictures[m_shown];
    retranslate();
    showMedia();
}

void ImageViewer::showMedia() {
    m_view->setProperty("heroTag", heroTag(m_media, m_heroTagSuffix));
    m_view->setImage({});
    if (image_viewer_detail::hasUnsentBytes(m_media)) {
        m_view->setImage(net::decodePicture(bytesOfList(*m_media.markedForAddBytes)));
    } else if (const QString source = address(); !source.isEmpty()) {
        QPointer<ImageViewer> self(this);
        const int shown = m_shown;
        QCoro::connect(net::remotePicture(source), this, [self, shown](const QImage& image) {
            // A picture that arrives after the person paged on is not the one shown any more.
            if (self && self->m_shown == shown && !image.isNull()) self->m_view->setImage(image);
        });
    }
}

void ImageViewer::retranslate() {
    const S s = S::current();
    m_previous->setToolTip(s.VIEWER_previousPicture());
    m_next->setToolTip(s.VIEWER_nextPicture());
    m_count->setText(s.VIEWER_pictureOf({.shown = m_shown + 1, .count = int(m_pictures.size())}));
    m_count->adjustSize();
    placeControls();
}

void ImageViewer::placeControls() {
    const QRect area = m_view->geometry();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    CircularButton* left = rightToLeft ? m_next : m_previous;
    CircularButton* right = rightToLeft ? m_previous : m_next;
    left->setGlyph(image_viewer_detail::kPrevious);
    right->setGlyph(image_viewer_detail::kNext);
    for (CircularButton* arrow : {left, right})
        arrow->adjustSize();
    const int middle = area.top() + area.height() / 2;
    left->move(area.left() + look::imageViewerArrowInset, middle - left->height() / 2);
    right->move(area.right() + 1 - look::imageViewerArrowInset - right->width(),
                middle - right->height() / 2);
    m_count->move(area.left() + (area.width() - m_count->width()) / 2,
                  area.bottom() + 1 - look::imageViewerCountBottom - m_count->height());
    for (QWidget* control :
         {static_cast<QWidget*>(left), static_cast<QWidget*>(right), static_cast<QWidget*>(m_count)})
        control->raise();
}

void ImageViewer::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LayoutDirectionChange) return;
    if (m_backTab) placeBackTab(m_backTab, m_view->geometry());
    placeControls();
}

void ImageViewer::keyPressEvent(QKeyEvent* event) {
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (!m_backTab) break;
        emit backPressed();
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (m_pictures.size() < 2) break;
        step((event->key() == Qt::Key_Right) != rightToLeft ? 1 : -1);
        event->accept();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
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
    placeControls();
}

void openImageViewer(const MediaEntity& media, const QString& heroTagSuffix) {
    openImageViewer(QList<MediaEntity>{media}, 0, heroTagSuffix);
}

void openImageViewer(const QList<MediaEntity>& pictures, int shown, const QString& heroTagSuffix) {
    if (pictures.isEmpty()) return;
    const int first = shown >= 0 && shown < pictures.size() ? shown : 0;
    auto* viewer = new ImageViewer(pictures[first], heroTagSuffix, false, look::black, true);
    viewer->setPictures(pictures, first);
    QObject::connect(viewer, &ImageViewer::backPressed, viewer, [viewer] { closeFullWindowPage(viewer); });
    pushFullWindowPage(viewer);
}

} // namespace velmora::media

#include "moc_image_viewer.cpp"
