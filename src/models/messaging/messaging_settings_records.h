#pragma once

// Messaging settings: public API keys, the status webhook, the marketing opt-out words with the
// opted-out contacts, and the website chat box with the visitor behind a chat box conversation.

#include "core/record.h"

namespace velmora {

// One key of the store's public messaging API. It never holds the key itself.
struct WhatsappApiKeyEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> keyPrefix;
    std::optional<QString> scopes;
    std::optional<bool> isActive;
    std::optional<QString> createdAt;
    std::optional<QString> lastUsedAt;
    std::optional<QString> revokedAt;
    std::optional<QString> expiresAt;
    VELMORA_RECORD(WhatsappApiKeyEntity)
};

// The answer to creating an API key: the only time the whole key comes from the server.
struct WhatsappApiKeyCreatedEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> apiKey; // the whole new key: masked in toString
    std::optional<QString> keyPrefix;
    std::optional<QString> scopes;
    std::optional<QString> createdAt;
    VELMORA_RECORD(WhatsappApiKeyCreatedEntity)
};

// The store's status webhook, to which the server posts a signed event on every status change.
struct WhatsAppWebhookConfigEntity {
    std::optional<bool> isConfigured;
    std::optional<QString> callbackUrl;
    std::optional<QString> signingSecret; // masked in toString
    std::optional<bool> isActive;
    std::optional<QString> lastDeliveryAt;
    std::optional<QString> lastDeliveryStatus;
    VELMORA_RECORD(WhatsAppWebhookConfigEntity)
};

// The words that stop and restart promotional messages and the confirmations that answer them.
// Absent limits stay null; the opt-out screen has its own fallbacks.
struct MarketingOptoutSettingsEntity {
    std::optional<QStringList> optOutWordsAr;
    std::optional<QStringList> optOutWordsEn;
    std::optional<QStringList> optInWordsAr;
    std::optional<QStringList> optInWordsEn;
    std::optional<QString> confirmOptOutAr;
    std::optional<QString> confirmOptOutEn;
    std::optional<QString> confirmOptInAr;
    std::optional<QString> confirmOptInEn;
    std::optional<bool> isDefault;
    std::optional<QString> defaultConfirmOptOutAr;
    std::optional<QString> defaultConfirmOptOutEn;
    std::optional<QString> defaultConfirmOptInAr;
    std::optional<QString> defaultConfirmOptInEn;
    std::optional<QStringList> buttonLabels;
    std::optional<QStringList> coreOptOutWords;
    std::optional<QStringList> coreOptInWords;
    std::optional<qint64> optedOutCount;
    std::optional<QString> businessName;
    std::optional<qint64> maxWords;
    std::optional<qint64> minOptOutWords;
    std::optional<qint64> minOptInWords;
    std::optional<qint64> maxWordLength;
    std::optional<qint64> maxConfirmLength;
    VELMORA_RECORD(MarketingOptoutSettingsEntity)
};

// One contact who opted out of promotions.
struct OptedOutContactEntity {
    std::optional<qint64> contactId;
    std::optional<qint64> conversationId;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> since;
    std::optional<QString> source; // "keyword", "button", "whatsapp" or "staff"
    std::optional<QString> word;
    std::optional<bool> canResubscribe;
    VELMORA_RECORD(OptedOutContactEntity)
};

// One page of the contacts who opted out of promotions.
struct OptedOutPageEntity {
    std::optional<qint64> total;
    std::optional<QList<OptedOutContactEntity>> items;
    VELMORA_RECORD(OptedOutPageEntity)
};

// A WhatsApp number of the store from which chat box codes can be sent.
struct ChatBoxPhoneOptionEntity {
    std::optional<qint64> id;
    std::optional<QString> displayPhoneNumber;
    std::optional<bool> isDefault;
    VELMORA_RECORD(ChatBoxPhoneOptionEntity)
};

// The settings of the website chat box.
struct ChatBoxSettingsEntity {
    std::optional<bool> featureEnabled;
    std::optional<bool> isEnabled;
    std::optional<bool> showOnStore;
    std::optional<bool> ecommerceActivated;
    std::optional<QString> scriptLine;
    std::optional<bool> hasSecretKey;
    std::optional<QString> secretKeyLast4;
    std::optional<QString> secretKeyCreatedAt;
    std::optional<QString> prevSecretKeyExpiresAt;
    std::optional<QStringList> allowedWebsites;
    std::optional<bool> allowTestHosts;
    std::optional<qint64> askFor; // 0 nothing, 1 phone, 2 e-mail, 3 phone or e-mail
    std::optional<qint64> askAfterMessages;
    std::optional<bool> confirmWithCode;
    std::optional<qint64> codePhoneNumberId;
    std::optional<QString> codeTemplateStatus;
    std::optional<QString> codeTemplateReason;
    std::optional<QList<ChatBoxPhoneOptionEntity>> phoneNumbers;
    std::optional<qint64> nameMode; // 0 not asked, 1 optional, 2 required
    std::optional<bool> aiAutoReplyOn;
    std::optional<qint64> aiRepliesPerVisitorPerDay;
    std::optional<QString> color;
    std::optional<qint64> position; // 0 bottom right, 1 bottom left
    std::optional<QString> greetingAr;
    std::optional<QString> greetingEn;
    std::optional<bool> showWhatsAppButton;
    VELMORA_RECORD(ChatBoxSettingsEntity)
};

// What is known of the website visitor behind a chat box conversation.
struct ChatBoxVisitorInfoEntity {
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<bool> phoneConfirmed;
    std::optional<QString> email;
    std::optional<bool> emailConfirmed;
    std::optional<bool> identified;
    std::optional<QString> country;
    std::optional<QString> firstPageUrl;
    std::optional<QString> lastPageUrl;
    std::optional<bool> blocked;
    std::optional<QString> createdAt;
    std::optional<QString> lastSeenAt;
    VELMORA_RECORD(ChatBoxVisitorInfoEntity)
};

} // namespace velmora
