#include "ui/gradient_icon.h"

#include "ui/icon_font.h"
#include "ui/look.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace velmora {

GradientIcon::GradientIcon(IconGlyph icon, qreal size, QLinearGradient gradient, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_size(size)
    , m_gradient(std::move(gradient)) {
    setFixedSize(sizeHint());
}

QSize GradientIcon::sizeHint() const {
    const int side = static_cast<int>(std::ceil(m_size * look::gradientIconBox));
    return {side, side};
}

void GradientIcon::paintEvent(QPaintEvent*) {
    QImage layer(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(devicePixelRatioF());
    layer.fill(Qt::transparent);
    {
        QPainter icon(&layer);
        icon.setRenderHint(QPainter::Antialiasing);
        paintIcon(icon, rect(), m_icon, m_size, look::white);
        icon.setCompositionMode(QPainter::CompositionMode_Multiply);
        QLinearGradient gradient = m_gradient;
        gradient.setCoordinateMode(QGradient::LogicalMode);
        const QRectF square(0, 0, m_size, m_size);
        gradient.setStart(square.topLeft() +
                          QPointF(m_gradient.start().x() * m_size, m_gradient.start().y() * m_size));
        gradient.setFinalStop(square.topLeft() + QPointF(m_gradient.finalStop().x() * m_size,
                                                         m_gradient.finalStop().y() * m_size));
        icon.fillRect(rect(), gradient);
        icon.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QImage mask(layer.size(), QImage::Format_ARGB32_Premultiplied);
        mask.setDevicePixelRatio(devicePixelRatioF());
        mask.fill(Qt::transparent);
        QPainter shape(&mask);
        paintIcon(shape, rect(), m_icon, m_size, look::white);
        shape.end();
        icon.drawImage(0, 0, mask);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, layer);
}

} // namespace velmora

#include "moc_gradient_icon.cpp"
