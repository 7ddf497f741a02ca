#include "models/messaging/ad_creator_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(AdsAssetEntity, id, name, currency, status, timeZone, pictureUrl)

VELMORA_RECORD_IMPL(AdsConnectionEntity, connected, adAccountId, adAccountName, currency, adAccountStatus,
                    pageId, pageName, adAccounts, pages, connectedAt, lastError, needsReconnect,
                    reconnectReason, reconnectAccount)

VELMORA_RECORD_IMPL(AdAccountCheckEntity, adAccountId, currency, canPay, payProblem, paymentMethod,
                    billingUrl, minDailyBudget, historySpend, historyReach, historyChats, hasDataset,
                    purchasesReported7d, canAimAtBuyers, aimAtBuyersMinPurchases)

VELMORA_RECORD_IMPL(AdAudienceEstimateEntity, lower, upper, ready)

VELMORA_RECORD_IMPL(AdLocationEntity, type, key, name, countryCode, region, radiusKm)

VELMORA_RECORD_IMPL(AdOccasionEntity, key, nameEn, nameAr, date, daysLeft)

VELMORA_RECORD_IMPL(AdPictureReadingEntity, text, offer, shown, language, notes)

VELMORA_RECORD_IMPL(AdCopyVersionEntity, language, headline, primaryText, description, greeting, questions)

VELMORA_RECORD_IMPL(AdCardEntity, imageUrl, headline, description)

VELMORA_RECORD_IMPL(AdCarouselCopyEntity, language, primaryText, greeting, questions, cards)

VELMORA_RECORD_IMPL(AdTextVersionEntity, primaryText, headline, description, adId, creativeId, spend,
                    conversations, costPerConversation)

} // namespace velmora
