#include "ui/tab_chain.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QList>

namespace velmora {
namespace tab_chain {

// Shows the cell of a widget that takes the focus (a Tab onto a row scrolled out of the view).
class CellFocusFollower : public QObject {
public:
    static constexpr const char* kName = "cellFocusFollower";

    explicit CellFocusFollower(QAbstractItemView* view)
        : QObject(view)
        , m_view(view) {
        setObjectName(QLatin1String(kName));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn) return false;
        QWidget* cell = qobject_cast<QWidget*>(watched);
        while (cell && cell->parentWidget() != m_view->viewport())
            cell = cell->parentWidget();
        if (cell) {
            const QModelIndex index = m_view->indexAt(cell->geometry().center());
            if (index.isValid()) m_view->scrollTo(index);
        }
        return false;
    }

private:
    QAbstractItemView* m_view;
};

} // namespace tab_chain

void chainInReadingOrder(QWidget* before, const QList<QWidget*>& widgets) {
    QWidget* previous = before;
    for (QWidget* widget : widgets) {
        if (!widget || !(widget->focusPolicy() & Qt::TabFocus)) continue;
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void chainCellWidgets(QAbstractItemView* view, const QList<QWidget*>& cells) {
    using tab_chain::CellFocusFollower;
    view->setTabKeyNavigation(false);
    // The follower has no meta-object of its own: found by its name, never by its type.
    auto* follower = dynamic_cast<CellFocusFollower*>(
        view->findChild<QObject*>(QLatin1String(CellFocusFollower::kName), Qt::FindDirectChildrenOnly));
    if (!follower) follower = new CellFocusFollower(view);
    for (QWidget* cell : cells)
        if (cell) cell->installEventFilter(follower);
    chainInReadingOrder(view, cells);
}

} // namespace velmora
