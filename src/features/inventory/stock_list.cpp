#include "features/inventory/stock_list.h"

#include "features/inventory/inventory_look.h"
#include "l10n/s.h"
#include "models/commerce/inventory_records.h"
#include "ui/buttons.h"
#include "ui/list_state_panel.h"
#include "ui/responsive_table.h"
#include "ui/wizard_dropdown.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::inventory {

namespace stock_list {

template <class E, class Text>
int showRecords(WizardDropdown* box, const QList<E>& records, const std::optional<qint64>& chosenId,
                QList<DropdownItem> items, Text text) {
    int chosen = items.isEmpty() || chosenId ? -1 : 0;
    for (const E& record : records) {
        if (chosenId && record.id == chosenId) chosen = int(items.size());
        items.append({.text = text(record)});
    }
    box->setItems(items);
    box->setSelectedIndex(chosen);
    return chosen;
}

} // namespace stock_list

int showChoices(WizardDropdown* box, const QList<CompanyBranchEntity>& branches,
                const std::optional<qint64>& chosenId) {
    return stock_list::showRecords(box, branches, chosenId, {}, [](const CompanyBranchEntity& b) {
        return b.branchName.value_or(QString());
    });
}

int showChoices(WizardDropdown* box, const QList<InventoryEntity>& inventories,
                const std::optional<qint64>& chosenId, const QString& allText) {
    QList<DropdownItem> leading;
    if (!allText.isEmpty()) leading.append({.text = allText});
    return stock_list::showRecords(box, inventories, chosenId, leading,
                                   [](const InventoryEntity& i) { return i.title.value_or(QString()); });
}

QWidget* rowActions(std::function<void()> edit, std::function<void()> remove) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look::stockActionsGap);
    row->addStretch(1);
    auto* editButton =
        new ActionButton(look::accentBlue, kEditIcon, std::move(edit), {.title = S::current().edit()}, box);
    editButton->setObjectName(QStringLiteral("edit"));
    row->addWidget(editButton);
    if (remove) {
        auto* deleteButton = new ActionButton(look::accentRed, kDeleteIcon, std::move(remove),
                                              {.title = S::current().delete_(), .requiresEdit = true}, box);
        deleteButton->setObjectName(QStringLiteral("delete"));
        row->addWidget(deleteButton);
    }
    row->addStretch(1);
    return box;
}

StockTable stockTable(QAbstractItemModel* model, QList<int> cardColumns, QList<int> cardShares,
                      int actionsColumn, std::function<QWidget*(int row)> actions,
                      std::function<void(int row)> open) {
    StockTable out;
    out.body = new QWidget;
    auto* column = new QVBoxLayout(out.body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    out.table = new ResponsiveTable(model, std::move(cardColumns), {.flexValues = std::move(cardShares)});
    column->addWidget(out.table, 1);
    out.panel = new ListStatePanel(out.body);
    column->addWidget(out.panel);
    QTableView* view = out.table->table();
    if (actionsColumn >= 0) {
        view->horizontalHeader()->setSectionResizeMode(actionsColumn, QHeaderView::Fixed);
        view->horizontalHeader()->resizeSection(actionsColumn, look::stockActionsWidth);
        const auto place = [model, view, actionsColumn, actions] {
            for (int row = 0; row < model->rowCount(); ++row)
                view->setIndexWidget(model->index(row, actionsColumn), actions(row));
        };
        QObject::connect(model, &QAbstractItemModel::modelReset, view, place);
    }
    if (open) {
        QObject::connect(out.table->cards(), &QListView::activated, out.table,
                         [open](const QModelIndex& index) { open(index.row()); });
        QObject::connect(out.table->cards(), &QListView::doubleClicked, out.table,
                         [open](const QModelIndex& index) { open(index.row()); });
    }
    return out;
}

QWidget* addButton(std::function<void()> add) {
    auto* button = new ActionButton(&DashboardPalette::color1, kAddIcon, std::move(add));
    button->setObjectName(QStringLiteral("add"));
    return button;
}

QVBoxLayout* editorColumn(QWidget* form) {
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(look::stockEditorPadding, look::stockEditorPadding, look::stockEditorPadding,
                               look::stockEditorPadding);
    column->setSpacing(look::stockEditorGap);
    return column;
}

QScrollArea* scrolled(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    // The form lies on the page's own ground.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return scroll;
}

} // namespace velmora::inventory
