#pragma once

// The handle a row of a list of widgets is dragged by (the specifications table, the digital files, the
// sales stages, the homepage's blocks): the press takes the row, the release drops it where the pointer
// is. A disabled handle is drawn faint and starts nothing.

#include <QList>
#include <QPoint>
#include <QWidget>

#include <functional>

namespace velmora {

class RowDragHandle : public QWidget {
public:
    RowDragHandle(int index, std::function<void(int, QPoint)> dropped, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_index;
    std::function<void(int, QPoint)> m_dropped;
    bool m_held = false;
};

// The gap (0 to the count) that a row dropped at `globalPoint` lands in among `rows`, by their middles.
[[nodiscard]] int dropGap(const QList<QWidget*>& rows, QPoint globalPoint);

} // namespace velmora
