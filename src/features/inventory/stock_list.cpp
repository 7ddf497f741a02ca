#include "features/inventory/stock_list.h"

#include "features/inventory/inventory_look.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QVBoxLayout>

namespace velmora::inventory {
namespace stock_list {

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

} // namespace stock_list

void chainInReadingOrder(QWidget* before, const QList<QWidget*>& widgets) {
    QWidget* previous = before;
    for (QWidget* widget : widgets) {
        if (!widget || !(widget->focusPolicy() & Qt::TabFocus)) continue;
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void chainCellWidgets(QAbstractItemView* view, const QList<QWidget*>& cells) {
    view->setTabKeyNavigation(false);
    // The follower has no meta-object of its own: found by its name, never by its type.
    auto* follower = dynamic_cast<stock_list::CellFocusFollower*>(view->findChild<QObject*>(
        QLatin1String(stock_list::CellFocusFollower::kName), Qt::FindDirectChildrenOnly));
    if (!follower) follower = new stock_list::CellFocusFollower(view);
    for (QWidget* cell : cells)
        if (cell) cell->installEventFilter(follower);
    chainInReadingOrder(view, cells);
}

QVBoxLayout* editorColumn(QWidget* form) {
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(look::stockEditorPadding, look::stockEditorPadding, look::stockEditorPadding,
                               look::stockEditorPadding);
    column->setSpacing(look::stockEditorGap);
    return column;
}

} // namespace velmora::inventory
