#include "api/channel_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {

VELMORA_REQUEST_IMPL(WebhookConfigRequest, (CallbackUrl, callbackUrl), (IsActive, isActive))

using net::MultipartForm;
using net::RequestType;

namespace {

Json oneKey(const char* key, Json value) {
    Json body = Json::object();
    body[key] = std::move(value);
    return body;
}

// The plan a purchase names: a plan other than the Subscription (plan type 2) goes as "planType".
void addPlanType(Query& query, std::optional<qint64> planType) {
    constexpr qint64 kSubscription = 2;
    if (planType && *planType != kSubscription) query.add(u"planType", *planType);
}
} // namespace

// ---- business numbers and Meta status ----

Reply<QList<MerchantWhatsappNumberEntity>> ChannelEndpoints::getWhatsAppNumbers() {
    return m_layer.send<QList<MerchantWhatsappNumberEntity>>(
        Call::get(u"/api/v1/Messaging/WhatsApp/GetWhatsAppNumbers"), envelope);
}

Reply<WhatsappMetaStatusEntity> ChannelEndpoints::getWhatsAppMetaStatus(bool refresh) {
    return m_layer.send<WhatsappMetaStatusEntity>(
        Call::get(u"/api/v1/Messaging/WhatsApp/GetWhatsAppMetaStatus", Query().add(u"refresh", refresh)),
        envelope);
}

Reply<bool> ChannelEndpoints::registerWhatsAppNumber(qint64 id) {
    return m_layer.send<bool>(
        Call::post(u"/api/v1/Messaging/WhatsApp/RegisterWhatsAppNumber", Query().add(u"id", id)), envelope);
}

Reply<bool> ChannelEndpoints::deregisterWhatsAppNumber(qint64 id) {
    return m_layer.send<bool>(
        Call::post(u"/api/v1/Messaging/WhatsApp/DeregisterWhatsAppNumber", Query().add(u"id", id)), envelope);
}

Reply<bool> ChannelEndpoints::setDefaultWhatsAppNumber(qint64 id) {
    return m_layer.send<bool>(
        Call::post(u"/api/v1/Messaging/WhatsApp/SetDefaultWhatsAppNumber", Query().add(u"id", id)), envelope);
}

Reply<bool> ChannelEndpoints::setWhatsAppNumberInbound(NumberInbound inbound) {
    return m_layer.send<bool>(Call::post(u"/api/v1/Messaging/WhatsApp/SetWhatsAppNumberInbound",
                                         Query().add(u"id", inbound.id).add(u"enabled", inbound.enabled)),
                              envelope);
}

Reply<bool> ChannelEndpoints::requestWhatsAppDisplayName(qint64 id, QString name) {
    Json body = Json::object(); // lower-case keys, unlike the other bodies here: the server's spelling
    body["id"] = id;
    body["name"] = name;
    return m_layer.send<bool>(
        Call::post(u"/api/v1/Messaging/WhatsApp/RequestWhatsAppDisplayName", std::move(body)), envelope);
}

Reply<bool> ChannelEndpoints::activateWhatsAppDisplayName(qint64 id) {
    return m_layer.send<bool>(
        Call::post(u"/api/v1/Messaging/WhatsApp/ActivateWhatsAppDisplayName", Query().add(u"id", id)),
        envelope);
}

// ---- business profile of a number ----

Reply<WhatsappBusinessProfileEntity>
ChannelEndpoints::getWhatsAppBusinessProfile(std::optional<qint64> numberId) {
    return m_layer.send<WhatsappBusinessProfileEntity>(
        Call::get(u"/api/v1/Messaging/WhatsApp/GetWhatsAppBusinessProfile",
                  Query().addIf(u"numberId", numberId)),
        silent);
}

Reply<bool> ChannelEndpoints::updateWhatsAppBusinessProfile(BusinessProfileRequest p) {
    Json body = Json::object();
    if (p.numberId) body["numberId"] = *p.numberId;
    body["about"] = orNull(p.about);
    body["address"] = orNull(p.address);
    body["description"] = orNull(p.description);
    body["email"] = orNull(p.email);
    body["websites"] = p.websites;
    if (p.vertical) body["vertical"] = *p.vertical;
    return m_layer.send<bool>(
        Call::post(u"/api/v1/Messaging/WhatsApp/UpdateWhatsAppBusinessProfile", std::move(body)), envelope);
}

Reply<bool> ChannelEndpoints::updateWhatsAppProfilePicture(QString fileName, QByteArray imageBytes,
                                                           std::optional<qint64> numberId) {
    MultipartForm form;
    form.addFile(QStringLiteral("file"), std::move(imageBytes), fileName);
    if (numberId) form.add(QStringLiteral("numberId"), QString::number(*numberId));
    return m_layer.send<bool>(
        Call::post(u"/api/v1/Messaging/WhatsApp/UpdateWhatsAppProfilePicture", std::move(form)), envelope);
}

// ---- marketing opt-out ----

Reply<MarketingOptoutSettingsEntity> ChannelEndpoints::getMarketingOptOutSettings() {
    return m_layer.send<MarketingOptoutSettingsEntity>(
        Call::get(u"/api/v1/Messaging/MarketingOptOut/GetSettings"), envelope);
}

Reply<MarketingOptoutSettingsEntity>
ChannelEndpoints::saveMarketingOptOutSettings(MarketingOptoutSettingsEntity settings) {
    // Word lists go as lists (empty when unset), confirmation texts as text or null.
    const auto words = [](const std::optional<QStringList>& list) {
        return Json(list.value_or(QStringList()));
    };
    Json body = Json::object();
    body["OptOutWordsAr"] = words(settings.optOutWordsAr);
    body["OptOutWordsEn"] = words(settings.optOutWordsEn);
    body["OptInWordsAr"] = words(settings.optInWordsAr);
    body["OptInWordsEn"] = words(settings.optInWordsEn);
    body["ConfirmOptOutAr"] = orNull(settings.confirmOptOutAr);
    body["ConfirmOptOutEn"] = orNull(settings.confirmOptOutEn);
    body["ConfirmOptInAr"] = orNull(settings.confirmOptInAr);
    body["ConfirmOptInEn"] = orNull(settings.confirmOptInEn);
    return m_layer.send<MarketingOptoutSettingsEntity>(
        Call::post(u"/api/v1/Messaging/MarketingOptOut/SaveSettings", std::move(body)), envelope);
}

Reply<MarketingOptoutSettingsEntity> ChannelEndpoints::resetMarketingOptOutSettings() {
    return m_layer.send<MarketingOptoutSettingsEntity>(
        Call::post(u"/api/v1/Messaging/MarketingOptOut/ResetSettings"), envelope);
}

Reply<OptedOutPageEntity> ChannelEndpoints::getOptedOutContacts(qint64 page, QString search) {
    Query query;
    query.add(u"page", page).add(u"pageSize", 50);
    const QString trimmed = search.trimmed();
    if (!trimmed.isEmpty()) query.add(u"search", trimmed);
    return m_layer.send<OptedOutPageEntity>(
        Call::get(u"/api/v1/Messaging/MarketingOptOut/GetOptedOut", query), silent);
}

Reply<bool> ChannelEndpoints::resubscribeContact(qint64 contactId) {
    return m_layer.send<bool>(
        Call::post(u"/api/v1/Messaging/MarketingOptOut/Resubscribe", oneKey("ContactId", contactId)),
        envelope);
}

// ---- public API keys and the status webhook ----

Reply<QList<WhatsappApiKeyEntity>> ChannelEndpoints::getWhatsAppApiKeys() {
    return m_layer.send<QList<WhatsappApiKeyEntity>>(
        Call::get(u"/api/v1/Messaging/MerchantApiKeys/ListApiKeys"), envelope);
}

Reply<WhatsappApiKeyCreatedEntity> ChannelEndpoints::createWhatsAppApiKey(QString name) {
    return m_layer.send<WhatsappApiKeyCreatedEntity>(
        Call::post(u"/api/v1/Messaging/MerchantApiKeys/CreateApiKey", oneKey("Name", name)), envelope);
}

Reply<bool> ChannelEndpoints::revokeWhatsAppApiKey(qint64 id) {
    return m_layer.send<bool>(Call::post(u"/api/v1/Messaging/MerchantApiKeys/RevokeApiKey", oneKey("Id", id)),
                              envelope);
}

Reply<WhatsAppWebhookConfigEntity> ChannelEndpoints::getWhatsAppWebhookConfig() {
    return m_layer.send<WhatsAppWebhookConfigEntity>(
        Call::get(u"/api/v1/Messaging/WhatsAppWebhook/GetConfig"), envelope);
}

Reply<WhatsAppWebhookConfigEntity> ChannelEndpoints::saveWhatsAppWebhookConfig(WebhookConfigRequest config) {
    return m_layer.send<WhatsAppWebhookConfigEntity>(
        Call::post(u"/api/v1/Messaging/WhatsAppWebhook/SaveConfig", config.toJson()), envelope);
}

Reply<WhatsAppWebhookConfigEntity> ChannelEndpoints::regenerateWhatsAppWebhookSecret() {
    return m_layer.send<WhatsAppWebhookConfigEntity>(
        Call::post(u"/api/v1/Messaging/WhatsAppWebhook/RegenerateSecret"), envelope);
}

// ---- website chat box settings ----

Reply<ChatBoxSettingsEntity> ChannelEndpoints::getChatBoxSettings() {
    return m_layer.send<ChatBoxSettingsEntity>(Call::get(u"/api/v1/Messaging/ChatBoxSettings/Get"), envelope);
}

Reply<ChatBoxSettingsEntity> ChannelEndpoints::saveChatBoxSettings(Json settings) {
    return m_layer.send<ChatBoxSettingsEntity>(
        Call::post(u"/api/v1/Messaging/ChatBoxSettings/Save", std::move(settings)), envelope);
}

Reply<QString> ChannelEndpoints::newChatBoxSecretKey() {
    return m_layer.send<QString>(Call::post(u"/api/v1/Messaging/ChatBoxSettings/NewSecretKey"), envelope);
}

// ---- messaging plan ----

Reply<WhatsAppMyPlanEntity> ChannelEndpoints::getMyWhatsAppPlan() {
    // Silent: it runs in the background (post-login load, plan badge).
    return m_layer.send<WhatsAppMyPlanEntity>(Call::get(u"/api/v1/Messaging/WhatsApp/GetMyWhatsAppPlan"),
                                              silent);
}

Reply<WhatsAppMyPlanEntity> ChannelEndpoints::confirmWhatsAppSubscription() {
    return m_layer.send<WhatsAppMyPlanEntity>(
        Call::post(u"/api/v1/Messaging/WhatsApp/ConfirmWhatsAppSubscription"), envelope);
}

Reply<MessagingSubscriptionPageEntity> ChannelEndpoints::getMessagingSubscriptionPage() {
    return m_layer.send<MessagingSubscriptionPageEntity>(
        Call::get(u"/api/v1/Messaging/WhatsApp/GetMessagingSubscriptionPage"), envelope);
}

Reply<MessagingSubscriptionPageEntity>
ChannelEndpoints::completeMessagingSubscriptionDetails(QString phoneNo) {
    return m_layer.send<MessagingSubscriptionPageEntity>(
        Call::post(u"/api/v1/Messaging/WhatsApp/CompleteMessagingSubscriptionDetails",
                   oneKey("phoneNo", phoneNo)),
        envelope);
}

Reply<WhatsAppMyPlanEntity> ChannelEndpoints::setWhatsAppWalletAutoRenew(bool enabled) {
    return m_layer.send<WhatsAppMyPlanEntity>(
        Call::post(u"/api/v1/Messaging/WhatsApp/SetWhatsAppWalletAutoRenew",
                   Query().add(u"enabled", enabled)),
        envelope);
}

Reply<WhatsAppMyPlanEntity> ChannelEndpoints::subscribeWhatsAppViaWallet(std::optional<qint64> planType) {
    Query query;
    addPlanType(query, planType);
    return m_layer.send<WhatsAppMyPlanEntity>(
        Call::post(u"/api/v1/Messaging/WhatsApp/SubscribeWhatsAppViaWallet", query), envelope);
}

Reply<QString> ChannelEndpoints::subscribeWhatsAppViaThawani(ThawaniSubscription subscription) {
    Query query;
    query.add(u"saveCard", subscription.saveCard);
    if (subscription.savedCardId.value_or(0) > 0) query.add(u"savedCardId", *subscription.savedCardId);
    addPlanType(query, subscription.planType);
    return m_layer.send<QString>(Call::post(u"/api/v1/Messaging/WhatsApp/SubscribeWhatsAppViaThawani", query),
                                 envelope);
}

Reply<WhatsAppDowngradePreviewEntity> ChannelEndpoints::getWhatsAppDowngradePreview() {
    return m_layer.send<WhatsAppDowngradePreviewEntity>(
        Call::get(u"/api/v1/Messaging/WhatsApp/GetWhatsAppDowngradePreview"), envelope);
}

Reply<WhatsAppMyPlanEntity> ChannelEndpoints::switchWhatsAppToPayAsYouGo() {
    return m_layer.send<WhatsAppMyPlanEntity>(
        Call::post(u"/api/v1/Messaging/WhatsApp/SwitchWhatsAppToPayAsYouGo"), envelope);
}

} // namespace velmora::api
