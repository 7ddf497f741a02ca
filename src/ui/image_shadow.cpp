#include "ui/image_shadow.h"

#include "ui/look.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace velmora {

ImageShadow::ImageShadow(const QString& assetPath, QSize size, int padding, qreal shadowOpacity, qreal blur,
                         QWidget* parent)
    : QWidget(parent)
    , m_picture(assetPath)
    , m_size(size)
    , m_padding(padding)
    , m_shadowOpacity(shadowOpacity)
    , m_blur(blur) {
    setFixedSize(sizeHint());
}

QSize ImageShadow::sizeHint() const {
    return m_size + QSize(2 * m_padding, 2 * m_padding + look::imageShadowDrop);
}

void paintImageShadow(QPainter& painter, const QPixmap& picture, const QRect& target, qreal shadowOpacity,
                      qreal blur) {
    if (picture.isNull()) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QImage silhouette =
        picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
    silhouette = silhouette.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter black(&silhouette);
        black.setCompositionMode(QPainter::CompositionMode_SourceIn);
        black.fillRect(silhouette.rect(), look::black);
    }
    // A cheap blur: the silhouette drawn a few times around its place, fading out.
    const int steps = std::max(1, static_cast<int>(blur / 2));
    for (int i = steps; i >= 0; --i) {
        painter.setOpacity(shadowOpacity / (steps + 1));
        painter.drawImage(target.adjusted(-i, -i + look::imageShadowOffsetY, i, i + look::imageShadowOffsetY),
                          silhouette);
    }
    painter.setOpacity(1);
    painter.drawPixmap(target, picture);
    painter.restore();
}

void ImageShadow::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) return;
    QPainter painter(this);
    const QRect target(m_padding, m_padding + look::imageShadowDrop, m_size.width(), m_size.height());
    paintImageShadow(painter, m_picture, target, m_shadowOpacity, m_blur);
}

} // namespace velmora

#include "moc_image_shadow.cpp"
