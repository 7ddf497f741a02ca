#include "models/messaging/messaging_settings_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(WhatsappApiKeyEntity, id, name, keyPrefix, scopes, isActive, createdAt, lastUsedAt,
                    revokedAt, expiresAt)

VELMORA_RECORD_IMPL(WhatsappApiKeyCreatedEntity, id, name, secret(apiKey), keyPrefix, scopes, createdAt)

VELMORA_RECORD_IMPL(WhatsAppWebhookConfigEntity, isConfigured, callbackUrl, secret(signingSecret), isActive,
                    lastDeliveryAt, lastDeliveryStatus)

VELMORA_RECORD_IMPL(MarketingOptoutSettingsEntity, optOutWordsAr, optOutWordsEn, optInWordsAr, optInWordsEn,
                    confirmOptOutAr, confirmOptOutEn, confirmOptInAr, confirmOptInEn, isDefault,
                    defaultConfirmOptOutAr, defaultConfirmOptOutEn, defaultConfirmOptInAr,
                    defaultConfirmOptInEn, buttonLabels, coreOptOutWords, coreOptInWords, optedOutCount,
                    businessName, maxWords, minOptOutWords, minOptInWords, maxWordLength, maxConfirmLength)

VELMORA_RECORD_IMPL(OptedOutContactEntity, contactId, conversationId, name, phone, since, source, word,
                    canResubscribe)

VELMORA_RECORD_IMPL(OptedOutPageEntity, total, items)

VELMORA_RECORD_IMPL(ChatBoxPhoneOptionEntity, id, displayPhoneNumber, isDefault)

VELMORA_RECORD_IMPL(ChatBoxSettingsEntity, featureEnabled, isEnabled, showOnStore, ecommerceActivated,
                    scriptLine, hasSecretKey, secretKeyLast4, secretKeyCreatedAt, prevSecretKeyExpiresAt,
                    allowedWebsites, allowTestHosts, askFor, askAfterMessages, confirmWithCode,
                    codePhoneNumberId, codeTemplateStatus, codeTemplateReason, phoneNumbers, nameMode,
                    aiAutoReplyOn, aiRepliesPerVisitorPerDay, color, position, greetingAr, greetingEn,
                    showWhatsAppButton)

VELMORA_RECORD_IMPL(ChatBoxVisitorInfoEntity, name, phone, phoneConfirmed, email, emailConfirmed, identified,
                    country, firstPageUrl, lastPageUrl, blocked, createdAt, lastSeenAt)

} // namespace velmora
