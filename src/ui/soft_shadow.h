#pragma once

// A box shadow painted by hand: rings of falling opacity around a rounded rectangle. Widgets inside an
// opacity or fade effect cannot carry a graphics effect of their own, so the components draw their
// shadows with this instead.

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace velmora {

// The rectangle is the shape's own; the shadow spreads `blur` beyond it (less where the widget ends).
void paintSoftShadow(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color, qreal blur,
                     QPointF offset = {}, qreal spread = 0);

} // namespace velmora
