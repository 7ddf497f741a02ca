#pragma once

// Cart recovery settings, campaigns and their steps, coupons, results and abandoned carts.

#include "core/record.h"
#include "core/text_map.h"

namespace velmora {

struct CartRecoveryConfigEntity {
    std::optional<bool> isEnabled;
    std::optional<qint64> quietHoursStart;
    std::optional<qint64> quietHoursEnd;
    std::optional<qint64> maxMessagesPerRun;

    VELMORA_RECORD(CartRecoveryConfigEntity)
};

// One message step of a campaign. parameterBindings maps a template placeholder number ("1") to the cart
// field that fills it ("customer_name", "cart_total", ...).
struct CartRecoveryStepEntity {
    std::optional<qint64> id;
    std::optional<qint64> stepOrder;
    std::optional<qint64> delayMinutes;
    std::optional<QString> templateName;
    std::optional<qint64> templateOwner;
    std::optional<QString> language;
    std::optional<TextMap> parameterBindings;
    std::optional<qint64> discountId;
    std::optional<QString> discountCode;
    std::optional<bool> isActive;

    VELMORA_RECORD(CartRecoveryStepEntity)
};

struct CartRecoveryScriptEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<bool> isEnabled;
    std::optional<qint64> mode;
    std::optional<qint64> priority;
    std::optional<qint64> idleMinutes;
    std::optional<bool> requireNoOrderSince;
    std::optional<double> minCartTotal;
    std::optional<double> maxCartTotal;
    std::optional<qint64> featuredProductPick;
    std::optional<QList<CartRecoveryStepEntity>> steps;
    std::optional<qint64> sentCount;
    std::optional<qint64> recoveredCount;

    VELMORA_RECORD(CartRecoveryScriptEntity)
};

struct CouponDiscountEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> couponCode;
    std::optional<double> discountPercentage;
    std::optional<double> discountAmount;

    VELMORA_RECORD(CouponDiscountEntity)
};

struct CartRecoveryScriptStatEntity {
    std::optional<qint64> scriptId;
    std::optional<QString> scriptName;
    std::optional<qint64> sentCount;
    std::optional<qint64> recoveredCount;
    std::optional<double> recoveredRevenue;

    VELMORA_RECORD(CartRecoveryScriptStatEntity)
};

struct CartRecoveryAnalyticsEntity {
    std::optional<qint64> sentCount;
    std::optional<qint64> recoveredCount;
    std::optional<qint64> failedCount;
    std::optional<double> recoveredRevenue;
    std::optional<double> recoveryRate;
    std::optional<QList<CartRecoveryScriptStatEntity>> perScript;

    VELMORA_RECORD(CartRecoveryAnalyticsEntity)
};

struct AbandonedCartRowEntity {
    std::optional<qint64> userId;
    std::optional<QString> customerName;
    std::optional<QString> phone;
    std::optional<QString> cartLastModified;
    std::optional<double> cartTotal;
    std::optional<double> itemCount;
    std::optional<QString> currency;
    std::optional<qint64> currentScriptId;
    std::optional<QString> currentScriptName;
    std::optional<qint64> sentCount;

    VELMORA_RECORD(AbandonedCartRowEntity)
};

struct AbandonedCartsResponseEntity {
    std::optional<qint64> totalCount;
    std::optional<QList<AbandonedCartRowEntity>> carts;

    VELMORA_RECORD(AbandonedCartsResponseEntity)
};

} // namespace velmora
