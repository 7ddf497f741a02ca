#pragma once

// The store's supply orders ("/supply-orders"), ten at a time, found by status, suppliers, inventories and
// a range of supply-date minutes, with the money totals of every order that passes the filters. A row opens
// its order in the supply order editor; drafts are deleted outright, posted orders with a comment (their
// stock is taken out again).

#include "models/commerce/supply_records.h"
#include "navigation/list_page.h"
#include "ui/record_table_model.h"

#include <QCoroTask>
#include <QDateTime>
#include <QWidget>

class QLabel;

namespace velmora {

namespace api {
struct SupplyOrdersRequest;
}

class ActionButton;
class CustomTextField;
class ListStatePanel;
class PaginationButtons;
class ResponsiveTable;
class TitleWidget;
class WizardDropdown;

namespace inventory {

struct SupplyOrderFilter {
    std::optional<SupplyOrderStatusEnum> status; // none: all
    QList<SupplierEntity> suppliers;
    QList<InventoryEntity> inventories;
    std::optional<QDateTime> start; // UTC, to the minute
    std::optional<QDateTime> end;
    friend bool operator==(const SupplyOrderFilter& a, const SupplyOrderFilter& b);
};

// The request of a page (and, without its paging, of the totals).
[[nodiscard]] api::SupplyOrdersRequest supplyOrdersRequest(const SupplyOrderFilter& filter, int pageIndex,
                                                           int pageSize);

// ID, Inventory, Supplier Name, Supply Date, Total Price, Status and Actions. `narrow`: the date above its
// time, read when a cell is drawn.
[[nodiscard]] QList<RecordColumn<SupplyOrderEntity>> supplyOrderColumns(const bool* narrow);

class SupplyOrderView : public QWidget {
    Q_OBJECT
public:
    enum Column { id, inventory, supplier, date, total, status, actions };

    explicit SupplyOrderView(QWidget* parent = nullptr);

    [[nodiscard]] ListPage* page() const { return m_page; }
    [[nodiscard]] TitleWidget* frame() const { return m_page->frame(); }
    [[nodiscard]] ResponsiveTable* table() const { return m_page->table(); }
    [[nodiscard]] ListStatePanel* statePanel() const { return m_page->statePanel(); }
    [[nodiscard]] PaginationButtons* pagination() const { return m_page->paging(); }
    [[nodiscard]] const QList<SupplyOrderEntity>& rows() const { return m_list.rows(); }
    [[nodiscard]] const SupplyOrderFilter& filter() const { return m_list.filter(); }
    [[nodiscard]] const ListQueryBase& list() const { return m_list; }
    [[nodiscard]] WizardDropdown* statusBox() const { return m_status; }
    [[nodiscard]] CustomTextField* supplierFilter() const { return m_supplierFilter; }
    [[nodiscard]] CustomTextField* inventoryFilter() const { return m_inventoryFilter; }
    [[nodiscard]] CustomTextField* startField() const { return m_start; }
    [[nodiscard]] CustomTextField* endField() const { return m_end; }
    [[nodiscard]] CustomTextField* amountField() const { return m_amount; }
    [[nodiscard]] CustomTextField* taxField() const { return m_tax; }
    [[nodiscard]] CustomTextField* grandTotalField() const { return m_grandTotal; }
    [[nodiscard]] bool totalsAnswered() const { return m_totalsAnswered; }

    // 0 All, 1 Draft, 2 Posted.
    void chooseStatus(int index);
    void chooseSuppliers(QList<SupplierEntity> suppliers);
    void chooseInventories(QList<InventoryEntity> inventories);
    // A picked local moment, or none to remove the bound.
    void setStart(const std::optional<QDateTime>& picked);
    void setEnd(const std::optional<QDateTime>& picked);
    QCoro::Task<> pickSuppliers();
    QCoro::Task<> pickInventories();
    void openOrder(int row);
    void addOrder();
    QCoro::Task<> deleteSupplyOrder(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<ListAnswer<SupplyOrderEntity>> load(ListRequest<SupplyOrderFilter> request);
    QCoro::Task<> start();
    QCoro::Task<> loadTotals(int number, SupplyOrderFilter filter);
    QCoro::Task<> pickBound(bool isStart);
    void applyFilter(SupplyOrderFilter filter);
    void reloadInPlace();
    void placeLayout();
    void showFilters();
    void retranslate();

    ListQuery<SupplyOrderEntity, SupplyOrderFilter> m_list;
    int m_loads = 0; // numbers the page loads; a totals answer applies only to the newest
    QList<SupplierEntity> m_suppliers;
    QList<InventoryEntity> m_inventories;
    bool m_totalsAnswered = false;
    bool m_narrow = false;
    bool m_wide = false;

    RecordTableModel<SupplyOrderEntity>* m_model = nullptr;
    ListPage* m_page = nullptr;
    QWidget* m_topDates = nullptr;
    QWidget* m_bodyDates = nullptr;
    QWidget* m_filters = nullptr;
    CustomTextField* m_start = nullptr;
    CustomTextField* m_end = nullptr;
    ActionButton* m_startClear = nullptr;
    ActionButton* m_endClear = nullptr;
    ActionButton* m_startCalendar = nullptr;
    ActionButton* m_endCalendar = nullptr;
    CustomTextField* m_supplierFilter = nullptr;
    CustomTextField* m_inventoryFilter = nullptr;
    WizardDropdown* m_status = nullptr;
    QWidget* m_totals = nullptr;       // the three totals
    QWidget* m_bottomTotals = nullptr; // their place under the rows
    QWidget* m_bodyTotals = nullptr;   // their place under the filters, on a narrow window
    CustomTextField* m_amount = nullptr;
    CustomTextField* m_tax = nullptr;
    CustomTextField* m_grandTotal = nullptr;
};

} // namespace inventory
} // namespace velmora
