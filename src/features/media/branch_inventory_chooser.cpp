#include "features/media/branch_inventory_chooser.h"

#include "api/api_caller.h"
#include "api/inventory_endpoints.h"
#include "ui/wizard_dropdown.h"

#include <QPointer>
#include <QWidget>

namespace velmora::media {

namespace branch_inventory_chooser {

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

} // namespace branch_inventory_chooser

using namespace branch_inventory_chooser;

int showChoices(WizardDropdown* box, const QList<CompanyBranchEntity>& branches,
                const std::optional<qint64>& chosenId) {
    return showRecords(box, branches, chosenId, {},
                       [](const CompanyBranchEntity& b) { return b.branchName.value_or(QString()); });
}

int showChoices(WizardDropdown* box, const QList<InventoryEntity>& inventories,
                const std::optional<qint64>& chosenId, const QString& allText) {
    QList<DropdownItem> leading;
    if (!allText.isEmpty()) leading.append({.text = allText});
    return showRecords(box, inventories, chosenId, leading,
                       [](const InventoryEntity& i) { return i.title.value_or(QString()); });
}

BranchInventoryChooser::BranchInventoryChooser(QWidget* parent, Options options)
    : QObject(parent)
    , m_options(std::move(options)) {
    const auto text = [](const std::function<QString()>& label) { return label ? label() : QString(); };
    m_branchBox = new WizardDropdown(text(m_options.branchLabel), m_options.searchableBranches, parent);
    m_inventoryBox = new WizardDropdown(text(m_options.inventoryLabel), false, parent);
    connect(m_branchBox, &WizardDropdown::picked, this, [this](int index) { chooseBranch(index); });
    connect(m_inventoryBox, &WizardDropdown::picked, this, [this](int index) { chooseInventory(index); });
    show();
}

QCoro::Task<> BranchInventoryChooser::load() {
    QPointer<BranchInventoryChooser> self(this);
    const auto answer = co_await api::APICaller::instance().inventory().getMerchantCompanyBranches();
    if (!self) co_return;
    co_await setBranches(!answer.failed() && answer.entity() ? *answer.entity()
                                                             : QList<CompanyBranchEntity>{});
}

QCoro::Task<> BranchInventoryChooser::setBranches(QList<CompanyBranchEntity> branches) {
    m_branches = std::move(branches);
    m_branchesAnswered = true;
    m_branch = m_branches.isEmpty() ? std::nullopt : std::optional(m_branches.first());
    emit branchesLoaded();
    co_await loadInventories();
}

void BranchInventoryChooser::chooseBranch(int index) {
    if (m_shownOnly || m_options.fixedBranch || index < 0 || index >= m_branches.size()) return;
    m_branch = m_branches[index];
    QCoro::connect(loadInventories(), this, [] {});
    emit branchChosen();
}

QCoro::Task<> BranchInventoryChooser::loadInventories() {
    QPointer<BranchInventoryChooser> self(this);
    const int number = ++m_load;
    m_inventories.clear();
    m_inventory.reset();
    const std::optional<qint64> branchId = m_branch ? m_branch->id : std::nullopt;
    m_inventoriesAnswered = !branchId;
    show();
    if (!branchId) {
        emit inventoriesLoaded();
        co_return;
    }
    const auto answer = co_await api::APICaller::instance().inventory().getBranchInventories(*branchId);
    // An answer for a branch chosen before the current one changes nothing.
    if (!self || number != m_load) co_return;
    m_inventories = !answer.failed() && answer.entity() ? *answer.entity() : QList<InventoryEntity>{};
    m_inventoriesAnswered = true;
    if (m_options.firstChoice)
        m_inventory = m_options.firstChoice(m_inventories);
    else if (!allShown() && !m_inventories.isEmpty())
        m_inventory = m_inventories.first();
    show();
    emit inventoriesLoaded();
}

bool BranchInventoryChooser::allShown() const {
    return m_options.allText && m_inventories.size() >= m_options.allFrom;
}

void BranchInventoryChooser::chooseInventory(int index) {
    const int lead = allShown() ? 1 : 0;
    if (m_shownOnly || !m_inventoriesAnswered || index < 0 || index >= m_inventories.size() + lead) return;
    const std::optional<InventoryEntity> previous = m_inventory;
    m_inventory = index < lead ? std::nullopt : std::optional(m_inventories[index - lead]);
    show();
    emit inventoryChosen(previous);
}

void BranchInventoryChooser::setInventory(std::optional<InventoryEntity> inventory) {
    m_inventory = std::move(inventory);
    show();
}

void BranchInventoryChooser::showOnly(std::optional<CompanyBranchEntity> branch,
                                      std::optional<InventoryEntity> inventory) {
    m_shownOnly = true;
    ++m_load;
    m_branch = std::move(branch);
    m_inventory = std::move(inventory);
    m_branches = m_branch ? QList{*m_branch} : QList<CompanyBranchEntity>{};
    m_inventories = m_inventory ? QList{*m_inventory} : QList<InventoryEntity>{};
    m_branchesAnswered = m_inventoriesAnswered = true;
    show();
}

void BranchInventoryChooser::retranslate() {
    if (m_options.branchLabel) m_branchBox->setLabel(m_options.branchLabel());
    if (m_options.inventoryLabel) m_inventoryBox->setLabel(m_options.inventoryLabel());
    show();
}

void BranchInventoryChooser::show() {
    const auto idOf = [](const auto& record) { return record ? record->id : std::nullopt; };
    const int branch = showChoices(m_branchBox, m_branches, idOf(m_branch));
    const int inventory = showChoices(m_inventoryBox, m_inventories, idOf(m_inventory),
                                      allShown() ? m_options.allText() : QString());
    // A shown record is its first row, whatever its id.
    if (m_shownOnly) {
        m_branchBox->setSelectedIndex(m_branches.isEmpty() ? -1 : 0);
        m_inventoryBox->setSelectedIndex(m_inventories.isEmpty() ? -1 : 0);
    }
    const auto closed = [](bool loading, int chosen) {
        return loading       ? WizardDropdown::Closed::loading
               : chosen >= 0 ? WizardDropdown::Closed::choice
                             : WizardDropdown::Closed::blank;
    };
    m_branchBox->setClosed(closed(!m_branchesAnswered, m_shownOnly ? m_branchBox->selectedIndex() : branch));
    m_inventoryBox->setClosed(closed(!m_branchesAnswered || !m_inventoriesAnswered,
                                     m_shownOnly ? m_inventoryBox->selectedIndex() : inventory));
    m_branchBox->setPickEnabled(!m_shownOnly && !m_options.fixedBranch && m_branchesAnswered);
    m_inventoryBox->setPickEnabled(!m_shownOnly && m_inventoriesAnswered &&
                                   (allShown() || !m_inventories.isEmpty()));
}

} // namespace velmora::media

#include "moc_branch_inventory_chooser.cpp"
