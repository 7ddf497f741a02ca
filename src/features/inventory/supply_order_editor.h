#pragma once

// A purchase of stock from a supplier into one inventory. "/supply-orders/add" writes a new order, saved as a
// draft or posted at once; "/supply-orders/:id" shows a stored one: a draft is saved again or posted after a
// question, and a posted order changes only by an adjustment with a comment, listed in its history. Posting
// adds the lines to the inventory; the server keeps the order and works out its own amounts.

#include "features/inventory/supply_order_rules.h"
#include "navigation/editor_page.h"
#include "navigation/screen_catalog.h"
#include "ui/record_table_model.h"

#include <QCoroTask>
#include <QDateTime>
#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace velmora {

class ActionButton;
class CustomTextField;
class DisplayChip;
class ResponsiveTable;
class SubmitButton;
class TitleWidget;
class WizardDropdown;

namespace catalog {
class CustomProductSearch;
}

namespace inventory {

// The rounded "Draft" (orange) or "Posted" (green) chip of an order; `small` for narrow windows.
void showSupplyStatusChip(DisplayChip* chip, bool draft, bool small = false);

// No, Image, Name, QTY, Cost, Tax, Total Tax, Cost + Tax, Total Cost and the delete button's column.
[[nodiscard]] QList<RecordColumn<TableSupplyOrderItem>> supplyLineColumns();

// What the page's fields hold, compared with what it opened with (or last saved) to tell whether leaving
// loses something.
struct SupplyOrderEntries {
    std::optional<qint64> supplierId;
    std::optional<qint64> inventoryId;
    QDateTime supplyDate;
    QString invoice;
    QString deliveryFee;
    QString deliveryTax;
    QString comment;
    QList<QStringList> lines; // each line's product id, quantity, cost and tax as typed
    friend bool operator==(const SupplyOrderEntries&, const SupplyOrderEntries&) = default;
};

class AddEditSupplyOrder : public QWidget {
    Q_OBJECT
public:
    enum Column { no, image, name, qty, cost, tax, totalTax, costWithTax, totalCost, remove };

    AddEditSupplyOrder(AddEditMode mode, std::optional<SupplyOrderEntity> entity, QWidget* parent = nullptr);

    [[nodiscard]] SupplyOrderPageMode mode() const { return supplyOrderPageMode(m_adding, m_order); }
    [[nodiscard]] bool canEditFields() const;
    [[nodiscard]] bool canEditHeaderOnlyFields() const { return mode() != SupplyOrderPageMode::posted; }
    [[nodiscard]] bool editMode() const { return m_editMode; }
    [[nodiscard]] bool saved() const { return m_saved; }
    [[nodiscard]] SupplyOrderEntries entries() const;
    [[nodiscard]] bool hasChanges() const { return m_page->dirty(); }
    [[nodiscard]] const std::optional<SupplyOrderEntity>& order() const { return m_order; }
    [[nodiscard]] const QList<TableSupplyOrderItem>& lines() const { return m_lines; }
    [[nodiscard]] const std::optional<SupplierEntity>& supplier() const { return m_supplier; }
    [[nodiscard]] const std::optional<InventoryEntity>& inventory() const { return m_inventory; }
    [[nodiscard]] const QDateTime& supplyDate() const { return m_supplyDate; }

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] DisplayChip* statusChip() const { return m_chip; }
    [[nodiscard]] QLabel* postedByLine() const { return m_postedBy; }
    [[nodiscard]] CustomTextField* idField() const { return m_id; }
    [[nodiscard]] CustomTextField* dateField() const { return m_date; }
    [[nodiscard]] QWidget* dateButton() const;
    [[nodiscard]] CustomTextField* invoiceField() const { return m_invoice; }
    [[nodiscard]] WizardDropdown* supplierBox() const { return m_supplierBox; }
    [[nodiscard]] WizardDropdown* inventoryBox() const { return m_inventoryBox; }
    [[nodiscard]] catalog::CustomProductSearch* productSearch() const { return m_search; }
    [[nodiscard]] SubmitButton* assignButton() const { return m_assign; }
    [[nodiscard]] ResponsiveTable* table() const { return m_table; }
    // Below the table's width: one card a line, in line order (empty while the table shows).
    [[nodiscard]] const QList<QWidget*>& lineCards() const { return m_cards; }
    [[nodiscard]] CustomTextField* deliveryFeeField() const { return m_fee; }
    [[nodiscard]] CustomTextField* deliveryTaxField() const { return m_feeTax; }
    [[nodiscard]] CustomTextField* productsTaxField() const { return m_productsTax; }
    [[nodiscard]] CustomTextField* finalPriceField() const { return m_finalPrice; }
    [[nodiscard]] QPlainTextEdit* commentBox() const { return m_comment; }
    [[nodiscard]] QWidget* history() const { return m_history; }
    // The bottom bar's buttons, left to right.
    [[nodiscard]] const QList<SubmitButton*>& buttons() const { return m_buttons; }
    // The input of a line's figure (qty, cost, tax, costWithTax, totalTax or totalCost), in the table or,
    // below its width, on the line's card; null for none.
    [[nodiscard]] QLineEdit* lineField(int row, Column column) const;

    // A product chosen in the search: a new line at the end, unless the product has one.
    void addProductToTable(const std::optional<ProductEntity>& product);
    void removeLine(int row);
    // The products picker over the current lines; the lines follow its answer.
    QCoro::Task<> assignProducts();
    // The calendar button: the supply date, at the latest now.
    QCoro::Task<> pickDate();
    void setSupplyDate(const QDateTime& date);

    QCoro::Task<> createNewSupplyOrder(bool post);
    QCoro::Task<> saveDraft();
    QCoro::Task<> postSupplyOrder();
    QCoro::Task<> adjustSupplyOrder();
    void enterEditMode();
    void cancelEditMode();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start();
    // The fields as they now show the order (or a new one) count as unchanged.
    void settled();
    QCoro::Task<> getSuppliers();
    QCoro::Task<> getAllInventories();
    // Fetches the stored order again after a save; an order no longer found closes the page.
    QCoro::Task<> refreshSupplyOrder();
    void loadFromEntity();
    void updateDateTime();
    void lineEdited(int row, Column column, const QString& text);
    void totalsEdited();
    void recomputeTotals();
    // The order the page holds, or what stops it from going.
    [[nodiscard]] Checked<SupplyOrderEntity> check(bool isPosting) const;
    [[nodiscard]] SupplyOrderEntity buildEntity() const;
    void markSaved();
    void showState();
    void showChoices();
    void showLines();
    void showLineFigures(int row, QLineEdit* except = nullptr);
    void showLineCards(bool shown);
    [[nodiscard]] QLineEdit* lineInput(int row, Column figure, bool editable);
    void showButtons();
    void showHistory();
    void showTitle();
    void retranslate();

    bool m_adding;
    std::optional<SupplyOrderEntity> m_order;
    QList<SupplierEntity> m_suppliers;
    bool m_suppliersAnswered = false;
    QList<InventoryEntity> m_inventories;
    bool m_inventoriesAnswered = false;
    std::optional<SupplierEntity> m_supplier;
    std::optional<InventoryEntity> m_inventory;
    std::optional<SupplierEntity> m_loadedSupplier;
    QDateTime m_supplyDate;
    QDateTime m_loadedDate;
    QList<TableSupplyOrderItem> m_lines;
    bool m_editMode = false;
    bool m_saved = false;
    bool m_narrow = false;
    EditorPage<SupplyOrderEntries, SupplyOrderEntity>* m_page = nullptr;

    TitleWidget* m_frame = nullptr;
    QWidget* m_top = nullptr;
    DisplayChip* m_chip = nullptr;
    QLabel* m_postedBy = nullptr;
    QLabel* m_subtitle = nullptr;
    CustomTextField* m_id = nullptr;
    CustomTextField* m_date = nullptr;
    ActionButton* m_calendar = nullptr;
    CustomTextField* m_invoice = nullptr;
    WizardDropdown* m_supplierBox = nullptr;
    WizardDropdown* m_inventoryBox = nullptr;
    QHBoxLayout* m_bar = nullptr;
    QLabel* m_productsHeading = nullptr;
    SubmitButton* m_assign = nullptr;
    catalog::CustomProductSearch* m_search = nullptr;
    QWidget* m_searchLine = nullptr;
    RecordTableModel<TableSupplyOrderItem>* m_model = nullptr;
    ResponsiveTable* m_table = nullptr;
    QWidget* m_lineCards = nullptr;
    QVBoxLayout* m_cardsColumn = nullptr;
    QList<QWidget*> m_cards;
    CustomTextField* m_fee = nullptr;
    CustomTextField* m_feeTax = nullptr;
    CustomTextField* m_productsTax = nullptr;
    CustomTextField* m_finalPrice = nullptr;
    QWidget* m_adjusting = nullptr;
    QLabel* m_removeHint = nullptr;
    QLabel* m_commentLabel = nullptr;
    QPlainTextEdit* m_comment = nullptr;
    QWidget* m_history = nullptr;
    QVBoxLayout* m_historyColumn = nullptr;
    QWidget* m_bottom = nullptr;
    QList<SubmitButton*> m_buttons;
};

} // namespace inventory
} // namespace velmora
