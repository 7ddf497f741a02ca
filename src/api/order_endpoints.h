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

class OrderEndpoints : public Endpoints {
public:
    using Endpoints::Endpoints;

    // Orders.
    [[nodiscard]] Reply<QList<OrderEntity>> getAllOrders(std::optional<qint64> customerId, qint64 pageIndex,
                                                         qint64 pageSize, std::optional<qint64> returnStateId,
                                                         QString searchText, std::optional<qint64> stateId);
    [[nodiscard]] Reply<QList<OrderCountEntity>> getAllOrdersReturnOrdersCount();
    [[nodiscard]] Reply<OrderEntity> getOrderDetails(qint64 orderId);
    [[nodiscard]] Reply<QList<OrderStateEntity>> getOrderStatesAvailableActions(qint64 orderId);
    [[nodiscard]] Reply<Json> changeOrderState(QString comment, qint64 newStateId, qint64 orderId);
    [[nodiscard]] Reply<Json> createPaymentAndInvoice(QString comment, qint64 orderId, qint64 paymentMeanId);
    [[nodiscard]] Reply<Json> updateOrderNotes(QString notes, qint64 orderId);

    // Attachments. A new attachment starts hidden from the customer.
    [[nodiscard]] Reply<Json> storeNewOrderAttachment(QString fileName, QByteArray fileBytes, QString nameAr,
                                                      QString nameEn, qint64 orderId);
    [[nodiscard]] Reply<Json> toggleAttachementVisiblityForCustomer(qint64 attachmentId, bool visible);
    [[nodiscard]] Reply<Json> deleteOrderAttachment(qint64 attachmentId);

    // Return orders. changeReturnOrderState's items are {"Id", "ToInventoryID"?} maps (a JSON list).
    [[nodiscard]] Reply<Json> createReturnOrder(QList<ReturnOrderCreateEntity> items, qint64 orderId,
                                                QString returnReason, double deliveryRefundAmount);
    [[nodiscard]] Reply<QList<OrderStateEntity>> getReturnOrderStatesAvailableActions(qint64 returnOrderId);
    [[nodiscard]] Reply<Json> changeReturnOrderState(QString comment, Json items, qint64 newStateId,
                                                     qint64 returnOrderId);
    [[nodiscard]] Reply<Json> refundPayment(QString comment, qint64 returnOrderId);
    [[nodiscard]] Reply<Json> createReturnOrderReturnPaymentAndInvoice(QString comment, qint64 returnOrderId);
};

} // namespace velmora::api
