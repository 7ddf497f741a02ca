#include "ui/focus_mark.h"

#include "ui/look.h"

#include <QFocusEvent>
#include <QPainter>
#include <QWidget>

namespace velmora {

KeyboardFocusMark::KeyboardFocusMark(QWidget* button)
    : m_button(button) {
    button->installEventFilter(this);
}

bool KeyboardFocusMark::shown() const {
    return m_keyboard && m_button->hasFocus();
}

bool KeyboardFocusMark::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_button) return false;
    if (event->type() == QEvent::FocusIn) {
        // Focus given back when a dialog or menu closes keeps the way the button had it before.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            m_keyboard = reason != Qt::MouseFocusReason;
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) m_button->update();
    return false;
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
