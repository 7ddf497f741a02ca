#include "models/messaging/broadcast_records.h"

#include "core/record_table.h"

// The preview's country lines and the unused quote lines have one key table, so both always write
// the same JSON.
#define VELMORA_BROADCAST_COUNTRY_FIELDS                                                                     \
    countryCode, recipientCount, metaPerMessage, walletPerMessage, totalPerMessage

namespace velmora {

VELMORA_RECORD_IMPL(BroadcastSummaryEntity, id, name, templateName, languageCode, status, statusText,
                    totalRecipients, pendingCount, sentCount, deliveredCount, readCount, failedCount,
                    skippedCount, repliedCount, estimatedCostUsd, createdByUserId, createdAt, startedAt,
                    completedAt, sourceJson)

VELMORA_RECORD_IMPL(BroadcastRecipientEntity, id, phoneNumber, name, status, statusText, metaMessageId,
                    errorMessage, sentAt, deliveredAt, readAt, failedAt, repliedAt)

VELMORA_RECORD_IMPL(BroadcastDetailEntity, broadcast, recipients, page, pageSize, matchingRecipients)

VELMORA_RECORD_IMPL(BroadcastPreviewCountryEntity, VELMORA_BROADCAST_COUNTRY_FIELDS)

VELMORA_RECORD_IMPL(BroadcastPreviewEntity, resolvedCount, optedOutCount, blockedCount, invalidCount,
                    duplicateCount, currencyCode, walletPaysMetaPrice, metaPerMessage, metaTotal,
                    walletPerMessage, walletTotal, totalPerMessage, totalCost, estimateUnavailable,
                    estimateError, usedFallbackRate, availableBalance, canAfford, shortfall, byCountry)

VELMORA_RECORD_IMPL(BroadcastQuoteCountryEntity, VELMORA_BROADCAST_COUNTRY_FIELDS)

VELMORA_RECORD_IMPL(BroadcastCreatedEntity, broadcastId)

} // namespace velmora
