#include "models/commerce/order_records.h"

#include "models/commerce/bilingual.h"

namespace velmora {

VELMORA_RECORD_IMPL(DeliveryOrderEntity, field("id", &DeliveryOrderEntity::id),
                    field("deliveryOrderDate", &DeliveryOrderEntity::deliveryOrderDate),
                    field("consigneeID", &DeliveryOrderEntity::consigneeID),
                    field("consigneeName", &DeliveryOrderEntity::consigneeName),
                    field("consigneeCountry", &DeliveryOrderEntity::consigneeCountry),
                    field("consigneeCityCode", &DeliveryOrderEntity::consigneeCityCode),
                    field("consigneeZipCode", &DeliveryOrderEntity::consigneeZipCode),
                    field("consigneePOBOX", &DeliveryOrderEntity::consigneePOBOX),
                    field("consigneeMobile", &DeliveryOrderEntity::consigneeMobile),
                    field("consigneeAddress", &DeliveryOrderEntity::consigneeAddress),
                    field("shipType", &DeliveryOrderEntity::shipType),
                    field("numberOfPieces", &DeliveryOrderEntity::numberOfPieces),
                    field("consigneeEmail", &DeliveryOrderEntity::consigneeEmail),
                    field("codAmount", &DeliveryOrderEntity::codAmount),
                    field("weight", &DeliveryOrderEntity::weight),
                    field("itemsDescription", &DeliveryOrderEntity::itemsDescription),
                    field("awbNo", &DeliveryOrderEntity::awbNo),
                    field("orderID", &DeliveryOrderEntity::orderID),
                    field("waybillLink", &DeliveryOrderEntity::waybillLink),
                    field("deliveryCompanyID", &DeliveryOrderEntity::deliveryCompanyID),
                    field("deliveryCompany", &DeliveryOrderEntity::deliveryCompany))

VELMORA_RECORD_IMPL(AttachmentEntity, field("id", &AttachmentEntity::id),
                    field("attachmentURLString", &AttachmentEntity::attachmentURLString),
                    field("orderID", &AttachmentEntity::orderID), field("nameEn", &AttachmentEntity::nameEn),
                    field("nameAr", &AttachmentEntity::nameAr),
                    field("localizedName", &AttachmentEntity::localizedName),
                    field("isHiddenFromCustomer", &AttachmentEntity::isHiddenFromCustomer),
                    field("uploadDate", &AttachmentEntity::uploadDate),
                    field("typeId", &AttachmentEntity::typeId))

VELMORA_RECORD_IMPL(OrderRatingInfoEntity, field("showButton", &OrderRatingInfoEntity::showButton),
                    field("canSend", &OrderRatingInfoEntity::canSend),
                    field("reason", &OrderRatingInfoEntity::reason),
                    field("sentCount", &OrderRatingInfoEntity::sentCount),
                    field("maxSends", &OrderRatingInfoEntity::maxSends),
                    field("lastSentDate", &OrderRatingInfoEntity::lastSentDate),
                    field("lastChannelID", &OrderRatingInfoEntity::lastChannelID),
                    field("link", &OrderRatingInfoEntity::link),
                    field("customerPhone", &OrderRatingInfoEntity::customerPhone),
                    field("customerName", &OrderRatingInfoEntity::customerName),
                    field("rating", &OrderRatingInfoEntity::rating))

VELMORA_RECORD_IMPL(
    OrderEntity, field("id", &OrderEntity::id), field("userID", &OrderEntity::userID),
    field("user", &OrderEntity::user), field("isCompany", &OrderEntity::isCompany),
    field("orderPhoneNumber", &OrderEntity::orderPhoneNumber), field("city", &OrderEntity::city),
    field("orderDate", &OrderEntity::orderDate), field("description", &OrderEntity::description),
    field("notes", &OrderEntity::notes), field("deliveryPrice", &OrderEntity::deliveryPrice),
    field("displayCurrencyID", &OrderEntity::displayCurrencyID),
    field("displayCurrencyCode", &OrderEntity::displayCurrencyCode),
    field("displayCurrencyDecimals", &OrderEntity::displayCurrencyDecimals),
    field("exchangeRateUsed", &OrderEntity::exchangeRateUsed), field("totalPrice", &OrderEntity::totalPrice),
    field("orderStateID", &OrderEntity::orderStateID), field("orderState", &OrderEntity::orderState),
    field("orderLevelTaxPercentage", &OrderEntity::orderLevelTaxPercentage),
    field("stateLog", &OrderEntity::stateLog), field("posid", &OrderEntity::posid),
    field("pos", &OrderEntity::pos), field("isTestOrder", &OrderEntity::isTestOrder),
    field("items", &OrderEntity::items), field("couponID", &OrderEntity::couponID),
    field("couponCode", &OrderEntity::couponCode), field("coupon", &OrderEntity::coupon),
    field("company", &OrderEntity::company), field("orderUser", &OrderEntity::orderUser),
    field("payments", &OrderEntity::payments), field("paymentMeanID", &OrderEntity::paymentMeanID),
    field("paymentMean", &OrderEntity::paymentMean), field("paymentGetwayID", &OrderEntity::paymentGetwayID),
    field("paymentGetway", &OrderEntity::paymentGetway), field("returnOrders", &OrderEntity::returnOrders),
    field("assignedForms", &OrderEntity::assignedForms), field("attachments", &OrderEntity::attachments),
    field("deliveryOrders", &OrderEntity::deliveryOrders), field("vatEnabled", &OrderEntity::vatEnabled),
    field("nationalAddress", &OrderEntity::nationalAddress))

std::optional<QString> AttachmentEntity::localizedNameGet() const {
    return chooseEnglishOnEnglishLocale(nameEn, nameAr);
}

} // namespace velmora
