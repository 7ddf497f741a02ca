#pragma once

// The ring an icon button wears while the keyboard stands on it, so that Space or Enter is seen to press
// it; a click gives it none. The button calls `focusIn` from its focusInEvent and draws the ring last in
// its paintEvent while `shown`.

#include <QColor>
#include <QRectF>

class QFocusEvent;
class QPainter;
class QWidget;

namespace velmora {

class KeyboardFocusMark {
public:
    // Focus given back when a dialog or menu closes keeps the way the button had it before.
    void focusIn(const QFocusEvent* event);
    [[nodiscard]] bool shown(const QWidget* button) const;

private:
    bool m_keyboard = false;
};

// A ring of the kit's focus width inside `area`, in `colour`: a circle, or a rounded box of `radius`.
void paintFocusRing(QPainter& painter, const QRectF& area, const QColor& colour);
void paintFocusRing(QPainter& painter, const QRectF& area, qreal radius, const QColor& colour);

} // namespace velmora
