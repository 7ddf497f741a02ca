#pragma once

// The store's messaging plan: Pay As You Go (plan type 1) or a monthly subscription (plan type 2), the
// subscription page with its plan cards, the monthly bill and the preview of a switch back to Pay As You Go.
// Times stay the ISO-8601 texts the server sends; one without a zone is UTC.

#include "core/record.h"
#include "models/store/addition_records.h"

namespace velmora {

// The monthly bill of a messaging subscription.
struct MessagingMonthlyTotalEntity {
    std::optional<double> baseFee;
    std::optional<QList<AdditionLineEntity>> additions;
    std::optional<qint64> seatsInUse;
    std::optional<double> total;
    std::optional<qint64> currencyId;
    std::optional<QString> currencyCode;
    std::optional<qint64> currencyDecimals;
    VELMORA_RECORD(MessagingMonthlyTotalEntity)
};

// One message-volume tier of a plan's markup; "markupPct" is a fraction (0.15 is 15 %), "maxMsg" absent for
// the open-ended last tier.
struct MessagingPlanTierEntity {
    std::optional<qint64> minMsg;
    std::optional<qint64> maxMsg;
    std::optional<double> markupPct;
    std::optional<double> markupFloorUsd;
    VELMORA_RECORD(MessagingPlanTierEntity)
};

// One feature line of a plan card.
struct MessagingPlanFeatureEntity {
    std::optional<qint64> displayOrder;
    std::optional<QString> textEn;
    std::optional<QString> textAr;
    VELMORA_RECORD(MessagingPlanFeatureEntity)
};

// One messaging plan on offer.
struct MessagingPlanCardEntity {
    std::optional<qint64> planType;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<QString> colorHex;
    std::optional<qint64> level;
    std::optional<bool> isCurrent;
    std::optional<bool> hasBaseFee;
    std::optional<double> baseFeeAmount;
    std::optional<QString> currencyCode;
    std::optional<qint64> currencyDecimals;
    std::optional<bool> isFallbackPrice;
    std::optional<qint64> allowedAdmins;
    std::optional<double> extraUserAmount;
    std::optional<QList<MessagingPlanTierEntity>> tiers;
    std::optional<QList<MessagingPlanFeatureEntity>> features;
    VELMORA_RECORD(MessagingPlanCardEntity)
};

// Everything the messaging subscription page shows.
struct MessagingSubscriptionPageEntity {
    std::optional<qint64> currentPlanType;
    std::optional<bool> isSubscription;
    std::optional<QString> nextBillingAt;
    std::optional<bool> isBlocked;
    std::optional<bool> allowWalletAutoRenew;
    std::optional<qint64> monthlyMessageCount;
    std::optional<QString> walletCurrencyCode;
    std::optional<double> walletBalance;
    std::optional<double> walletReservedBalance;
    std::optional<MessagingMonthlyTotalEntity> monthlyTotal;
    std::optional<bool> walletCoversRenewal;
    std::optional<QStringList> missingDetails;
    std::optional<QList<MessagingPlanCardEntity>> plans;
    VELMORA_RECORD(MessagingSubscriptionPageEntity)
};

// What a switch from the subscription to Pay As You Go would do now.
struct WhatsAppDowngradePreviewEntity {
    std::optional<bool> canDowngrade;
    std::optional<QString> reason;
    std::optional<double> unusedAmount;
    std::optional<double> penaltyPct;
    std::optional<double> refundAmount;
    std::optional<QString> currencyCode;
    std::optional<QString> nextEligibleAt;
    std::optional<bool> isTrial;
    std::optional<qint64> paidExtraSeats;
    VELMORA_RECORD(WhatsAppDowngradePreviewEntity)
};

// The store's own messaging plan.
struct WhatsAppMyPlanEntity {
    std::optional<qint64> planType;
    std::optional<bool> isSubscription;
    std::optional<QString> nextBillingAt;
    std::optional<bool> isWhatsappBlocked;
    std::optional<bool> allowWalletAutoRenew;
    std::optional<qint64> monthlyMessageCount;
    std::optional<double> subscriptionPriceInWalletCurrency;
    std::optional<QString> walletCurrencyCode;
    VELMORA_RECORD(WhatsAppMyPlanEntity)
};

} // namespace velmora
