#pragma once

// The order and return calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in order_endpoints.cpp.

#include "api/endpoint_types.h"
#include "core/json.h"
#include "models/commerce/order_records.h"
#include "models/commerce/order_state_records.h"

#include <QByteArray>
#include <QList>

namespace velmora::api {

class OrderEndpoints {
public:
    // Orders.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<OrderEntity>>>> getAllOrders(std::optional<qint64> customerId, qint64 pageIndex,
                                                                                            qint64 pageSize, std::optional<qint64> returnStateId,
                                                                                            QString searchText, std::optional<qint64> stateId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<OrderCountEntity>>>> getAllOrdersReturnOrdersCount();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<OrderEntity>>> getOrderDetails(qint64 orderId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<OrderStateEntity>>>> getOrderStatesAvailableActions(qint64 orderId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> changeOrderState(QString comment, qint64 newStateId, qint64 orderId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> createPaymentAndInvoice(QString comment, qint64 orderId, qint64 paymentMeanId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateOrderNotes(QString notes, qint64 orderId);

    // Attachments. A new attachment starts hidden from the customer.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> storeNewOrderAttachment(QString fileName, QByteArray fileBytes, QString nameAr,
                                                                                          QString nameEn, qint64 orderId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> toggleAttachementVisiblityForCustomer(qint64 attachmentId, bool visible);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteOrderAttachment(qint64 attachmentId);

    // Return orders. changeReturnOrderState's items are {"Id", "ToInventoryID"?} maps (a JSON list).
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> createReturnOrder(QList<ReturnOrderCreateEntity> items, qint64 orderId,
                                                                                    QString returnReason, double deliveryRefundAmount);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<OrderStateEntity>>>> getReturnOrderStatesAvailableActions(qint64 returnOrderId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> changeReturnOrderState(QString comment, Json items, qint64 newStateId,
                                                                                         qint64 returnOrderId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> refundPayment(QString comment, qint64 returnOrderId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> createReturnOrderReturnPaymentAndInvoice(QString comment, qint64 returnOrderId);
};

} // namespace velmora::api
