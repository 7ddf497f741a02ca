#include "ui/soft_shadow.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace velmora {

void paintSoftShadow(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color, qreal blur,
                     QPointF offset, qreal spread) {
    if (color.alpha() == 0) return;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF base = shape.translated(offset).adjusted(-spread, -spread, spread, spread);
    const int steps = std::max(1, static_cast<int>(std::ceil(blur / 2)));
    // Each ring adds a little; together they reach the colour's alpha at the shape's edge.
    for (int i = steps; i >= 1; --i) {
        const qreal grow = blur * i / (2.0 * steps);
        QColor ring = color;
        ring.setAlphaF(color.alphaF() * (1.0 - static_cast<qreal>(i - 1) / steps) / steps * 1.6);
        QPainterPath path;
        path.addRoundedRect(base.adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
        painter.setBrush(ring);
        painter.drawPath(path);
    }
    painter.restore();
}

} // namespace velmora
