#include "models/messaging/launched_ad_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(LaunchedAdEntity, id, name, status, draftStep, effectiveStatus, reviewFeedback, lastError,
                    placements, locations, ageMin, ageMax, gender, dailyBudget, budgetMode, totalBudget,
                    currency, days, primaryText, headline, description, greeting, prefilledMessage,
                    iceBreakers, imageUrl, imageTallUrl, imageWideUrl, aiEnabled, aiInstructions, pageId,
                    format, cards, cardsBestFirst, startedAt, endsAt, spend, impressions, reach, clicks,
                    conversations, costPerConversation, insightsAt, createdAt, updatedAt, adAccountId, adId,
                    adsManagerUrl, billingUrl, videoUrl, videoThumbUrl, goal, versions, mainVersion,
                    winningVersion, leads, sales, costPerSale, leadStageName, saleStageName)

VELMORA_RECORD_IMPL(WhatsappAdTagCountEntity, tagId, name, color, count, metaEventName)

VELMORA_RECORD_IMPL(WhatsappAdEntity, id, channel, sourceId, sourceType, sourceUrl, name, headline, body,
                    mediaType, thumbnailUrl, aiInstructions, aiUseAdText, firstSeenAt, lastSeenAt, chats,
                    newContacts, replied, tags, resultsSentToMeta, metaDetectedLeads, metaDetectedPurchases,
                    funnel)

VELMORA_RECORD_IMPL(MetaConversionEventEntity, id, conversationId, adId, contactName, contactPhone, eventName,
                    value, currency, status, lastError, source, eventTime, sentAt)

VELMORA_RECORD_IMPL(MetaReportingStatusEntity, datasetReady, datasetId, lastError, checkedAt, pending, sent,
                    failed, reportAutomaticEvents, autoLeads30d, autoPurchases30d, lastAutomaticEventAt,
                    canReport, needsReconnect)

} // namespace velmora
