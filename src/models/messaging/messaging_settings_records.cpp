#include "models/messaging/messaging_settings_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(WhatsappApiKeyEntity,
    field("id", &WhatsappApiKeyEntity::id),
    field("name", &WhatsappApiKeyEntity::name),
    field("keyPrefix", &WhatsappApiKeyEntity::keyPrefix),
    field("scopes", &WhatsappApiKeyEntity::scopes),
    field("isActive", &WhatsappApiKeyEntity::isActive),
    field("createdAt", &WhatsappApiKeyEntity::createdAt),
    field("lastUsedAt", &WhatsappApiKeyEntity::lastUsedAt),
    field("revokedAt", &WhatsappApiKeyEntity::revokedAt),
    field("expiresAt", &WhatsappApiKeyEntity::expiresAt))

VELMORA_RECORD_IMPL(WhatsappApiKeyCreatedEntity,
    field("id", &WhatsappApiKeyCreatedEntity::id),
    field("name", &WhatsappApiKeyCreatedEntity::name),
    secretField("apiKey", &WhatsappApiKeyCreatedEntity::apiKey),
    field("keyPrefix", &WhatsappApiKeyCreatedEntity::keyPrefix),
    field("scopes", &WhatsappApiKeyCreatedEntity::scopes),
    field("createdAt", &WhatsappApiKeyCreatedEntity::createdAt))

VELMORA_RECORD_IMPL(WhatsAppWebhookConfigEntity,
    field("isConfigured", &WhatsAppWebhookConfigEntity::isConfigured),
    field("callbackUrl", &WhatsAppWebhookConfigEntity::callbackUrl),
    secretField("signingSecret", &WhatsAppWebhookConfigEntity::signingSecret),
    field("isActive", &WhatsAppWebhookConfigEntity::isActive),
    field("lastDeliveryAt", &WhatsAppWebhookConfigEntity::lastDeliveryAt),
    field("lastDeliveryStatus", &WhatsAppWebhookConfigEntity::lastDeliveryStatus))

VELMORA_RECORD_IMPL(MarketingOptoutSettingsEntity,
    field("optOutWordsAr", &MarketingOptoutSettingsEntity::optOutWordsAr),
    field("optOutWordsEn", &MarketingOptoutSettingsEntity::optOutWordsEn),
    field("optInWordsAr", &MarketingOptoutSettingsEntity::optInWordsAr),
    field("optInWordsEn", &MarketingOptoutSettingsEntity::optInWordsEn),
    field("confirmOptOutAr", &MarketingOptoutSettingsEntity::confirmOptOutAr),
    field("confirmOptOutEn", &MarketingOptoutSettingsEntity::confirmOptOutEn),
    field("confirmOptInAr", &MarketingOptoutSettingsEntity::confirmOptInAr),
    field("confirmOptInEn", &MarketingOptoutSettingsEntity::confirmOptInEn),
    field("isDefault", &MarketingOptoutSettingsEntity::isDefault),
    field("defaultConfirmOptOutAr", &MarketingOptoutSettingsEntity::defaultConfirmOptOutAr),
    field("defaultConfirmOptOutEn", &MarketingOptoutSettingsEntity::defaultConfirmOptOutEn),
    field("defaultConfirmOptInAr", &MarketingOptoutSettingsEntity::defaultConfirmOptInAr),
    field("defaultConfirmOptInEn", &MarketingOptoutSettingsEntity::defaultConfirmOptInEn),
    field("buttonLabels", &MarketingOptoutSettingsEntity::buttonLabels),
    field("coreOptOutWords", &MarketingOptoutSettingsEntity::coreOptOutWords),
    field("coreOptInWords", &MarketingOptoutSettingsEntity::coreOptInWords),
    field("optedOutCount", &MarketingOptoutSettingsEntity::optedOutCount),
    field("businessName", &MarketingOptoutSettingsEntity::businessName),
    field("maxWords", &MarketingOptoutSettingsEntity::maxWords),
    field("minOptOutWords", &MarketingOptoutSettingsEntity::minOptOutWords),
    field("minOptInWords", &MarketingOptoutSettingsEntity::minOptInWords),
    field("maxWordLength", &MarketingOptoutSettingsEntity::maxWordLength),
    field("maxConfirmLength", &MarketingOptoutSettingsEntity::maxConfirmLength))

VELMORA_RECORD_IMPL(OptedOutContactEntity,
    field("contactId", &OptedOutContactEntity::contactId),
    field("conversationId", &OptedOutContactEntity::conversationId),
    field("name", &OptedOutContactEntity::name),
    field("phone", &OptedOutContactEntity::phone),
    field("since", &OptedOutContactEntity::since),
    field("source", &OptedOutContactEntity::source),
    field("word", &OptedOutContactEntity::word),
    field("canResubscribe", &OptedOutContactEntity::canResubscribe))

VELMORA_RECORD_IMPL(OptedOutPageEntity,
    field("total", &OptedOutPageEntity::total),
    field("items", &OptedOutPageEntity::items))

VELMORA_RECORD_IMPL(ChatBoxPhoneOptionEntity,
    field("id", &ChatBoxPhoneOptionEntity::id),
    field("displayPhoneNumber", &ChatBoxPhoneOptionEntity::displayPhoneNumber),
    field("isDefault", &ChatBoxPhoneOptionEntity::isDefault))

VELMORA_RECORD_IMPL(ChatBoxSettingsEntity,
    field("featureEnabled", &ChatBoxSettingsEntity::featureEnabled),
    field("isEnabled", &ChatBoxSettingsEntity::isEnabled),
    field("showOnStore", &ChatBoxSettingsEntity::showOnStore),
    field("ecommerceActivated", &ChatBoxSettingsEntity::ecommerceActivated),
    field("scriptLine", &ChatBoxSettingsEntity::scriptLine),
    field("hasSecretKey", &ChatBoxSettingsEntity::hasSecretKey),
    field("secretKeyLast4", &ChatBoxSettingsEntity::secretKeyLast4),
    field("secretKeyCreatedAt", &ChatBoxSettingsEntity::secretKeyCreatedAt),
    field("prevSecretKeyExpiresAt", &ChatBoxSettingsEntity::prevSecretKeyExpiresAt),
    field("allowedWebsites", &ChatBoxSettingsEntity::allowedWebsites),
    field("allowTestHosts", &ChatBoxSettingsEntity::allowTestHosts),
    field("askFor", &ChatBoxSettingsEntity::askFor),
    field("askAfterMessages", &ChatBoxSettingsEntity::askAfterMessages),
    field("confirmWithCode", &ChatBoxSettingsEntity::confirmWithCode),
    field("codePhoneNumberId", &ChatBoxSettingsEntity::codePhoneNumberId),
    field("codeTemplateStatus", &ChatBoxSettingsEntity::codeTemplateStatus),
    field("codeTemplateReason", &ChatBoxSettingsEntity::codeTemplateReason),
    field("phoneNumbers", &ChatBoxSettingsEntity::phoneNumbers),
    field("nameMode", &ChatBoxSettingsEntity::nameMode),
    field("aiAutoReplyOn", &ChatBoxSettingsEntity::aiAutoReplyOn),
    field("aiRepliesPerVisitorPerDay", &ChatBoxSettingsEntity::aiRepliesPerVisitorPerDay),
    field("color", &ChatBoxSettingsEntity::color),
    field("position", &ChatBoxSettingsEntity::position),
    field("greetingAr", &ChatBoxSettingsEntity::greetingAr),
    field("greetingEn", &ChatBoxSettingsEntity::greetingEn),
    field("showWhatsAppButton", &ChatBoxSettingsEntity::showWhatsAppButton))

VELMORA_RECORD_IMPL(ChatBoxVisitorInfoEntity,
    field("name", &ChatBoxVisitorInfoEntity::name),
    field("phone", &ChatBoxVisitorInfoEntity::phone),
    field("phoneConfirmed", &ChatBoxVisitorInfoEntity::phoneConfirmed),
    field("email", &ChatBoxVisitorInfoEntity::email),
    field("emailConfirmed", &ChatBoxVisitorInfoEntity::emailConfirmed),
    field("identified", &ChatBoxVisitorInfoEntity::identified),
    field("country", &ChatBoxVisitorInfoEntity::country),
    field("firstPageUrl", &ChatBoxVisitorInfoEntity::firstPageUrl),
    field("lastPageUrl", &ChatBoxVisitorInfoEntity::lastPageUrl),
    field("blocked", &ChatBoxVisitorInfoEntity::blocked),
    field("createdAt", &ChatBoxVisitorInfoEntity::createdAt),
    field("lastSeenAt", &ChatBoxVisitorInfoEntity::lastSeenAt))

} // namespace velmora
