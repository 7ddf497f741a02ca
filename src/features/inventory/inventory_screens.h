#pragma once

// The store's inventories, the stock locations that belong to a branch: the list ("/store-inventories")
// with adding, editing and deleting, and the inventory editor ("/store-inventories/add",
// "/store-inventories/:id/edit"), which picks its branch through the branch picker.

#include "models/commerce/inventory_records.h"
#include "navigation/list_page.h"
#include "navigation/screen_catalog.h"
#include "ui/record_table_model.h"

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedLayout;

namespace velmora {

class CustomTextField;
template <class Entries, class Request> class EditorPage;
class ResponsiveTable;
class RoutePage;
class SubmitButton;
class TitleWidget;

namespace inventory {

// ID, Inventory Name, Assigned Branch and the Actions column (no text).
[[nodiscard]] QList<RecordColumn<InventoryEntity>> inventoryColumns();

// What the editor's form holds: the name as typed and the branch chosen (the same branch by its id).
struct InventoryEntries {
    QString title;
    std::optional<CompanyBranchEntity> branch;
    friend bool operator==(const InventoryEntries& a, const InventoryEntries& b) {
        const auto id = [](const InventoryEntries& e) { return e.branch ? e.branch->id : std::nullopt; };
        return a.title == b.title && a.branch.has_value() == b.branch.has_value() && id(a) == id(b);
    }
};

class InventoryView : public QWidget {
    Q_OBJECT
public:
    explicit InventoryView(QWidget* parent = nullptr);

    [[nodiscard]] ListPage* page() const { return m_page; }
    [[nodiscard]] TitleWidget* frame() const { return m_page->frame(); }
    [[nodiscard]] ResponsiveTable* table() const { return m_page->table(); }
    [[nodiscard]] ListStatePanel* statePanel() const { return m_page->statePanel(); }
    [[nodiscard]] const QList<InventoryEntity>& rows() const { return m_list.rows(); }

    void openEditor(int row);
    QCoro::Task<> deleteInventory(int row);

private:
    ListQuery<InventoryEntity> m_list;
    RecordTableModel<InventoryEntity>* m_model;
    ListPage* m_page = nullptr;
};

class AddEditInventory : public QWidget {
    Q_OBJECT
public:
    AddEditInventory(AddEditMode mode, std::optional<InventoryEntity> entity, QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] CustomTextField* idField() const { return m_id; }
    [[nodiscard]] CustomTextField* titleField() const { return m_title; }
    [[nodiscard]] QPushButton* branchButton() const { return m_branchButton; }
    [[nodiscard]] const std::optional<CompanyBranchEntity>& selectedBranch() const { return m_branch; }
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }
    [[nodiscard]] InventoryEntries entries() const;

    // Pushes the branch picker with the chosen branch; its page (null without a navigator).
    RoutePage* chooseBranch();
    QCoro::Task<> save();

private:
    void fill();
    void showBranch();
    void retranslate();
    [[nodiscard]] bool adding() const { return m_mode == AddEditMode::add; }

    AddEditMode m_mode;
    std::optional<InventoryEntity> m_entity;
    std::optional<CompanyBranchEntity> m_branch;
    TitleWidget* m_frame = nullptr;
    CustomTextField* m_id = nullptr;
    CustomTextField* m_title = nullptr;
    QLabel* m_heading = nullptr;
    QLabel* m_branchIcon = nullptr;
    QLabel* m_branchName = nullptr;
    QPushButton* m_branchButton = nullptr;
    SubmitButton* m_submit = nullptr;
    EditorPage<InventoryEntries, InventoryEntity>* m_page = nullptr;
};

} // namespace inventory
} // namespace velmora
