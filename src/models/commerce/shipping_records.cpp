#include "models/commerce/shipping_records.h"

#include "models/commerce/bilingual.h"

namespace velmora {

VELMORA_RECORD_IMPL(ShippingConditionValueEntity, field("id", &ShippingConditionValueEntity::id),
                    field("merchantShippingConditionId",
                          &ShippingConditionValueEntity::merchantShippingConditionId),
                    field("cityCode", &ShippingConditionValueEntity::cityCode),
                    field("classificationId", &ShippingConditionValueEntity::classificationId))

VELMORA_RECORD_IMPL(ShippingConditionEntity, field("id", &ShippingConditionEntity::id),
                    field("merchantShippingOverrideId", &ShippingConditionEntity::merchantShippingOverrideId),
                    field("conditionTypeId", &ShippingConditionEntity::conditionTypeId),
                    field("minValue", &ShippingConditionEntity::minValue),
                    field("maxValue", &ShippingConditionEntity::maxValue),
                    field("values", &ShippingConditionEntity::values))

VELMORA_RECORD_IMPL(ShippingOverrideEntity, field("id", &ShippingOverrideEntity::id),
                    field("merchantShippingOptionId", &ShippingOverrideEntity::merchantShippingOptionId),
                    field("priority", &ShippingOverrideEntity::priority),
                    field("outcomeTypeId", &ShippingOverrideEntity::outcomeTypeId),
                    field("outcomePrice", &ShippingOverrideEntity::outcomePrice),
                    field("outcomeMerchantDeliveryCompanyId",
                          &ShippingOverrideEntity::outcomeMerchantDeliveryCompanyId),
                    field("isStackable", &ShippingOverrideEntity::isStackable),
                    field("isSplit", &ShippingOverrideEntity::isSplit),
                    field("showFreeShippingProgressInCart",
                          &ShippingOverrideEntity::showFreeShippingProgressInCart),
                    field("requireCourierRate", &ShippingOverrideEntity::requireCourierRate),
                    field("conditions", &ShippingOverrideEntity::conditions))

VELMORA_RECORD_IMPL(ShippingOptionEntity, field("id", &ShippingOptionEntity::id),
                    field("merchantShippingCountryId", &ShippingOptionEntity::merchantShippingCountryId),
                    field("nameEn", &ShippingOptionEntity::nameEn),
                    field("nameAr", &ShippingOptionEntity::nameAr),
                    field("deliveryEtaEn", &ShippingOptionEntity::deliveryEtaEn),
                    field("deliveryEtaAr", &ShippingOptionEntity::deliveryEtaAr),
                    field("pricingTypeId", &ShippingOptionEntity::pricingTypeId),
                    field("basePrice", &ShippingOptionEntity::basePrice),
                    field("merchantDeliveryCompanyId", &ShippingOptionEntity::merchantDeliveryCompanyId),
                    field("fallbackPrice", &ShippingOptionEntity::fallbackPrice),
                    field("requireCourierRate", &ShippingOptionEntity::requireCourierRate),
                    field("displayOrder", &ShippingOptionEntity::displayOrder),
                    field("isActive", &ShippingOptionEntity::isActive),
                    field("overrides", &ShippingOptionEntity::overrides))

VELMORA_RECORD_IMPL(ShippingCountryEntity, field("id", &ShippingCountryEntity::id),
                    field("countryCode", &ShippingCountryEntity::countryCode),
                    field("countryNameEn", &ShippingCountryEntity::countryNameEn),
                    field("countryNameAr", &ShippingCountryEntity::countryNameAr),
                    field("isActive", &ShippingCountryEntity::isActive),
                    field("isLocal", &ShippingCountryEntity::isLocal),
                    field("displayOrder", &ShippingCountryEntity::displayOrder),
                    field("options", &ShippingCountryEntity::options))

VELMORA_RECORD_IMPL(ShippingCartItemEntity, field("productId", &ShippingCartItemEntity::productId),
                    field("classificationId", &ShippingCartItemEntity::classificationId),
                    field("quantity", &ShippingCartItemEntity::quantity),
                    field("linePrice", &ShippingCartItemEntity::linePrice),
                    field("unitWeight", &ShippingCartItemEntity::unitWeight),
                    field("isDigital", &ShippingCartItemEntity::isDigital),
                    field("length", &ShippingCartItemEntity::length),
                    field("width", &ShippingCartItemEntity::width),
                    field("height", &ShippingCartItemEntity::height),
                    field("isDangerousGoods", &ShippingCartItemEntity::isDangerousGoods))

VELMORA_RECORD_IMPL(ShippingTraceEntryEntity, field("stepCode", &ShippingTraceEntryEntity::stepCode),
                    field("overrideId", &ShippingTraceEntryEntity::overrideId),
                    field("priority", &ShippingTraceEntryEntity::priority),
                    field("amount", &ShippingTraceEntryEntity::amount),
                    field("matchedQuantity", &ShippingTraceEntryEntity::matchedQuantity),
                    field("matchedItemsCount", &ShippingTraceEntryEntity::matchedItemsCount),
                    field("remainingItemsCount", &ShippingTraceEntryEntity::remainingItemsCount),
                    field("detail", &ShippingTraceEntryEntity::detail))

VELMORA_RECORD_IMPL(ShippingPriceResultEntity,
                    field("deliveryPrice", &ShippingPriceResultEntity::deliveryPrice),
                    field("merchantShippingOptionId", &ShippingPriceResultEntity::merchantShippingOptionId),
                    field("optionNameEn", &ShippingPriceResultEntity::optionNameEn),
                    field("optionNameAr", &ShippingPriceResultEntity::optionNameAr),
                    field("deliveryEtaEn", &ShippingPriceResultEntity::deliveryEtaEn),
                    field("deliveryEtaAr", &ShippingPriceResultEntity::deliveryEtaAr),
                    field("errorCode", &ShippingPriceResultEntity::errorCode),
                    field("errorMessage", &ShippingPriceResultEntity::errorMessage),
                    field("courierFallbackUsed", &ShippingPriceResultEntity::courierFallbackUsed),
                    field("trace", &ShippingPriceResultEntity::trace))

std::optional<QString> ShippingCountryEntity::getLocalizedCountryName() const {
    return chooseEnglishOnEnglishLocale(countryNameEn, countryNameAr);
}

QString ShippingPriceResultEntity::getLocalizedEta() const {
    return pickOnEnglishLocale(deliveryEtaEn, deliveryEtaAr);
}

} // namespace velmora
