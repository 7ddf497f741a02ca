#include "ui/focus_mark.h"

#include "ui/look.h"

#include <QFocusEvent>
#include <QPainter>
#include <QWidget>

namespace velmora {

void KeyboardFocusMark::focusIn(const QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        m_keyboard = reason != Qt::MouseFocusReason;
}

bool KeyboardFocusMark::shown(const QWidget* button) const {
    return m_keyboard && button->hasFocus();
}

void paintFocusRing(QPainter& painter, const QRectF& area, const QColor& colour) {
    const qreal width = look::dialogTextButtonFocusWidth;
    painter.save();
    painter.setPen(QPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(area.adjusted(width / 2, width / 2, -width / 2, -width / 2));
    painter.restore();
}

void paintFocusRing(QPainter& painter, const QRectF& area, qreal radius, const QColor& colour) {
    const qreal width = look::dialogTextButtonFocusWidth;
    painter.save();
    painter.setPen(QPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area.adjusted(width / 2, width / 2, -width / 2, -width / 2), radius, radius);
    painter.restore();
}

} // namespace velmora
