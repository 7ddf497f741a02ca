#pragma once

// Configured discounts, their products, the discount kinds and the payment methods a discount can be limited
// to.

#include "core/record.h"
#include "models/store/payment_records.h"
#include "models/store/wallet_records.h"

namespace velmora {

// The discount kinds the dashboard knows; the value is the server's discount type id (discountTypeID,
// DiscountTypeEntity id, "DiscountTypeID" of request bodies). "loyality" is the server's spelling.
enum class DiscountTypeEnum : qint64 {
    fixedAmount = 1,
    percentage = 2,
    wholeSaleDiscount = 3,
    buyXGetYFree = 4,
    freeShipping = 5,
    referralDiscounts = 6,
    loyalityDiscounts = 7,
    targetPrice = 8,
    paymentMethodDiscount = 9,
};

[[nodiscard]] constexpr qint64 enumValue(DiscountTypeEnum member) {
    return qint64(member);
}
// "DiscountTypeEnum." and the member's name.
[[nodiscard]] QString enumText(DiscountTypeEnum member);
// The member of a discount type id; nothing outside 1 to 9.
[[nodiscard]] std::optional<DiscountTypeEnum> discountTypeFromValue(std::optional<qint64> value);

struct ProductsDiscountsEntity {
    std::optional<qint64> discountId;
    std::optional<qint64> productId;
    std::optional<double> discountAmount;

    VELMORA_RECORD(ProductsDiscountsEntity)
};

// One discount as the server stores it. The period travels as .NET ticks (100 ns since 0001-01-01 UTC);
// the record keeps both counts exactly as received and converts nothing.
struct ConfiguredDiscountEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<qint64> discountTypeID;
    std::optional<qint64> discountType;
    std::optional<bool> isCoupon;
    std::optional<QString> couponCode;
    std::optional<qint64> maximumUses;
    std::optional<qint64> currentUses;
    std::optional<double> discountPercentage;
    std::optional<double> discountAmount;
    std::optional<qint64> startingDateTicks;
    std::optional<qint64> endDateTicks;
    std::optional<bool> isActive;
    std::optional<bool> isAffiliate;
    std::optional<bool> oneUsePerCustomer;
    std::optional<QString> affiliateUrl;
    std::optional<qint64> modifiedBy;
    std::optional<QString> modifiedDate;
    std::optional<qint64> groupID;
    std::optional<qint64> gatewayMeanId;
    std::optional<QList<qint64>> gatewayMeanIds;
    std::optional<double> minimumOrderAmount;
    std::optional<bool> allProducts;
    std::optional<QList<ProductsDiscountsEntity>> products;

    VELMORA_RECORD(ConfiguredDiscountEntity)
};

struct DiscountTypeEntity {
    std::optional<qint64> id;
    std::optional<QString> discountTypeEn;
    std::optional<QString> discountTypeAr;

    VELMORA_RECORD(DiscountTypeEntity)
};

struct GatewayMeanEntity {
    std::optional<qint64> id;
    std::optional<qint64> paymentGetwayId;
    std::optional<qint64> paymentMeanId;
    std::optional<PaymentGatewayEntity> paymentGetway;
    std::optional<PaymentMeanEntity> paymentMean;

    VELMORA_RECORD(GatewayMeanEntity)
};

} // namespace velmora
