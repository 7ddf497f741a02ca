#include "models/messaging/inbox_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(InboxTagEntity, id, name, color, aiAutoApply, aiCanRemove, aiDescription,
                    aiSignalFirstConversation, aiSignalReturning, assignedByAi, assignCount)

VELMORA_RECORD_IMPL(ConversationSalesStageEntity, conversationId, stageId, name, color, isLost, byAi, setAt)

VELMORA_RECORD_IMPL(InboxConversationEntity, id, contactId, contactName, contactPhone, channel,
                    phoneNumberRowId, businessNumber, unreadCount, lastMessagePreview, lastMessageAt,
                    lastMessageDirection, customerWindowExpiresAt, windowOpen, status, marketingOptOut, tags,
                    adId, adName, salesStage)

VELMORA_RECORD_IMPL(InboxMessageAdEntity, adId, sourceId, sourceType, sourceUrl, name, headline, body,
                    mediaType, thumbnailUrl)

VELMORA_RECORD_IMPL(InboxMessageEntity, id, conversationId, direction, messageType, body, mediaUrl,
                    mediaMimeType, templateName, status, replyToMessageId, messageTimestamp, createdAt,
                    isDeleted, transcript, reaction, agentReaction, fileName, ad, notice)

VELMORA_RECORD_IMPL(InboxContactEntity, id, displayName, phoneNumber, marketingOptOut)

VELMORA_RECORD_IMPL(InboxSearchResultEntity, conversations, contacts)

VELMORA_RECORD_IMPL(ForwardResultItemEntity, conversationId, conversationName, sourceMessageId, messageId,
                    success, error, mediaUnavailable)

VELMORA_RECORD_IMPL(ForwardResultEntity, sent, failed, results)

} // namespace velmora
