#include "models/commerce/discount_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(ProductsDiscountsEntity, field("discountId", &ProductsDiscountsEntity::discountId),
                    field("productId", &ProductsDiscountsEntity::productId),
                    field("discountAmount", &ProductsDiscountsEntity::discountAmount))

VELMORA_RECORD_IMPL(ConfiguredDiscountEntity, field("id", &ConfiguredDiscountEntity::id),
                    field("name", &ConfiguredDiscountEntity::name),
                    field("discountTypeID", &ConfiguredDiscountEntity::discountTypeID),
                    field("discountType", &ConfiguredDiscountEntity::discountType),
                    field("isCoupon", &ConfiguredDiscountEntity::isCoupon),
                    field("couponCode", &ConfiguredDiscountEntity::couponCode),
                    field("maximumUses", &ConfiguredDiscountEntity::maximumUses),
                    field("currentUses", &ConfiguredDiscountEntity::currentUses),
                    field("discountPercentage", &ConfiguredDiscountEntity::discountPercentage),
                    field("discountAmount", &ConfiguredDiscountEntity::discountAmount),
                    field("startingDateTicks", &ConfiguredDiscountEntity::startingDateTicks),
                    field("endDateTicks", &ConfiguredDiscountEntity::endDateTicks),
                    field("isActive", &ConfiguredDiscountEntity::isActive),
                    field("isAffiliate", &ConfiguredDiscountEntity::isAffiliate),
                    field("oneUsePerCustomer", &ConfiguredDiscountEntity::oneUsePerCustomer),
                    field("affiliateUrl", &ConfiguredDiscountEntity::affiliateUrl),
                    field("modifiedBy", &ConfiguredDiscountEntity::modifiedBy),
                    field("modifiedDate", &ConfiguredDiscountEntity::modifiedDate),
                    field("groupID", &ConfiguredDiscountEntity::groupID),
                    field("gatewayMeanId", &ConfiguredDiscountEntity::gatewayMeanId),
                    field("gatewayMeanIds", &ConfiguredDiscountEntity::gatewayMeanIds),
                    field("minimumOrderAmount", &ConfiguredDiscountEntity::minimumOrderAmount),
                    field("allProducts", &ConfiguredDiscountEntity::allProducts),
                    field("products", &ConfiguredDiscountEntity::products))

VELMORA_RECORD_IMPL(DiscountTypeEntity, field("id", &DiscountTypeEntity::id),
                    field("discountTypeEn", &DiscountTypeEntity::discountTypeEn),
                    field("discountTypeAr", &DiscountTypeEntity::discountTypeAr))

VELMORA_RECORD_IMPL(GatewayMeanEntity, field("id", &GatewayMeanEntity::id),
                    field("paymentGetwayId", &GatewayMeanEntity::paymentGetwayId),
                    field("paymentMeanId", &GatewayMeanEntity::paymentMeanId),
                    field("paymentGetway", &GatewayMeanEntity::paymentGetway),
                    field("paymentMean", &GatewayMeanEntity::paymentMean))

QString enumText(DiscountTypeEnum member) {
    static const char* const names[] = {"fixedAmount",       "percentage",   "wholeSaleDiscount",
                                        "buyXGetYFree",      "freeShipping", "referralDiscounts",
                                        "loyalityDiscounts", "targetPrice",  "paymentMethodDiscount"};
    return QStringLiteral("DiscountTypeEnum.") + QLatin1String(names[enumValue(member) - 1]);
}

std::optional<DiscountTypeEnum> discountTypeFromValue(std::optional<qint64> value) {
    if (!value || *value < 1 || *value > 9) return std::nullopt;
    return DiscountTypeEnum(*value);
}

} // namespace velmora
