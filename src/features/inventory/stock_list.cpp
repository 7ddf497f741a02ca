#include "features/inventory/stock_list.h"

#include "features/inventory/inventory_look.h"
#include "models/commerce/inventory_records.h"
#include "ui/buttons.h"
#include "ui/wizard_dropdown.h"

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

} // namespace velmora::inventory
