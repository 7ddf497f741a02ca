#include "api/order_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {

VELMORA_REQUEST_IMPL(OrdersRequest, (SearchText, searchText), (StateID, stateID),
                     (ReturnStateID, returnStateID), (PageIndex, pageIndex), (PageSize, pageSize),
                     (CustomerID, customerID))
VELMORA_REQUEST_IMPL(ReturnOrderRequest, (OrderID, orderID), (ReturnReason, returnReason),
                     (DeliveryRefundAmount, deliveryRefundAmount), (Items, items))
VELMORA_REQUEST_IMPL(AttachmentVisibility, (IsActive, visible))

Reply<QList<OrderEntity>> OrderEndpoints::getAllOrders(OrdersRequest request) {
    return m_layer.send<QList<OrderEntity>>(Call::post(u"/api/Order/GetAllOrders", request.toJson()),
                                            envelope);
}

Reply<QList<OrderCountEntity>> OrderEndpoints::getAllOrdersReturnOrdersCount() {
    return m_layer.send<QList<OrderCountEntity>>(Call::get(u"/api/Order/GetAllOrdersReturnOrdersCount"),
                                                 envelope);
}

Reply<OrderEntity> OrderEndpoints::getOrderDetails(qint64 orderId) {
    return m_layer.send<OrderEntity>(
        Call::get(u"/api/Order/getOrderDetails", Query().add(u"orderID", orderId)), envelope);
}

Reply<QList<OrderStateEntity>> OrderEndpoints::getOrderStatesAvailableActions(qint64 orderId) {
    return m_layer.send<QList<OrderStateEntity>>(
        Call::get(u"/api/Order/GetOrderStatesAvailableActions", Query().add(u"orderid", orderId)), envelope);
}

Reply<Json> OrderEndpoints::changeOrderState(QString comment, qint64 newStateId, qint64 orderId) {
    return m_layer.send<Json>(
        Call::post(u"/api/Order/changeOrderState",
                   Json{{"EntityID", orderId}, {"newStateID", newStateId}, {"comment", comment}}),
        envelope);
}

Reply<Json> OrderEndpoints::createPaymentAndInvoice(QString comment, qint64 orderId, qint64 paymentMeanId) {
    return m_layer.send<Json>(
        Call::post(u"/api/Order/CreateTransferOrCashPaymentAndInvoice",
                   Json{{"OrderID", orderId}, {"PaymentMeanID", paymentMeanId}, {"Comment", comment}}),
        envelope);
}

Reply<Json> OrderEndpoints::updateOrderNotes(QString notes, qint64 orderId) {
    return m_layer.send<Json>(
        Call::post(u"/api/Order/UpdateOrderNotes", Json{{"ID", orderId}, {"Text", notes}}), envelope);
}

Reply<Json> OrderEndpoints::storeNewOrderAttachment(OrderAttachmentRequest a) {
    Form form;
    form.field("orderid", a.orderId)
        .field("NameEn", a.nameEn)
        .field("NameAr", a.nameAr)
        .field("IsHiddenFromCustomer", true);
    form.file("File", std::move(a.fileBytes), a.fileName);
    // The server spells this one path with "API" in capitals.
    return m_layer.send<Json>(Call::post(u"/API/Order/StoreNewOrderAttachment", form), envelope);
}

Reply<Json> OrderEndpoints::toggleAttachementVisiblityForCustomer(qint64 attachmentId,
                                                                  AttachmentVisibility visibility) {
    Json body{{"ID", attachmentId}};
    visibility.appendTo(body);
    return m_layer.send<Json>(
        Call::post(u"/api/Order/ToggleAttachementVisiblityForCustomer", std::move(body)), envelope);
}

Reply<Json> OrderEndpoints::deleteOrderAttachment(qint64 attachmentId) {
    return m_layer.send<Json>(Call::post(u"/api/Order/DeleteOrderAttachment", Json{{"ID", attachmentId}}),
                              envelope);
}

Reply<Json> OrderEndpoints::createReturnOrder(ReturnOrderRequest request) {
    return m_layer.send<Json>(Call::post(u"/api/ReturnOrder/CreateReturnOrder", request.toJson()), envelope);
}

Reply<QList<OrderStateEntity>> OrderEndpoints::getReturnOrderStatesAvailableActions(qint64 returnOrderId) {
    return m_layer.send<QList<OrderStateEntity>>(
        Call::get(u"/api/ReturnOrder/GetReturnOrderStatesAvailableActions",
                  Query().add(u"returnOrderID", returnOrderId)),
        silent);
}

Reply<Json> OrderEndpoints::changeReturnOrderState(ReturnOrderStateChange change) {
    Json items = change.items.is_array() ? std::move(change.items)
                                         : Json::array(); // a list, also when nothing goes back into stock
    Json body{{"ReturnOrder", Json{{"ID", change.returnOrderId}, {"Items", std::move(items)}}},
              {"NewState", Json{{"newStateID", change.newStateId}, {"comment", change.comment}}}};
    return m_layer.send<Json>(Call::post(u"/api/ReturnOrder/ChangeReturnOrderState", std::move(body)),
                              envelope);
}

Reply<Json> OrderEndpoints::refundPayment(QString comment, qint64 returnOrderId) {
    return m_layer.send<Json>(
        Call::post(u"/api/Order/RefundPayment", Json{{"ReturnOrderID", returnOrderId}, {"Comment", comment}}),
        envelope);
}

Reply<Json> OrderEndpoints::createReturnOrderReturnPaymentAndInvoice(QString comment, qint64 returnOrderId) {
    return m_layer.send<Json>(Call::post(u"/api/ReturnOrder/CreateReturnOrderReturnPaymentAndInvoice",
                                         Json{{"ReturnOrderID", returnOrderId}, {"Comment", comment}}),
                              envelope);
}

} // namespace velmora::api
