#pragma once

// The screen of one return order, shown inside its source order: the header, the returned lines, the
// totals and refunds, the return's state history, and the bar that moves the return to the states the
// server offers (booking the goods back into chosen inventories when it leaves inspection) and settles
// the refund. It closes with true once the return's state moved.

#include "core/json.h"
#include "features/orders/order_figures.h"
#include "models/commerce/order_records.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QAbstractButton;

namespace velmora {
class Router;
class TitleWidget;
} // namespace velmora

namespace velmora::orders {

class OrderActionBar;
class OrderTimeLine;

// The return in its order: the first of the order's returns with the id.
[[nodiscard]] const ReturnOrderEntity* findReturn(const OrderEntity* order, qint64 returnOrderId);

// What the inventory step starts from: per returned line with an id, {"Id", and "ToInventoryID" of the
// first inventory its order line was served from}; and the lines that were served from an inventory (the
// dialog's rows), each carrying its order line.
struct InventoryStep {
    Json maps = Json::array();
    QList<ReturnOrderItemEntity> rows;
};
[[nodiscard]] InventoryStep inventoryStep(const OrderEntity& order, QList<ReturnOrderItemEntity> items);

// Whether the page under the return's is its source order's details (the source-order button then goes
// back to it).
[[nodiscard]] bool openedOverSourceOrder(const Router& router, qint64 orderId);

class OrderReturnDetailsView2 : public QWidget {
    Q_OBJECT
public:
    OrderReturnDetailsView2(qint64 orderId, qint64 returnOrderId, QWidget* parent = nullptr);

    QCoro::Task<> getOrderDetails();
    QCoro::Task<> getReturnOrderStatesAvailableActions();
    void onRefresh();
    QCoro::Task<> askStateChange(OrderStateEntity state);
    QCoro::Task<> changeReturnOrderState(QString comment, qint64 newStateId);
    // The inventories the returned lines go back to, or nothing when the merchant cancels.
    QCoro::Task<std::optional<Json>> returnToInventory(QList<ReturnOrderItemEntity> items);
    void openSourceOrder();
    QCoro::Task<> confirmReturnInvoice();
    QCoro::Task<> refundThroughGateway();

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] const std::optional<OrderEntity>& order() const { return m_order; }
    [[nodiscard]] const ReturnOrderEntity* returned() const;
    [[nodiscard]] bool answered() const { return m_answered; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool actionsLoading() const { return !m_actions.has_value(); }
    [[nodiscard]] bool stateChanged() const { return m_stateChanged; }
    [[nodiscard]] bool returnActionsEnabled() const { return m_returnActionsEnabled; }
    [[nodiscard]] OrderActionBar* actionBar() const;
    [[nodiscard]] QAbstractButton* sourceOrderButton() const { return m_source; }
    [[nodiscard]] QAbstractButton* createInvoiceButton() const { return m_createInvoice; }
    [[nodiscard]] QAbstractButton* gatewayButton() const { return m_gateway; }
    [[nodiscard]] OrderTimeLine* timeline() const;

private:
    void redraw();
    void buildTop();
    void buildBody();
    void buildBar();

    qint64 m_orderId;
    qint64 m_returnOrderId;
    std::optional<OrderEntity> m_order;
    bool m_answered = false;
    bool m_isLoading = false;
    int m_request = 0;
    std::optional<QList<OrderStateEntity>> m_actions;
    bool m_stateChanged = false;
    bool m_returnActionsEnabled = true;

    TitleWidget* m_frame = nullptr;
    QWidget* m_topSlot = nullptr;
    QWidget* m_underSlot = nullptr;
    QPointer<QWidget> m_top;
    QWidget* m_content = nullptr;
    QPointer<QWidget> m_body;
    // Drawn again with each load, open as the person left it.
    QPointer<OrderTimeLine> m_timeline;
    QWidget* m_barSlot = nullptr;
    QPointer<OrderActionBar> m_bar;
    QAbstractButton* m_source = nullptr;
    QAbstractButton* m_createInvoice = nullptr;
    QAbstractButton* m_gateway = nullptr;
};

} // namespace velmora::orders
