#include "models/messaging/inbox_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(InboxTagEntity,
    field("id", &InboxTagEntity::id),
    field("name", &InboxTagEntity::name),
    field("color", &InboxTagEntity::color),
    field("aiAutoApply", &InboxTagEntity::aiAutoApply),
    field("aiCanRemove", &InboxTagEntity::aiCanRemove),
    field("aiDescription", &InboxTagEntity::aiDescription),
    field("aiSignalFirstConversation", &InboxTagEntity::aiSignalFirstConversation),
    field("aiSignalReturning", &InboxTagEntity::aiSignalReturning),
    field("assignedByAi", &InboxTagEntity::assignedByAi),
    field("assignCount", &InboxTagEntity::assignCount))

VELMORA_RECORD_IMPL(ConversationSalesStageEntity,
    field("conversationId", &ConversationSalesStageEntity::conversationId),
    field("stageId", &ConversationSalesStageEntity::stageId),
    field("name", &ConversationSalesStageEntity::name),
    field("color", &ConversationSalesStageEntity::color),
    field("isLost", &ConversationSalesStageEntity::isLost),
    field("byAi", &ConversationSalesStageEntity::byAi),
    field("setAt", &ConversationSalesStageEntity::setAt))

VELMORA_RECORD_IMPL(InboxConversationEntity,
    field("id", &InboxConversationEntity::id),
    field("contactId", &InboxConversationEntity::contactId),
    field("contactName", &InboxConversationEntity::contactName),
    field("contactPhone", &InboxConversationEntity::contactPhone),
    field("channel", &InboxConversationEntity::channel),
    field("phoneNumberRowId", &InboxConversationEntity::phoneNumberRowId),
    field("businessNumber", &InboxConversationEntity::businessNumber),
    field("unreadCount", &InboxConversationEntity::unreadCount),
    field("lastMessagePreview", &InboxConversationEntity::lastMessagePreview),
    field("lastMessageAt", &InboxConversationEntity::lastMessageAt),
    field("lastMessageDirection", &InboxConversationEntity::lastMessageDirection),
    field("customerWindowExpiresAt", &InboxConversationEntity::customerWindowExpiresAt),
    field("windowOpen", &InboxConversationEntity::windowOpen),
    field("status", &InboxConversationEntity::status),
    field("marketingOptOut", &InboxConversationEntity::marketingOptOut),
    field("tags", &InboxConversationEntity::tags),
    field("adId", &InboxConversationEntity::adId),
    field("adName", &InboxConversationEntity::adName),
    field("salesStage", &InboxConversationEntity::salesStage))

VELMORA_RECORD_IMPL(InboxMessageAdEntity,
    field("adId", &InboxMessageAdEntity::adId),
    field("sourceId", &InboxMessageAdEntity::sourceId),
    field("sourceType", &InboxMessageAdEntity::sourceType),
    field("sourceUrl", &InboxMessageAdEntity::sourceUrl),
    field("name", &InboxMessageAdEntity::name),
    field("headline", &InboxMessageAdEntity::headline),
    field("body", &InboxMessageAdEntity::body),
    field("mediaType", &InboxMessageAdEntity::mediaType),
    field("thumbnailUrl", &InboxMessageAdEntity::thumbnailUrl))

VELMORA_RECORD_IMPL(InboxMessageEntity,
    field("id", &InboxMessageEntity::id),
    field("conversationId", &InboxMessageEntity::conversationId),
    field("direction", &InboxMessageEntity::direction),
    field("messageType", &InboxMessageEntity::messageType),
    field("body", &InboxMessageEntity::body),
    field("mediaUrl", &InboxMessageEntity::mediaUrl),
    field("mediaMimeType", &InboxMessageEntity::mediaMimeType),
    field("templateName", &InboxMessageEntity::templateName),
    field("status", &InboxMessageEntity::status),
    field("replyToMessageId", &InboxMessageEntity::replyToMessageId),
    field("messageTimestamp", &InboxMessageEntity::messageTimestamp),
    field("createdAt", &InboxMessageEntity::createdAt),
    field("isDeleted", &InboxMessageEntity::isDeleted),
    field("transcript", &InboxMessageEntity::transcript),
    field("reaction", &InboxMessageEntity::reaction),
    field("agentReaction", &InboxMessageEntity::agentReaction),
    field("fileName", &InboxMessageEntity::fileName),
    field("ad", &InboxMessageEntity::ad),
    field("notice", &InboxMessageEntity::notice))

VELMORA_RECORD_IMPL(InboxContactEntity,
    field("id", &InboxContactEntity::id),
    field("displayName", &InboxContactEntity::displayName),
    field("phoneNumber", &InboxContactEntity::phoneNumber),
    field("marketingOptOut", &InboxContactEntity::marketingOptOut))

VELMORA_RECORD_IMPL(InboxSearchResultEntity,
    field("conversations", &InboxSearchResultEntity::conversations),
    field("contacts", &InboxSearchResultEntity::contacts))

VELMORA_RECORD_IMPL(ForwardResultItemEntity,
    field("conversationId", &ForwardResultItemEntity::conversationId),
    field("conversationName", &ForwardResultItemEntity::conversationName),
    field("sourceMessageId", &ForwardResultItemEntity::sourceMessageId),
    field("messageId", &ForwardResultItemEntity::messageId),
    field("success", &ForwardResultItemEntity::success),
    field("error", &ForwardResultItemEntity::error),
    field("mediaUnavailable", &ForwardResultItemEntity::mediaUnavailable))

VELMORA_RECORD_IMPL(ForwardResultEntity,
    field("sent", &ForwardResultEntity::sent),
    field("failed", &ForwardResultEntity::failed),
    field("results", &ForwardResultEntity::results))

} // namespace velmora
