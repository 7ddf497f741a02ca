#pragma once

// The stock ledger ("/transactions"): every stock transaction of the store, a page of 20 at a time,
// narrowed by branch and inventory, type, product and a range of minutes; each row tinted by its type,
// with its net change, and the order, supply order or transfer behind it. A product chosen shows that
// product's own before, change and after in each transaction. Opened by its route, or pushed from a
// transaction's item with its product already chosen.

#include "features/inventory/ledger_decisions.h"
#include "navigation/list_query.h"
#include "ui/record_table_model.h"

#include <QCoroTask>
#include <QDateTime>
#include <QWidget>

#include <tuple>

class QLabel;
class QPushButton;

namespace velmora {

namespace media {
class BranchInventoryChooser;
}

class ActionButton;
class CustomSwitch;
class CustomTextField;
class ListPage;
class PaginationButtons;
class ResponsiveTable;
class TitleWidget;
class WizardDropdown;

namespace catalog {
class CustomProductSearch;
}

namespace inventory {

// The columns of the two tables; Inventory only while every inventory is shown.
enum class LedgerColumn { id, inventory, type, changes, addedBy, before, change, after, date, actions };
[[nodiscard]] QList<LedgerColumn> ledgerColumns(bool perProduct, bool withInventory);
// What a cell says (the actions column says nothing: it holds buttons).
[[nodiscard]] QString ledgerCell(LedgerColumn column, const TransactionEntity& transaction, qint64 productId);

class LedgerTableModel : public RecordTableModel<TransactionEntity> {
public:
    LedgerTableModel(QList<LedgerColumn> columns, qint64 productId, QObject* parent = nullptr);
    [[nodiscard]] const QList<LedgerColumn>& kinds() const { return m_kinds; }
    [[nodiscard]] int columnOf(LedgerColumn kind) const { return int(m_kinds.indexOf(kind)); }
    // The columns of another choice (per product or not, with the Inventory column or not).
    void setShape(QList<LedgerColumn> columns, qint64 productId);
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<LedgerColumn> m_kinds;
    qint64 m_productId;
};

class TransactionsView : public QWidget {
    Q_OBJECT
public:
    explicit TransactionsView(std::optional<ProductEntity> product = std::nullopt, QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const;
    [[nodiscard]] ResponsiveTable* table() const;
    [[nodiscard]] LedgerTableModel* model() const { return m_model; }
    [[nodiscard]] WizardDropdown* branchDropdown() const;
    [[nodiscard]] WizardDropdown* inventoryDropdown() const;
    [[nodiscard]] CustomTextField* startField() const { return m_start; }
    [[nodiscard]] CustomTextField* endField() const { return m_end; }
    [[nodiscard]] catalog::CustomProductSearch* productSearch() const { return m_productSearch; }
    [[nodiscard]] CustomSwitch* perProductSwitch() const { return m_perProduct; }
    [[nodiscard]] PaginationButtons* pagination() const;
    [[nodiscard]] QLabel* emptyText() const;
    [[nodiscard]] bool spinnerShown() const;
    [[nodiscard]] const QList<QPushButton*>& chips() const { return m_chips; }
    [[nodiscard]] const QList<TransactionEntity>& rows() const { return m_list.rows(); }
    [[nodiscard]] const LedgerFilter& filter() const { return m_list.filter(); }
    [[nodiscard]] const ListQueryBase& list() const { return m_list; }

    void chooseBranch(int index);
    // 0 is "All Inventories", then the branch's inventories in order.
    void chooseInventory(int index);
    // None: the "All" chip.
    void chooseType(std::optional<qint64> typeId);
    void chooseProduct(std::optional<ProductEntity> product);
    // A picked moment, or none to remove the bound.
    void setStart(std::optional<QDateTime> picked);
    void setEnd(std::optional<QDateTime> picked);
    // The document behind the row (its action button), and the quick look of the row.
    void openDocument(int row);
    void peek(int row);

private:
    QCoro::Task<> start();
    QCoro::Task<> pickBound(bool start);
    // The filter of the choices made, from the first page; before a branch's inventories are known the
    // choices are only shown.
    void applyChoices();
    [[nodiscard]] LedgerFilter chosenFilter() const;
    // The table's columns for the choices made.
    void reshape();
    void redraw();
    // The chosen inventory's id; none: "All Inventories".
    [[nodiscard]] std::optional<qint64> inventoryId() const;
    // The branches have answered without one to list the transactions of.
    [[nodiscard]] bool noBranch() const;
    void showChips();
    void retranslate();
    [[nodiscard]] QString emptyStateText() const;
    void placeRowActions();

    QList<TransactionTypeEntity> m_types;
    // Its branches come with the types: it has them once both answered.
    media::BranchInventoryChooser* m_places = nullptr;
    std::optional<qint64> m_typeId; // none: every type
    std::optional<ProductEntity> m_product;
    std::optional<QDateTime> m_startBound;
    std::optional<QDateTime> m_endBound;
    bool m_perProductView = true;
    ListQuery<TransactionEntity, LedgerFilter> m_list;
    std::tuple<bool, bool, qint64> m_tableShape; // per product, with the Inventory column, the product

    LedgerTableModel* m_model = nullptr;
    ListPage* m_page = nullptr;
    catalog::CustomProductSearch* m_productSearch = nullptr;
    CustomTextField* m_start = nullptr;
    CustomTextField* m_end = nullptr;
    ActionButton* m_startClear = nullptr;
    ActionButton* m_endClear = nullptr;
    ActionButton* m_startCalendar = nullptr;
    ActionButton* m_endCalendar = nullptr;
    CustomSwitch* m_perProduct = nullptr;
    QWidget* m_chipBox = nullptr;
    QList<QPushButton*> m_chips;
};

} // namespace inventory
} // namespace velmora
