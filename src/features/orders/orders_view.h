#pragma once

// The orders list: one tab per order state and per return state with its count, a search, a filter by
// customer and one page of orders (or of returns) in a table. A row opens the order (or the return);
// when that screen closes with true the counts and the page load again without covering the table.

#include "features/orders/order_figures.h"
#include "models/commerce/order_records.h"
#include "ui/pagination.h"

#include <QAbstractTableModel>

#include <QCoroTask>
#include <QTimer>
#include <QWidget>

class QLabel;
class QStackedLayout;

namespace velmora {
class CustomLoading;
class CustomTextField;
class PaginationButtons;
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

// The table's columns: what each is called and what its cell says.
struct OrderColumn {
    std::function<QString()> header;
    std::function<QString(const OrderRow&)> cell;
};

class OrdersTableModel : public QAbstractTableModel {
public:
    OrdersTableModel(QList<OrderColumn> columns, QObject* parent);
    void setRows(QList<OrderRow> rows);
    [[nodiscard]] const QList<OrderRow>& rows() const { return m_rows; }
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void rereadHeaders() { emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1); }

private:
    QList<OrderColumn> m_columns;
    QList<OrderRow> m_rows;
};

class OrdersView : public QWidget {
    Q_OBJECT
public:
    explicit OrdersView(QWidget* parent = nullptr);
    ~OrdersView() override;

    QCoro::Task<> getOrdersStatesCount();
    // The page of now; `keepScrollPosition`: the table stays on screen while it loads.
    QCoro::Task<> getAllOrders(bool keepScrollPosition = false);
    QCoro::Task<> refresh();

    void selectTab(int index);
    void selectCustomer(const OrderEntity& order);
    void clearCustomer();
    void openRow(const OrderRow& row);

    [[nodiscard]] const OrdersSelection& selection() const { return m_selection; }
    [[nodiscard]] const PaginationController& paging() const { return m_paging; }
    [[nodiscard]] const QList<OrdersTab>& tabs() const { return m_tabs; }
    [[nodiscard]] QList<OrderRow> rows() const;
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] CustomTextField* searchField() const { return m_search; }
    [[nodiscard]] ResponsiveTable* table() const { return m_table; }
    [[nodiscard]] QLabel* emptyText() const { return m_empty; }
    [[nodiscard]] bool showsLoader() const;
    [[nodiscard]] QList<OrdersTabButton*> tabButtons() const { return m_tabButtons; }
    [[nodiscard]] QWidget* customerChip() const { return m_customerChip; }

private:
    void redraw();
    void redrawTabs();
    void redrawTable();
    void retranslate();
    void searchEdited(const QString& text);
    void applySelection(bool clearSearch);
    [[nodiscard]] OrdersFilter filter() const;

    OrdersSelection m_selection;
    // The loads of the page: numbered, and only the newest answer is applied.
    PaginationController m_paging;
    OrdersFilter m_filter;
    QList<OrderEntity> m_page;
    bool m_answered = false;
    int m_request = 0;
    std::optional<QList<OrderCountEntity>> m_counts;
    bool m_countsAnswered = false;
    bool m_keepScroll = false;
    QTimer m_searchTimer;
    QList<OrdersTab> m_tabs;

    TitleWidget* m_frame = nullptr;
    CustomTextField* m_search = nullptr;
    QWidget* m_topSearchSlot = nullptr;
    QWidget* m_underSearchSlot = nullptr;
    QWidget* m_filterChip = nullptr;
    QWidget* m_customerChip = nullptr;
    QLabel* m_customerName = nullptr;
    QWidget* m_tabsPanel = nullptr;
    QList<OrdersTabButton*> m_tabButtons;
    OrdersTableModel* m_model = nullptr;
    ResponsiveTable* m_table = nullptr;
    CustomLoading* m_loading = nullptr;
    QLabel* m_empty = nullptr;
    QStackedLayout* m_area = nullptr;
    PaginationButtons* m_pagination = nullptr;
    bool m_wide = true;
};

} // namespace velmora::orders
