#include "models/store/messaging_plan_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(MessagingMonthlyTotalEntity,
    field("baseFee", &MessagingMonthlyTotalEntity::baseFee),
    field("additions", &MessagingMonthlyTotalEntity::additions),
    field("seatsInUse", &MessagingMonthlyTotalEntity::seatsInUse),
    field("total", &MessagingMonthlyTotalEntity::total),
    field("currencyId", &MessagingMonthlyTotalEntity::currencyId),
    field("currencyCode", &MessagingMonthlyTotalEntity::currencyCode),
    field("currencyDecimals", &MessagingMonthlyTotalEntity::currencyDecimals))

VELMORA_RECORD_IMPL(MessagingPlanCardEntity,
    field("planType", &MessagingPlanCardEntity::planType),
    field("nameEn", &MessagingPlanCardEntity::nameEn),
    field("nameAr", &MessagingPlanCardEntity::nameAr),
    field("colorHex", &MessagingPlanCardEntity::colorHex),
    field("level", &MessagingPlanCardEntity::level),
    field("isCurrent", &MessagingPlanCardEntity::isCurrent),
    field("hasBaseFee", &MessagingPlanCardEntity::hasBaseFee),
    field("baseFeeAmount", &MessagingPlanCardEntity::baseFeeAmount),
    field("currencyCode", &MessagingPlanCardEntity::currencyCode),
    field("currencyDecimals", &MessagingPlanCardEntity::currencyDecimals),
    field("isFallbackPrice", &MessagingPlanCardEntity::isFallbackPrice),
    field("allowedAdmins", &MessagingPlanCardEntity::allowedAdmins),
    field("extraUserAmount", &MessagingPlanCardEntity::extraUserAmount),
    field("tiers", &MessagingPlanCardEntity::tiers),
    field("features", &MessagingPlanCardEntity::features))

VELMORA_RECORD_IMPL(MessagingPlanFeatureEntity,
    field("displayOrder", &MessagingPlanFeatureEntity::displayOrder),
    field("textEn", &MessagingPlanFeatureEntity::textEn),
    field("textAr", &MessagingPlanFeatureEntity::textAr))

VELMORA_RECORD_IMPL(MessagingPlanTierEntity,
    field("minMsg", &MessagingPlanTierEntity::minMsg),
    field("maxMsg", &MessagingPlanTierEntity::maxMsg),
    field("markupPct", &MessagingPlanTierEntity::markupPct),
    field("markupFloorUsd", &MessagingPlanTierEntity::markupFloorUsd))

VELMORA_RECORD_IMPL(MessagingSubscriptionPageEntity,
    field("currentPlanType", &MessagingSubscriptionPageEntity::currentPlanType),
    field("isSubscription", &MessagingSubscriptionPageEntity::isSubscription),
    field("nextBillingAt", &MessagingSubscriptionPageEntity::nextBillingAt),
    field("isBlocked", &MessagingSubscriptionPageEntity::isBlocked),
    field("allowWalletAutoRenew", &MessagingSubscriptionPageEntity::allowWalletAutoRenew),
    field("monthlyMessageCount", &MessagingSubscriptionPageEntity::monthlyMessageCount),
    field("walletCurrencyCode", &MessagingSubscriptionPageEntity::walletCurrencyCode),
    field("walletBalance", &MessagingSubscriptionPageEntity::walletBalance),
    field("walletReservedBalance", &MessagingSubscriptionPageEntity::walletReservedBalance),
    field("monthlyTotal", &MessagingSubscriptionPageEntity::monthlyTotal),
    field("walletCoversRenewal", &MessagingSubscriptionPageEntity::walletCoversRenewal),
    field("missingDetails", &MessagingSubscriptionPageEntity::missingDetails),
    field("plans", &MessagingSubscriptionPageEntity::plans))

VELMORA_RECORD_IMPL(WhatsAppDowngradePreviewEntity,
    field("canDowngrade", &WhatsAppDowngradePreviewEntity::canDowngrade),
    field("reason", &WhatsAppDowngradePreviewEntity::reason),
    field("unusedAmount", &WhatsAppDowngradePreviewEntity::unusedAmount),
    field("penaltyPct", &WhatsAppDowngradePreviewEntity::penaltyPct),
    field("refundAmount", &WhatsAppDowngradePreviewEntity::refundAmount),
    field("currencyCode", &WhatsAppDowngradePreviewEntity::currencyCode),
    field("nextEligibleAt", &WhatsAppDowngradePreviewEntity::nextEligibleAt),
    field("isTrial", &WhatsAppDowngradePreviewEntity::isTrial),
    field("paidExtraSeats", &WhatsAppDowngradePreviewEntity::paidExtraSeats))

VELMORA_RECORD_IMPL(WhatsAppMyPlanEntity,
    field("planType", &WhatsAppMyPlanEntity::planType),
    field("isSubscription", &WhatsAppMyPlanEntity::isSubscription),
    field("nextBillingAt", &WhatsAppMyPlanEntity::nextBillingAt),
    field("isWhatsappBlocked", &WhatsAppMyPlanEntity::isWhatsappBlocked),
    field("allowWalletAutoRenew", &WhatsAppMyPlanEntity::allowWalletAutoRenew),
    field("monthlyMessageCount", &WhatsAppMyPlanEntity::monthlyMessageCount),
    field("subscriptionPriceInWalletCurrency", &WhatsAppMyPlanEntity::subscriptionPriceInWalletCurrency),
    field("walletCurrencyCode", &WhatsAppMyPlanEntity::walletCurrencyCode))

} // namespace velmora
