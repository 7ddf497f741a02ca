#pragma once

// The orders list: one tab per order state and per return state with its count, a search, a filter by
// customer and one page of orders (or of returns) in a table. A row opens the order (or the return);
// when that screen closes with true the counts and the page load again without covering the table.

#include "features/orders/order_figures.h"
#include "models/commerce/order_records.h"
#include "navigation/list_query.h"
#include "ui/record_table_model.h"

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace velmora {
class ActionButton;
class CustomTextField;
class DisplayChip;
class ListPage;
class ResponsiveTable;
class TitleWidget;
} // namespace velmora

namespace velmora::orders {

class OrdersTabButton;

// One row of the table: an order, or one return of an order when a return state is selected.
struct OrderRow {
    OrderEntity order;
    std::optional<ReturnOrderEntity> returned;
};

class OrdersView : public QWidget {
    Q_OBJECT
public:
    explicit OrdersView(QWidget* parent = nullptr);

    QCoro::Task<> getOrdersStatesCount();
    // The page of now; `keepScrollPosition`: the table stays on screen while it loads.
    QCoro::Task<> getAllOrders(bool keepScrollPosition = false);
    QCoro::Task<> refresh();

    void selectTab(int index);
    void selectCustomer(const OrderEntity& order);
    void clearCustomer();
    void openRow(const OrderRow& row);

    [[nodiscard]] const OrdersSelection& selection() const { return m_selection; }
    [[nodiscard]] const PaginationController& paging() const { return m_list.paging; }
    [[nodiscard]] const QList<OrdersTab>& tabs() const { return m_tabs; }
    [[nodiscard]] const QList<OrderRow>& rows() const { return m_model->rows(); }
    [[nodiscard]] TitleWidget* frame() const;
    [[nodiscard]] CustomTextField* searchField() const { return m_search; }
    [[nodiscard]] ResponsiveTable* table() const;
    [[nodiscard]] QLabel* emptyText() const;
    [[nodiscard]] bool showsLoader() const;
    [[nodiscard]] QList<OrdersTabButton*> tabButtons() const { return m_tabButtons; }
    [[nodiscard]] QWidget* customerChip() const { return m_customerChip; }

private:
    void redraw();
    void redrawTabs();
    void fitTabs();
    void showRows();
    void chainFocus();
    void retranslate();
    void searchEdited(const QString& text);
    // A tap: the filters of the selection and the search cleared, the first page at once.
    void choose();

    OrdersSelection m_selection;
    // The pages: numbered loads, of which only the newest answer is applied; a failed load shows the
    // no-orders text.
    ListQuery<OrderEntity, OrdersFilter> m_list;
    std::optional<QList<OrderCountEntity>> m_counts;
    bool m_countsAnswered = false;
    QList<OrdersTab> m_tabs;

    ListPage* m_page = nullptr;
    ActionButton* m_refresh = nullptr;
    CustomTextField* m_search = nullptr;
    DisplayChip* m_filterChip = nullptr;
    QWidget* m_customerChip = nullptr;
    QLabel* m_customerName = nullptr;
    QScrollArea* m_tabsStrip = nullptr;
    QWidget* m_tabsPanel = nullptr;
    QList<OrdersTabButton*> m_tabButtons;
    RecordTableModel<OrderRow>* m_model = nullptr;
    bool m_wide = true;
};

} // namespace velmora::orders
