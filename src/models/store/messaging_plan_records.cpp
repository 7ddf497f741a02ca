#include "models/store/messaging_plan_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(MessagingMonthlyTotalEntity, baseFee, additions, seatsInUse, total, currencyId,
                    currencyCode, currencyDecimals)

VELMORA_RECORD_IMPL(MessagingPlanCardEntity, planType, nameEn, nameAr, colorHex, level, isCurrent, hasBaseFee,
                    baseFeeAmount, currencyCode, currencyDecimals, isFallbackPrice, allowedAdmins,
                    extraUserAmount, tiers, features)

VELMORA_RECORD_IMPL(MessagingPlanFeatureEntity, displayOrder, textEn, textAr)

VELMORA_RECORD_IMPL(MessagingPlanTierEntity, minMsg, maxMsg, markupPct, markupFloorUsd)

VELMORA_RECORD_IMPL(MessagingSubscriptionPageEntity, currentPlanType, isSubscription, nextBillingAt,
                    isBlocked, allowWalletAutoRenew, monthlyMessageCount, walletCurrencyCode, walletBalance,
                    walletReservedBalance, monthlyTotal, walletCoversRenewal, missingDetails, plans)

VELMORA_RECORD_IMPL(WhatsAppDowngradePreviewEntity, canDowngrade, reason, unusedAmount, penaltyPct,
                    refundAmount, currencyCode, nextEligibleAt, isTrial, paidExtraSeats)

VELMORA_RECORD_IMPL(WhatsAppMyPlanEntity, planType, isSubscription, nextBillingAt, isWhatsappBlocked,
                    allowWalletAutoRenew, monthlyMessageCount, subscriptionPriceInWalletCurrency,
                    walletCurrencyCode)

} // namespace velmora
