#include "api/order_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {

QCoro::Task<APIResponse<IsSuccessEntity<QList<OrderEntity>>>> OrderEndpoints::getAllOrders(std::optional<qint64> customerId, qint64 pageIndex,
                                                                                           qint64 pageSize, std::optional<qint64> returnStateId,
                                                                                           QString searchText, std::optional<qint64> stateId) {
    Json body{{"SearchText", searchText}, {"StateID", orNull(stateId)}, {"ReturnStateID", orNull(returnStateId)},
              {"PageIndex", pageIndex},   {"PageSize", pageSize},       {"CustomerID", orNull(customerId)}};
    return envelope<QList<OrderEntity>>(Call::post(u"/api/Order/GetAllOrders", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<OrderCountEntity>>>> OrderEndpoints::getAllOrdersReturnOrdersCount() {
    return envelope<QList<OrderCountEntity>>(Call::get(u"/api/Order/GetAllOrdersReturnOrdersCount"));
}

QCoro::Task<APIResponse<IsSuccessEntity<OrderEntity>>> OrderEndpoints::getOrderDetails(qint64 orderId) {
    return envelope<OrderEntity>(Call::get(u"/api/Order/getOrderDetails", Query().add(u"orderID", orderId)));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<OrderStateEntity>>>> OrderEndpoints::getOrderStatesAvailableActions(qint64 orderId) {
    return envelope<QList<OrderStateEntity>>(Call::get(u"/api/Order/GetOrderStatesAvailableActions", Query().add(u"orderid", orderId)));
}

QCoro::Task<APIResponse<Untyped>> OrderEndpoints::changeOrderState(QString comment, qint64 newStateId, qint64 orderId) {
    return untyped(Call::post(u"/api/Order/changeOrderState", Json{{"EntityID", orderId}, {"newStateID", newStateId}, {"comment", comment}}));
}

QCoro::Task<APIResponse<Untyped>> OrderEndpoints::createPaymentAndInvoice(QString comment, qint64 orderId, qint64 paymentMeanId) {
    return untyped(Call::post(u"/api/Order/CreateTransferOrCashPaymentAndInvoice",
                              Json{{"OrderID", orderId}, {"PaymentMeanID", paymentMeanId}, {"Comment", comment}}));
}

QCoro::Task<APIResponse<Untyped>> OrderEndpoints::updateOrderNotes(QString notes, qint64 orderId) {
    return untyped(Call::post(u"/api/Order/UpdateOrderNotes", Json{{"ID", orderId}, {"Text", notes}}));
}

QCoro::Task<APIResponse<Untyped>> OrderEndpoints::storeNewOrderAttachment(QString fileName, QByteArray fileBytes, QString nameAr, QString nameEn,
                                                                          qint64 orderId) {
    Form form;
    form.field("orderid", orderId).field("NameEn", nameEn).field("NameAr", nameAr).field("IsHiddenFromCustomer", true);
    form.file("File", std::move(fileBytes), fileName);
    // The server spells this one path with "API" in capitals.
    return untyped(Call::post(u"/API/Order/StoreNewOrderAttachment", form));
}

QCoro::Task<APIResponse<Untyped>> OrderEndpoints::toggleAttachementVisiblityForCustomer(qint64 attachmentId, bool visible) {
    return untyped(Call::post(u"/api/Order/ToggleAttachementVisiblityForCustomer", Json{{"ID", attachmentId}, {"IsActive", visible}}));
}

QCoro::Task<APIResponse<Untyped>> OrderEndpoints::deleteOrderAttachment(qint64 attachmentId) {
    return untyped(Call::post(u"/api/Order/DeleteOrderAttachment", Json{{"ID", attachmentId}}));
}

QCoro::Task<APIResponse<Untyped>> OrderEndpoints::createReturnOrder(QList<ReturnOrderCreateEntity> items, qint64 orderId, QString returnReason,
                                                                    double deliveryRefundAmount) {
    Json body{{"OrderID", orderId}, {"ReturnReason", returnReason}, {"DeliveryRefundAmount", deliveryRefundAmount}, {"Items", entityList(items)}};
    return untyped(Call::post(u"/api/ReturnOrder/CreateReturnOrder", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<OrderStateEntity>>>> OrderEndpoints::getReturnOrderStatesAvailableActions(qint64 returnOrderId) {
    return silent<QList<OrderStateEntity>>(
        Call::get(u"/api/ReturnOrder/GetReturnOrderStatesAvailableActions", Query().add(u"returnOrderID", returnOrderId)));
}

QCoro::Task<APIResponse<Untyped>> OrderEndpoints::changeReturnOrderState(QString comment, Json items, qint64 newStateId, qint64 returnOrderId) {
    if (!items.is_array()) items = Json::array(); // the server wants a list, also when nothing goes back into stock
    Json body{{"ReturnOrder", Json{{"ID", returnOrderId}, {"Items", std::move(items)}}},
              {"NewState", Json{{"newStateID", newStateId}, {"comment", comment}}}};
    return untyped(Call::post(u"/api/ReturnOrder/ChangeReturnOrderState", std::move(body)));
}

QCoro::Task<APIResponse<Untyped>> OrderEndpoints::refundPayment(QString comment, qint64 returnOrderId) {
    return untyped(Call::post(u"/api/Order/RefundPayment", Json{{"ReturnOrderID", returnOrderId}, {"Comment", comment}}));
}

QCoro::Task<APIResponse<Untyped>> OrderEndpoints::createReturnOrderReturnPaymentAndInvoice(QString comment, qint64 returnOrderId) {
    return untyped(Call::post(u"/api/ReturnOrder/CreateReturnOrderReturnPaymentAndInvoice",
                              Json{{"ReturnOrderID", returnOrderId}, {"Comment", comment}}));
}

} // namespace velmora::api
