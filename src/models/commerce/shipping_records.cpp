#include "models/commerce/shipping_records.h"

#include "core/record_table.h"

#include "models/commerce/bilingual.h"

namespace velmora {

VELMORA_RECORD_IMPL(ShippingConditionValueEntity, id, merchantShippingConditionId, cityCode, classificationId)

VELMORA_RECORD_IMPL(ShippingConditionEntity, id, merchantShippingOverrideId, conditionTypeId, minValue,
                    maxValue, values)

VELMORA_RECORD_IMPL(ShippingOverrideEntity, id, merchantShippingOptionId, priority, outcomeTypeId,
                    outcomePrice, outcomeMerchantDeliveryCompanyId, isStackable, isSplit,
                    showFreeShippingProgressInCart, requireCourierRate, conditions)

VELMORA_RECORD_IMPL(ShippingOptionEntity, id, merchantShippingCountryId, nameEn, nameAr, deliveryEtaEn,
                    deliveryEtaAr, pricingTypeId, basePrice, merchantDeliveryCompanyId, fallbackPrice,
                    requireCourierRate, displayOrder, isActive, overrides)

VELMORA_RECORD_IMPL(ShippingCountryEntity, id, countryCode, countryNameEn, countryNameAr, isActive, isLocal,
                    displayOrder, options)

VELMORA_RECORD_IMPL(ShippingCartItemEntity, productId, classificationId, quantity, linePrice, unitWeight,
                    isDigital, length, width, height, isDangerousGoods)

VELMORA_RECORD_IMPL(ShippingTraceEntryEntity, stepCode, overrideId, priority, amount, matchedQuantity,
                    matchedItemsCount, remainingItemsCount, detail)

VELMORA_RECORD_IMPL(ShippingPriceResultEntity, deliveryPrice, merchantShippingOptionId, optionNameEn,
                    optionNameAr, deliveryEtaEn, deliveryEtaAr, errorCode, errorMessage, courierFallbackUsed,
                    trace)

std::optional<QString> ShippingCountryEntity::getLocalizedCountryName() const {
    return chooseEnglishOnEnglishLocale(countryNameEn, countryNameAr);
}

QString ShippingPriceResultEntity::getLocalizedEta() const {
    return pickOnEnglishLocale(deliveryEtaEn, deliveryEtaAr);
}

} // namespace velmora
