#include "models/commerce/discount_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(ProductsDiscountsEntity, discountId, productId, discountAmount)

VELMORA_RECORD_IMPL(ConfiguredDiscountEntity, id, name, discountTypeID, discountType, isCoupon, couponCode,
                    maximumUses, currentUses, discountPercentage, discountAmount, startingDateTicks,
                    endDateTicks, isActive, isAffiliate, oneUsePerCustomer, affiliateUrl, modifiedBy,
                    modifiedDate, groupID, gatewayMeanId, gatewayMeanIds, minimumOrderAmount, allProducts,
                    products)

VELMORA_RECORD_IMPL(DiscountTypeEntity, id, discountTypeEn, discountTypeAr)

VELMORA_RECORD_IMPL(GatewayMeanEntity, id, paymentGetwayId, paymentMeanId, paymentGetway, paymentMean)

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
