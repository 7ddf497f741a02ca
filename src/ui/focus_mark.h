#pragma once

// The ring an icon button wears while the keyboard stands on it, so that Space or Enter is seen to press
// it; a click gives it none. The mark watches its button's focus (and repaints it as it comes and goes);
// the button draws the ring last in its paintEvent while `shown`.

#include <QColor>
#include <QObject>
#include <QRectF>

class QPainter;
class QWidget;

namespace velmora {

class KeyboardFocusMark : public QObject {
public:
    explicit KeyboardFocusMark(QWidget* button);
    [[nodiscard]] bool shown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_button;
    bool m_keyboard = false;
};

// A ring of the kit's focus width inside `area`, in `colour`: a circle, or a rounded box of `radius`.
void paintFocusRing(QPainter& painter, const QRectF& area, const QColor& colour);
void paintFocusRing(QPainter& painter, const QRectF& area, qreal radius, const QColor& colour);

} // namespace velmora
