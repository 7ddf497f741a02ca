#pragma once

// The branch drop-down and the drop-down of the chosen branch's inventories, filled together: the
// merchant's branches once (the first is chosen), then the inventories of each branch chosen, of which
// only the latest branch's answer counts. The screen lays the two drop-downs out and names them; the
// chooser fills them, shows them loading while their lists are on the way, and says what was chosen:
//
//     m_places = new BranchInventoryChooser(
//         this, {.branchLabel = [] { return S::current().X_selectBranch(); },
//                .inventoryLabel = [] { return S::current().X_selectInventory(); }});
//     row->addWidget(m_places->branchBox());
//     row->addWidget(m_places->inventoryBox());
//     connect(m_places, &BranchInventoryChooser::inventoriesLoaded, this, [this] { reload(); });
//     connect(m_places, &BranchInventoryChooser::inventoryChosen, this, [this] { reload(); });
//     QCoro::connect(m_places->load(), this, [] {});

#include "models/commerce/inventory_records.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace velmora {

class WizardDropdown;

namespace media {

// Shows the branches (by name) or inventories (by title) in the drop-down with the one whose id is `chosenId`
// selected, and answers its row (-1 for none). With `allText` an entry of that text heads the inventories
// and stands for no choice.
int showChoices(WizardDropdown* box, const QList<CompanyBranchEntity>& branches,
                const std::optional<qint64>& chosenId);
int showChoices(WizardDropdown* box, const QList<InventoryEntity>& inventories,
                const std::optional<qint64>& chosenId, const QString& allText = {});

class BranchInventoryChooser : public QObject {
    Q_OBJECT
public:
    struct Options {
        // The text of a first inventory entry that stands for every inventory of the branch (none: no
        // such entry); it is the choice while inventory() is none.
        std::function<QString()> allText;
        // The "all" entry heads the list once the branch has this many inventories (0: always).
        int allFrom = 0;
        // What a branch's inventories choose by themselves once they answer; without it "all" where it
        // heads the list, else the first one.
        std::function<std::optional<InventoryEntity>(const QList<InventoryEntity>&)> firstChoice;
        // The branch is shown, not chosen: the first one stays.
        bool fixedBranch = false;
        // The drop-downs' labels, read again by retranslate().
        std::function<QString()> branchLabel;
        std::function<QString()> inventoryLabel;
        // The branch drop-down has a search field.
        bool searchableBranches = false;
    };

    BranchInventoryChooser(QWidget* parent, Options options);

    [[nodiscard]] WizardDropdown* branchBox() const { return m_branchBox; }
    [[nodiscard]] WizardDropdown* inventoryBox() const { return m_inventoryBox; }
    [[nodiscard]] const QList<CompanyBranchEntity>& branches() const { return m_branches; }
    [[nodiscard]] bool branchesAnswered() const { return m_branchesAnswered; }
    [[nodiscard]] const std::optional<CompanyBranchEntity>& branch() const { return m_branch; }
    [[nodiscard]] const QList<InventoryEntity>& inventories() const { return m_inventories; }
    // The chosen branch's inventories have answered (at once for a branch without an id, or none).
    [[nodiscard]] bool inventoriesAnswered() const { return m_inventoriesAnswered; }
    [[nodiscard]] const std::optional<InventoryEntity>& inventory() const { return m_inventory; }

    // Loads the branches, chooses the first, and ends once its inventories have answered.
    QCoro::Task<> load();
    // The branches, loaded beside the screen's other first calls: as load() from there.
    QCoro::Task<> setBranches(QList<CompanyBranchEntity> branches);
    // A pick of the drop-downs (an inventory's row counts the "all" entry).
    void chooseBranch(int index);
    void chooseInventory(int index);
    // The screen's own choice of inventory (another side's swap); no signal.
    void setInventory(std::optional<InventoryEntity> inventory);
    // A record shown, not chosen: the branch and inventory alone, the drop-downs shut.
    void showOnly(std::optional<CompanyBranchEntity> branch, std::optional<InventoryEntity> inventory);
    void retranslate();

signals:
    // The branches have answered (the first is chosen); its inventories are on their way.
    void branchesLoaded();
    // The person chose another branch; its inventories are on their way.
    void branchChosen();
    // The chosen branch's inventories have answered and made their own choice.
    void inventoriesLoaded();
    // The person chose an inventory; `previous` was the choice before.
    void inventoryChosen(const std::optional<InventoryEntity>& previous);

private:
    QCoro::Task<> loadInventories();
    // The "all" entry heads the inventories now.
    [[nodiscard]] bool allShown() const;
    void show();

    Options m_options;
    WizardDropdown* m_branchBox = nullptr;
    WizardDropdown* m_inventoryBox = nullptr;
    QList<CompanyBranchEntity> m_branches;
    bool m_branchesAnswered = false;
    std::optional<CompanyBranchEntity> m_branch;
    QList<InventoryEntity> m_inventories;
    bool m_inventoriesAnswered = false;
    std::optional<InventoryEntity> m_inventory;
    int m_load = 0; // numbers the inventory requests
    bool m_shownOnly = false;
};

} // namespace media
} // namespace velmora
