#include "models/commerce/order_state_records.h"

#include "models/commerce/bilingual.h"

namespace velmora {

VELMORA_RECORD_IMPL(OrderStateEntity, field("id", &OrderStateEntity::id),
                    field("stateNameEn", &OrderStateEntity::stateNameEn),
                    field("stateNameAr", &OrderStateEntity::stateNameAr),
                    field("isOrderState", &OrderStateEntity::isOrderState))

VELMORA_RECORD_IMPL(OrderStateLogEntity, field("id", &OrderStateLogEntity::id),
                    field("stateID", &OrderStateLogEntity::stateID),
                    field("state", &OrderStateLogEntity::state),
                    field("addedByID", &OrderStateLogEntity::addedByID),
                    field("addedBy", &OrderStateLogEntity::addedBy),
                    field("dateCreated", &OrderStateLogEntity::dateCreated),
                    field("comment", &OrderStateLogEntity::comment))

VELMORA_RECORD_IMPL(OrderCountEntity, field("stateID", &OrderCountEntity::stateID),
                    field("orderState", &OrderCountEntity::orderState),
                    field("returnOrderState", &OrderCountEntity::returnOrderState),
                    field("count", &OrderCountEntity::count),
                    field("isOrderState", &OrderCountEntity::isOrderState))

VELMORA_RECORD_IMPL(PaymentStatusEntity, field("id", &PaymentStatusEntity::id),
                    field("statusEn", &PaymentStatusEntity::statusEn),
                    field("statusAr", &PaymentStatusEntity::statusAr))

VELMORA_RECORD_IMPL(InvoiceEntity, field("id", &InvoiceEntity::id), field("orderID", &InvoiceEntity::orderID),
                    field("returnOrderID", &InvoiceEntity::returnOrderID),
                    field("issueDateTime", &InvoiceEntity::issueDateTime),
                    field("statusID", &InvoiceEntity::statusID), field("status", &InvoiceEntity::status),
                    field("link", &InvoiceEntity::link))

VELMORA_RECORD_IMPL(
    PaymentEntity, field("id", &PaymentEntity::id), field("getwayID", &PaymentEntity::getwayID),
    field("orderID", &PaymentEntity::orderID), field("identifier", &PaymentEntity::identifier),
    field("paymentMeanID", &PaymentEntity::paymentMeanID), field("statusID", &PaymentEntity::statusID),
    field("status", &PaymentEntity::status), field("dateCreated", &PaymentEntity::dateCreated),
    field("amountPaid", &PaymentEntity::amountPaid), field("currency", &PaymentEntity::currency),
    field("message", &PaymentEntity::message), field("paymentMean", &PaymentEntity::paymentMean),
    field("paymentGetway", &PaymentEntity::paymentGetway), field("invoices", &PaymentEntity::invoices))

VELMORA_RECORD_IMPL(ReturnOrderItemEntity, field("id", &ReturnOrderItemEntity::id),
                    field("returnOrderID", &ReturnOrderItemEntity::returnOrderID),
                    field("orderItemID", &ReturnOrderItemEntity::orderItemID),
                    field("orderItem", &ReturnOrderItemEntity::orderItem),
                    field("qty", &ReturnOrderItemEntity::qty),
                    field("toInventoryID", &ReturnOrderItemEntity::toInventoryID),
                    field("toInventory", &ReturnOrderItemEntity::toInventory))

VELMORA_RECORD_IMPL(ReturnPaymentEntity, field("id", &ReturnPaymentEntity::id),
                    field("orderID", &ReturnPaymentEntity::orderID),
                    field("returnOrderID", &ReturnPaymentEntity::returnOrderID),
                    field("dateCreated", &ReturnPaymentEntity::dateCreated),
                    field("amountReturned", &ReturnPaymentEntity::amountReturned),
                    field("currency", &ReturnPaymentEntity::currency),
                    field("comment", &ReturnPaymentEntity::comment),
                    field("addedByID", &ReturnPaymentEntity::addedByID),
                    field("addedBy", &ReturnPaymentEntity::addedBy),
                    field("invoices", &ReturnPaymentEntity::invoices),
                    field("gatewayRefundID", &ReturnPaymentEntity::gatewayRefundID))

VELMORA_RECORD_IMPL(
    ReturnOrderEntity, field("id", &ReturnOrderEntity::id), field("orderID", &ReturnOrderEntity::orderID),
    field("addedByID", &ReturnOrderEntity::addedByID), field("addedBy", &ReturnOrderEntity::addedBy),
    field("posid", &ReturnOrderEntity::posid), field("pos", &ReturnOrderEntity::pos),
    field("dateCreated", &ReturnOrderEntity::dateCreated), field("logs", &ReturnOrderEntity::logs),
    field("returnAmount", &ReturnOrderEntity::returnAmount),
    field("deliveryRefundAmount", &ReturnOrderEntity::deliveryRefundAmount),
    field("items", &ReturnOrderEntity::items), field("returnReason", &ReturnOrderEntity::returnReason),
    field("returnPayments", &ReturnOrderEntity::returnPayments),
    field("returnOrderStateID", &ReturnOrderEntity::returnOrderStateID),
    field("returnOrderState", &ReturnOrderEntity::returnOrderState))

VELMORA_RECORD_IMPL(ReturnOrderCreateEntity, field("orderItemID", &ReturnOrderCreateEntity::orderItemID),
                    field("qTY", &ReturnOrderCreateEntity::qTY),
                    field("checked", &ReturnOrderCreateEntity::checked))

std::optional<QString> OrderStateEntity::localizedName() const {
    return chooseEnglishOnEnglishLocale(stateNameEn, stateNameAr);
}

std::optional<QString> PaymentStatusEntity::localizedStatus() const {
    return chooseEnglishOnEnglishLocale(statusEn, statusAr);
}

} // namespace velmora
