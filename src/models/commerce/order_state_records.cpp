#include "models/commerce/order_state_records.h"

#include "core/record_table.h"

#include "models/commerce/bilingual.h"

namespace velmora {

VELMORA_RECORD_IMPL(OrderStateEntity, id, stateNameEn, stateNameAr, isOrderState)

VELMORA_RECORD_IMPL(OrderStateLogEntity, id, stateID, state, addedByID, addedBy, dateCreated, comment)

VELMORA_RECORD_IMPL(OrderCountEntity, stateID, orderState, returnOrderState, count, isOrderState)

VELMORA_RECORD_IMPL(PaymentStatusEntity, id, statusEn, statusAr)

VELMORA_RECORD_IMPL(InvoiceEntity, id, orderID, returnOrderID, issueDateTime, statusID, status, link)

VELMORA_RECORD_IMPL(PaymentEntity, id, getwayID, orderID, identifier, paymentMeanID, statusID, status,
                    dateCreated, amountPaid, currency, message, paymentMean, paymentGetway, invoices)

VELMORA_RECORD_IMPL(ReturnOrderItemEntity, id, returnOrderID, orderItemID, orderItem, qty, toInventoryID,
                    toInventory)

VELMORA_RECORD_IMPL(ReturnPaymentEntity, id, orderID, returnOrderID, dateCreated, amountReturned, currency,
                    comment, addedByID, addedBy, invoices, gatewayRefundID)

VELMORA_RECORD_IMPL(ReturnOrderEntity, id, orderID, addedByID, addedBy, posid, pos, dateCreated, logs,
                    returnAmount, deliveryRefundAmount, items, returnReason, returnPayments,
                    returnOrderStateID, returnOrderState)

VELMORA_RECORD_IMPL(ReturnOrderCreateEntity, orderItemID, qTY, checked)

std::optional<QString> OrderStateEntity::localizedName() const {
    return chooseEnglishOnEnglishLocale(stateNameEn, stateNameAr);
}

std::optional<QString> PaymentStatusEntity::localizedStatus() const {
    return chooseEnglishOnEnglishLocale(statusEn, statusAr);
}

} // namespace velmora
