#pragma once

// A strip of large cards: one in the centre, its neighbours peeking in at the sides, with arrows to step
// through them and dragging to swipe (the plan chooser).

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace velmora {

class CustomCentralSelector : public QWidget {
    Q_OBJECT
public:
    // `viewportFraction`: the share of the strip's width one page takes. A later index has no effect:
    // the selector keeps its own.
    CustomCentralSelector(int initialIndex, QList<QWidget*> items, std::function<void(int)> onChanged,
                          qreal viewportFraction, QWidget* parent = nullptr);
    [[nodiscard]] int currentIndex() const { return m_index; }
    [[nodiscard]] qreal position() const { return m_position; }
    [[nodiscard]] QAbstractButton* previousArrow() const { return m_previous; }
    [[nodiscard]] QAbstractButton* nextArrow() const { return m_next; }
    [[nodiscard]] const QList<QWidget*>& items() const { return m_items; }
    // Moves to the page over the stepping time; out-of-range pages are ignored.
    void animateTo(int index);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setPosition(qreal position);
    void placePages();
    void showArrows();
    [[nodiscard]] qreal pageWidth() const;
    [[nodiscard]] int readingSign() const;

    QList<QWidget*> m_items;
    std::function<void(int)> m_onChanged;
    qreal m_fraction;
    qreal m_position;
    int m_index;
    int m_target;
    QVariantAnimation* m_step;
    QAbstractButton* m_previous;
    QAbstractButton* m_next;
    bool m_dragging = false;
    qreal m_dragStartX = 0;
    qreal m_dragStartPosition = 0;
};

} // namespace velmora
