#include "models/commerce/order_records.h"

#include "core/record_table.h"

#include "models/commerce/bilingual.h"

namespace velmora {

VELMORA_RECORD_IMPL(DeliveryOrderEntity, id, deliveryOrderDate, consigneeID, consigneeName, consigneeCountry,
                    consigneeCityCode, consigneeZipCode, consigneePOBOX, consigneeMobile, consigneeAddress,
                    shipType, numberOfPieces, consigneeEmail, codAmount, weight, itemsDescription, awbNo,
                    orderID, waybillLink, deliveryCompanyID, deliveryCompany)

VELMORA_RECORD_IMPL(AttachmentEntity, id, attachmentURLString, orderID, nameEn, nameAr, localizedName,
                    isHiddenFromCustomer, uploadDate, typeId)

VELMORA_RECORD_IMPL(OrderRatingInfoEntity, showButton, canSend, reason, sentCount, maxSends, lastSentDate,
                    lastChannelID, link, customerPhone, customerName, rating)

VELMORA_RECORD_IMPL(OrderEntity, id, userID, user, isCompany, orderPhoneNumber, city, orderDate, description,
                    notes, deliveryPrice, displayCurrencyID, displayCurrencyCode, displayCurrencyDecimals,
                    exchangeRateUsed, totalPrice, orderStateID, orderState, orderLevelTaxPercentage, stateLog,
                    posid, pos, isTestOrder, items, couponID, couponCode, coupon, company, orderUser,
                    payments, paymentMeanID, paymentMean, paymentGetwayID, paymentGetway, returnOrders,
                    assignedForms, attachments, deliveryOrders, vatEnabled, nationalAddress)

std::optional<QString> AttachmentEntity::localizedNameGet() const {
    return chooseEnglishOnEnglishLocale(nameEn, nameAr);
}

} // namespace velmora
