#pragma once

// The unified inbox: conversations, messages (also as hub event payloads), message ads, conversation tags,
// a conversation's sales stage, inbox search results and forward results.

#include "core/record.h"

namespace velmora {

// One conversation tag of the store, with the rule by which the AI assistant may apply it.
struct InboxTagEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> color;
    std::optional<bool> aiAutoApply;
    std::optional<bool> aiCanRemove;
    std::optional<QString> aiDescription;
    std::optional<bool> aiSignalFirstConversation;
    std::optional<bool> aiSignalReturning;
    std::optional<bool> assignedByAi;
    std::optional<qint64> assignCount;
    VELMORA_RECORD(InboxTagEntity)
};

// The sales stage in which one conversation stands; also the payload of "ConversationSalesStageChanged".
struct ConversationSalesStageEntity {
    std::optional<qint64> conversationId;
    std::optional<qint64> stageId;
    std::optional<QString> name;
    std::optional<QString> color;
    std::optional<bool> isLost;
    std::optional<bool> byAi;
    std::optional<QString> setAt;
    VELMORA_RECORD(ConversationSalesStageEntity)
};

// One conversation of the inbox; also the payload of the "ConversationUpserted" hub event.
struct InboxConversationEntity {
    std::optional<qint64> id;
    std::optional<qint64> contactId;
    std::optional<QString> contactName;
    std::optional<QString> contactPhone;
    std::optional<qint64> channel; // 1 WhatsApp, 2 chat box, 3 Messenger, 4 Instagram; absent counts as 1
    std::optional<qint64> phoneNumberRowId;
    std::optional<QString> businessNumber;
    std::optional<qint64> unreadCount;
    std::optional<QString> lastMessagePreview;
    std::optional<QString> lastMessageAt;
    std::optional<qint64> lastMessageDirection;
    std::optional<QString> customerWindowExpiresAt;
    std::optional<bool> windowOpen;
    std::optional<qint64> status;
    std::optional<bool> marketingOptOut;
    std::optional<QList<InboxTagEntity>> tags;
    std::optional<qint64> adId;
    std::optional<QString> adName;
    std::optional<ConversationSalesStageEntity> salesStage;
    VELMORA_RECORD(InboxConversationEntity)
};

// The click-to-chat ad that brought a contact into the conversation.
struct InboxMessageAdEntity {
    std::optional<qint64> adId;
    std::optional<QString> sourceId;
    std::optional<QString> sourceType;
    std::optional<QString> sourceUrl;
    std::optional<QString> name;
    std::optional<QString> headline;
    std::optional<QString> body;
    std::optional<QString> mediaType;
    std::optional<QString> thumbnailUrl;
    VELMORA_RECORD(InboxMessageAdEntity)
};

// One message of a conversation, in either direction; also the payload of "MessageAdded". A message
// the dashboard is still sending carries a negative temporary id (see inbox_message_rules.h).
struct InboxMessageEntity {
    std::optional<qint64> id; // negative while the dashboard is still sending it
    std::optional<qint64> conversationId;
    std::optional<qint64> direction;   // 0 incoming; anything else, absent included, outgoing
    std::optional<qint64> messageType; // see InboxMessageType
    std::optional<QString> body;
    std::optional<QString> mediaUrl;
    std::optional<QString> mediaMimeType;
    std::optional<QString> templateName;
    std::optional<qint64> status; // absent or 0 pending, 1 sent, 2 delivered, 3 read, 4 failed
    std::optional<qint64> replyToMessageId;
    std::optional<QString> messageTimestamp;
    std::optional<QString> createdAt;
    std::optional<bool> isDeleted;
    std::optional<QString> transcript;
    std::optional<QString> reaction;
    std::optional<QString> agentReaction;
    std::optional<QString> fileName;
    std::optional<InboxMessageAdEntity> ad;
    std::optional<QString> notice; // of type 9: "edited", "deleted", "contact", "history_media"
    VELMORA_RECORD(InboxMessageEntity)
};

// A contact found by the inbox search, with or without a conversation.
struct InboxContactEntity {
    std::optional<qint64> id;
    std::optional<QString> displayName;
    std::optional<QString> phoneNumber;
    std::optional<bool> marketingOptOut;
    VELMORA_RECORD(InboxContactEntity)
};

// The answer to an inbox search.
struct InboxSearchResultEntity {
    std::optional<QList<InboxConversationEntity>> conversations;
    std::optional<QList<InboxContactEntity>> contacts;
    VELMORA_RECORD(InboxSearchResultEntity)
};

// What became of one message forwarded to one conversation.
struct ForwardResultItemEntity {
    std::optional<qint64> conversationId;
    std::optional<QString> conversationName;
    std::optional<qint64> sourceMessageId;
    std::optional<qint64> messageId;
    std::optional<bool> success;
    std::optional<QString> error;
    std::optional<bool> mediaUnavailable;
    VELMORA_RECORD(ForwardResultItemEntity)
};

// The result of forwarding messages to other conversations.
struct ForwardResultEntity {
    std::optional<qint64> sent;
    std::optional<qint64> failed;
    std::optional<QList<ForwardResultItemEntity>> results;
    VELMORA_RECORD(ForwardResultEntity)
};

} // namespace velmora
