#include "models/messaging/ad_creator_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(AdsAssetEntity,
    field("id", &AdsAssetEntity::id),
    field("name", &AdsAssetEntity::name),
    field("currency", &AdsAssetEntity::currency),
    field("status", &AdsAssetEntity::status),
    field("timeZone", &AdsAssetEntity::timeZone),
    field("pictureUrl", &AdsAssetEntity::pictureUrl))

VELMORA_RECORD_IMPL(AdsConnectionEntity,
    field("connected", &AdsConnectionEntity::connected),
    field("adAccountId", &AdsConnectionEntity::adAccountId),
    field("adAccountName", &AdsConnectionEntity::adAccountName),
    field("currency", &AdsConnectionEntity::currency),
    field("adAccountStatus", &AdsConnectionEntity::adAccountStatus),
    field("pageId", &AdsConnectionEntity::pageId),
    field("pageName", &AdsConnectionEntity::pageName),
    field("adAccounts", &AdsConnectionEntity::adAccounts),
    field("pages", &AdsConnectionEntity::pages),
    field("connectedAt", &AdsConnectionEntity::connectedAt),
    field("lastError", &AdsConnectionEntity::lastError),
    field("needsReconnect", &AdsConnectionEntity::needsReconnect),
    field("reconnectReason", &AdsConnectionEntity::reconnectReason),
    field("reconnectAccount", &AdsConnectionEntity::reconnectAccount))

VELMORA_RECORD_IMPL(AdAccountCheckEntity,
    field("adAccountId", &AdAccountCheckEntity::adAccountId),
    field("currency", &AdAccountCheckEntity::currency),
    field("canPay", &AdAccountCheckEntity::canPay),
    field("payProblem", &AdAccountCheckEntity::payProblem),
    field("paymentMethod", &AdAccountCheckEntity::paymentMethod),
    field("billingUrl", &AdAccountCheckEntity::billingUrl),
    field("minDailyBudget", &AdAccountCheckEntity::minDailyBudget),
    field("historySpend", &AdAccountCheckEntity::historySpend),
    field("historyReach", &AdAccountCheckEntity::historyReach),
    field("historyChats", &AdAccountCheckEntity::historyChats),
    field("hasDataset", &AdAccountCheckEntity::hasDataset),
    field("purchasesReported7d", &AdAccountCheckEntity::purchasesReported7d),
    field("canAimAtBuyers", &AdAccountCheckEntity::canAimAtBuyers),
    field("aimAtBuyersMinPurchases", &AdAccountCheckEntity::aimAtBuyersMinPurchases))

VELMORA_RECORD_IMPL(AdAudienceEstimateEntity,
    field("lower", &AdAudienceEstimateEntity::lower),
    field("upper", &AdAudienceEstimateEntity::upper),
    field("ready", &AdAudienceEstimateEntity::ready))

VELMORA_RECORD_IMPL(AdLocationEntity,
    field("type", &AdLocationEntity::type),
    field("key", &AdLocationEntity::key),
    field("name", &AdLocationEntity::name),
    field("countryCode", &AdLocationEntity::countryCode),
    field("region", &AdLocationEntity::region),
    field("radiusKm", &AdLocationEntity::radiusKm))

VELMORA_RECORD_IMPL(AdOccasionEntity,
    field("key", &AdOccasionEntity::key),
    field("nameEn", &AdOccasionEntity::nameEn),
    field("nameAr", &AdOccasionEntity::nameAr),
    field("date", &AdOccasionEntity::date),
    field("daysLeft", &AdOccasionEntity::daysLeft))

VELMORA_RECORD_IMPL(AdPictureReadingEntity,
    field("text", &AdPictureReadingEntity::text),
    field("offer", &AdPictureReadingEntity::offer),
    field("shown", &AdPictureReadingEntity::shown),
    field("language", &AdPictureReadingEntity::language),
    field("notes", &AdPictureReadingEntity::notes))

VELMORA_RECORD_IMPL(AdCopyVersionEntity,
    field("language", &AdCopyVersionEntity::language),
    field("headline", &AdCopyVersionEntity::headline),
    field("primaryText", &AdCopyVersionEntity::primaryText),
    field("description", &AdCopyVersionEntity::description),
    field("greeting", &AdCopyVersionEntity::greeting),
    field("questions", &AdCopyVersionEntity::questions))

VELMORA_RECORD_IMPL(AdCardEntity,
    field("imageUrl", &AdCardEntity::imageUrl),
    field("headline", &AdCardEntity::headline),
    field("description", &AdCardEntity::description))

VELMORA_RECORD_IMPL(AdCarouselCopyEntity,
    field("language", &AdCarouselCopyEntity::language),
    field("primaryText", &AdCarouselCopyEntity::primaryText),
    field("greeting", &AdCarouselCopyEntity::greeting),
    field("questions", &AdCarouselCopyEntity::questions),
    field("cards", &AdCarouselCopyEntity::cards))

VELMORA_RECORD_IMPL(AdTextVersionEntity,
    field("primaryText", &AdTextVersionEntity::primaryText),
    field("headline", &AdTextVersionEntity::headline),
    field("description", &AdTextVersionEntity::description),
    field("adId", &AdTextVersionEntity::adId),
    field("creativeId", &AdTextVersionEntity::creativeId),
    field("spend", &AdTextVersionEntity::spend),
    field("conversations", &AdTextVersionEntity::conversations),
    field("costPerConversation", &AdTextVersionEntity::costPerConversation))

} // namespace velmora
