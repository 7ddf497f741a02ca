#pragma once

// The order and return calls of the endpoint catalogue. Call them as
// APICaller::instance().orders().method(…). Definitions in order_endpoints.cpp.

#include "api/endpoints.h"
#include "core/json.h"
#include "models/commerce/order_records.h"
#include "models/commerce/order_state_records.h"

#include <QByteArray>
#include <QList>

namespace velmora::api {

// A page of orders; pages count from 0. A state, a return state or a customer left out is not filtered.
struct OrdersRequest {
    QString searchText;
    std::optional<qint64> stateID;
    std::optional<qint64> returnStateID;
    qint64 pageIndex = 0;
    qint64 pageSize = 20;
    std::optional<qint64> customerID;
    VELMORA_REQUEST(OrdersRequest)
};

// A file attached to an order; it starts hidden from the customer.
struct OrderAttachmentRequest {
    qint64 orderId = 0;
    QString nameEn;
    QString nameAr;
    QString fileName;
    QByteArray fileBytes;
};

// Whether the customer sees an attachment (the attachment's id goes before it).
struct AttachmentVisibility {
    bool visible = false;
    VELMORA_REQUEST(AttachmentVisibility)
};

// A return of some of an order's lines.
struct ReturnOrderRequest {
    qint64 orderID = 0;
    QString returnReason;
    double deliveryRefundAmount = 0;
    QList<ReturnOrderCreateEntity> items;
    VELMORA_REQUEST(ReturnOrderRequest)
};

// A return order moved to a new state; items are {"Id", and "ToInventoryID" when one is named} maps (a
// JSON list), the lines that go back into stock.
struct ReturnOrderStateChange {
    qint64 returnOrderId = 0;
    qint64 newStateId = 0;
    QString comment;
    Json items = Json::array();
};

class OrderEndpoints : public Endpoints {
public:
    using Endpoints::Endpoints;

    // Orders.
    [[nodiscard]] Reply<QList<OrderEntity>> getAllOrders(OrdersRequest request);
    [[nodiscard]] Reply<QList<OrderCountEntity>> getAllOrdersReturnOrdersCount();
    [[nodiscard]] Reply<OrderEntity> getOrderDetails(qint64 orderId);
    [[nodiscard]] Reply<QList<OrderStateEntity>> getOrderStatesAvailableActions(qint64 orderId);
    [[nodiscard]] Reply<Json> changeOrderState(QString comment, qint64 newStateId, qint64 orderId);
    [[nodiscard]] Reply<Json> createPaymentAndInvoice(QString comment, qint64 orderId, qint64 paymentMeanId);
    [[nodiscard]] Reply<Json> updateOrderNotes(QString notes, qint64 orderId);

    // Attachments.
    [[nodiscard]] Reply<Json> storeNewOrderAttachment(OrderAttachmentRequest attachment);
    [[nodiscard]] Reply<Json> toggleAttachementVisiblityForCustomer(qint64 attachmentId,
                                                                    AttachmentVisibility visibility);
    [[nodiscard]] Reply<Json> deleteOrderAttachment(qint64 attachmentId);

    // Return orders.
    [[nodiscard]] Reply<Json> createReturnOrder(ReturnOrderRequest request);
    [[nodiscard]] Reply<QList<OrderStateEntity>> getReturnOrderStatesAvailableActions(qint64 returnOrderId);
    [[nodiscard]] Reply<Json> changeReturnOrderState(ReturnOrderStateChange change);
    [[nodiscard]] Reply<Json> refundPayment(QString comment, qint64 returnOrderId);
    [[nodiscard]] Reply<Json> createReturnOrderReturnPaymentAndInvoice(QString comment, qint64 returnOrderId);
};

} // namespace velmora::api
