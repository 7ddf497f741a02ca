#include "models/messaging/broadcast_records.h"

// The preview's country lines and the unused quote lines have one key table, so both always write
// the same JSON.
#define VELMORA_BROADCAST_COUNTRY_FIELDS(R) \
    field("countryCode", &R::countryCode), \
    field("recipientCount", &R::recipientCount), \
    field("metaPerMessage", &R::metaPerMessage), \
    field("walletPerMessage", &R::walletPerMessage), \
    field("totalPerMessage", &R::totalPerMessage)

namespace velmora {

VELMORA_RECORD_IMPL(BroadcastSummaryEntity,
    field("id", &BroadcastSummaryEntity::id),
    field("name", &BroadcastSummaryEntity::name),
    field("templateName", &BroadcastSummaryEntity::templateName),
    field("languageCode", &BroadcastSummaryEntity::languageCode),
    field("status", &BroadcastSummaryEntity::status),
    field("statusText", &BroadcastSummaryEntity::statusText),
    field("totalRecipients", &BroadcastSummaryEntity::totalRecipients),
    field("pendingCount", &BroadcastSummaryEntity::pendingCount),
    field("sentCount", &BroadcastSummaryEntity::sentCount),
    field("deliveredCount", &BroadcastSummaryEntity::deliveredCount),
    field("readCount", &BroadcastSummaryEntity::readCount),
    field("failedCount", &BroadcastSummaryEntity::failedCount),
    field("skippedCount", &BroadcastSummaryEntity::skippedCount),
    field("repliedCount", &BroadcastSummaryEntity::repliedCount),
    field("estimatedCostUsd", &BroadcastSummaryEntity::estimatedCostUsd),
    field("createdByUserId", &BroadcastSummaryEntity::createdByUserId),
    field("createdAt", &BroadcastSummaryEntity::createdAt),
    field("startedAt", &BroadcastSummaryEntity::startedAt),
    field("completedAt", &BroadcastSummaryEntity::completedAt),
    field("sourceJson", &BroadcastSummaryEntity::sourceJson))

VELMORA_RECORD_IMPL(BroadcastRecipientEntity,
    field("id", &BroadcastRecipientEntity::id),
    field("phoneNumber", &BroadcastRecipientEntity::phoneNumber),
    field("name", &BroadcastRecipientEntity::name),
    field("status", &BroadcastRecipientEntity::status),
    field("statusText", &BroadcastRecipientEntity::statusText),
    field("metaMessageId", &BroadcastRecipientEntity::metaMessageId),
    field("errorMessage", &BroadcastRecipientEntity::errorMessage),
    field("sentAt", &BroadcastRecipientEntity::sentAt),
    field("deliveredAt", &BroadcastRecipientEntity::deliveredAt),
    field("readAt", &BroadcastRecipientEntity::readAt),
    field("failedAt", &BroadcastRecipientEntity::failedAt),
    field("repliedAt", &BroadcastRecipientEntity::repliedAt))

VELMORA_RECORD_IMPL(BroadcastDetailEntity,
    field("broadcast", &BroadcastDetailEntity::broadcast),
    field("recipients", &BroadcastDetailEntity::recipients),
    field("page", &BroadcastDetailEntity::page),
    field("pageSize", &BroadcastDetailEntity::pageSize),
    field("matchingRecipients", &BroadcastDetailEntity::matchingRecipients))

VELMORA_RECORD_IMPL(BroadcastPreviewCountryEntity, VELMORA_BROADCAST_COUNTRY_FIELDS(BroadcastPreviewCountryEntity))

VELMORA_RECORD_IMPL(BroadcastPreviewEntity,
    field("resolvedCount", &BroadcastPreviewEntity::resolvedCount),
    field("optedOutCount", &BroadcastPreviewEntity::optedOutCount),
    field("blockedCount", &BroadcastPreviewEntity::blockedCount),
    field("invalidCount", &BroadcastPreviewEntity::invalidCount),
    field("duplicateCount", &BroadcastPreviewEntity::duplicateCount),
    field("currencyCode", &BroadcastPreviewEntity::currencyCode),
    field("walletPaysMetaPrice", &BroadcastPreviewEntity::walletPaysMetaPrice),
    field("metaPerMessage", &BroadcastPreviewEntity::metaPerMessage),
    field("metaTotal", &BroadcastPreviewEntity::metaTotal),
    field("walletPerMessage", &BroadcastPreviewEntity::walletPerMessage),
    field("walletTotal", &BroadcastPreviewEntity::walletTotal),
    field("totalPerMessage", &BroadcastPreviewEntity::totalPerMessage),
    field("totalCost", &BroadcastPreviewEntity::totalCost),
    field("estimateUnavailable", &BroadcastPreviewEntity::estimateUnavailable),
    field("estimateError", &BroadcastPreviewEntity::estimateError),
    field("usedFallbackRate", &BroadcastPreviewEntity::usedFallbackRate),
    field("availableBalance", &BroadcastPreviewEntity::availableBalance),
    field("canAfford", &BroadcastPreviewEntity::canAfford),
    field("shortfall", &BroadcastPreviewEntity::shortfall),
    field("byCountry", &BroadcastPreviewEntity::byCountry))

VELMORA_RECORD_IMPL(BroadcastQuoteCountryEntity, VELMORA_BROADCAST_COUNTRY_FIELDS(BroadcastQuoteCountryEntity))

VELMORA_RECORD_IMPL(BroadcastCreatedEntity,
    field("broadcastId", &BroadcastCreatedEntity::broadcastId))

} // namespace velmora
