#include "api/channel_endpoints.h"

#include "api/messaging_calls.h"

namespace velmora::api {

using calls::envelope;
using calls::orNull;
using net::MultipartForm;
using net::RequestType;

namespace {
QString whatsApp(const char* rest) { return QStringLiteral("/api/v1/Messaging/WhatsApp/") + QLatin1String(rest); }
QString optOut(const char* rest) { return QStringLiteral("/api/v1/Messaging/MarketingOptOut/") + QLatin1String(rest); }
QString num(qint64 value) { return QString::number(value); }

Json oneKey(const char* key, Json value) {
    Json body = Json::object();
    body[key] = std::move(value);
    return body;
}
} // namespace

// ---- business numbers and Meta status ----

QCoro::Task<APIResponse<IsSuccessEntity<QList<MerchantWhatsappNumberEntity>>>> ChannelEndpoints::getWhatsAppNumbers() {
    co_return co_await envelope<QList<MerchantWhatsappNumberEntity>>(RequestType::GET, whatsApp("GetWhatsAppNumbers"));
}

QCoro::Task<APIResponse<IsSuccessEntity<WhatsappMetaStatusEntity>>> ChannelEndpoints::getWhatsAppMetaStatus(bool refresh) {
    co_return co_await envelope<WhatsappMetaStatusEntity>(RequestType::GET,
                                                          whatsApp("GetWhatsAppMetaStatus?refresh=") + calls::boolText(refresh));
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> ChannelEndpoints::registerWhatsAppNumber(qint64 id) {
    co_return co_await envelope<bool>(RequestType::POST, whatsApp("RegisterWhatsAppNumber?id=") + num(id));
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> ChannelEndpoints::deregisterWhatsAppNumber(qint64 id) {
    co_return co_await envelope<bool>(RequestType::POST, whatsApp("DeregisterWhatsAppNumber?id=") + num(id));
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> ChannelEndpoints::setDefaultWhatsAppNumber(qint64 id) {
    co_return co_await envelope<bool>(RequestType::POST, whatsApp("SetDefaultWhatsAppNumber?id=") + num(id));
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> ChannelEndpoints::setWhatsAppNumberInbound(bool enabled, qint64 id) {
    co_return co_await envelope<bool>(RequestType::POST, whatsApp("SetWhatsAppNumberInbound?id=") + num(id) + QStringLiteral("&enabled=") +
                                                             calls::boolText(enabled));
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> ChannelEndpoints::requestWhatsAppDisplayName(qint64 id, QString name) {
    Json body = Json::object(); // lower-case keys, unlike the other bodies here: the server's spelling
    body["id"] = id;
    body["name"] = name;
    co_return co_await envelope<bool>(RequestType::POST, whatsApp("RequestWhatsAppDisplayName"), std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> ChannelEndpoints::activateWhatsAppDisplayName(qint64 id) {
    co_return co_await envelope<bool>(RequestType::POST, whatsApp("ActivateWhatsAppDisplayName?id=") + num(id));
}

// ---- business profile of a number ----

QCoro::Task<APIResponse<IsSuccessEntity<WhatsappBusinessProfileEntity>>> ChannelEndpoints::getWhatsAppBusinessProfile(
    std::optional<qint64> numberId) {
    QString path = whatsApp("GetWhatsAppBusinessProfile");
    if (numberId) path += QStringLiteral("?numberId=") + num(*numberId);
    co_return co_await envelope<WhatsappBusinessProfileEntity>(RequestType::GET, path, {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> ChannelEndpoints::updateWhatsAppBusinessProfile(
    std::optional<QString> about, std::optional<QString> address, std::optional<QString> description, std::optional<QString> email,
    std::optional<qint64> numberId, std::optional<QString> vertical, QStringList websites) {
    Json body = Json::object();
    if (numberId) body["numberId"] = *numberId;
    body["about"] = orNull(about);
    body["address"] = orNull(address);
    body["description"] = orNull(description);
    body["email"] = orNull(email);
    body["websites"] = websites;
    if (vertical) body["vertical"] = *vertical;
    co_return co_await envelope<bool>(RequestType::POST, whatsApp("UpdateWhatsAppBusinessProfile"), std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> ChannelEndpoints::updateWhatsAppProfilePicture(QString fileName, QByteArray imageBytes,
                                                                                               std::optional<qint64> numberId) {
    MultipartForm form;
    form.addFile(QStringLiteral("file"), std::move(imageBytes), fileName);
    if (numberId) form.add(QStringLiteral("numberId"), num(*numberId));
    co_return co_await envelope<bool>(RequestType::POST, whatsApp("UpdateWhatsAppProfilePicture"), std::move(form));
}

// ---- marketing opt-out ----

QCoro::Task<APIResponse<IsSuccessEntity<MarketingOptoutSettingsEntity>>> ChannelEndpoints::getMarketingOptOutSettings() {
    co_return co_await envelope<MarketingOptoutSettingsEntity>(RequestType::GET, optOut("GetSettings"));
}

QCoro::Task<APIResponse<IsSuccessEntity<MarketingOptoutSettingsEntity>>> ChannelEndpoints::saveMarketingOptOutSettings(
    MarketingOptoutSettingsEntity settings) {
    // Word lists go as lists (empty when unset), confirmation texts as text or null.
    const auto words = [](const std::optional<QStringList>& list) { return Json(list.value_or(QStringList())); };
    Json body = Json::object();
    body["OptOutWordsAr"] = words(settings.optOutWordsAr);
    body["OptOutWordsEn"] = words(settings.optOutWordsEn);
    body["OptInWordsAr"] = words(settings.optInWordsAr);
    body["OptInWordsEn"] = words(settings.optInWordsEn);
    body["ConfirmOptOutAr"] = orNull(settings.confirmOptOutAr);
    body["ConfirmOptOutEn"] = orNull(settings.confirmOptOutEn);
    body["ConfirmOptInAr"] = orNull(settings.confirmOptInAr);
    body["ConfirmOptInEn"] = orNull(settings.confirmOptInEn);
    co_return co_await envelope<MarketingOptoutSettingsEntity>(RequestType::POST, optOut("SaveSettings"), std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<MarketingOptoutSettingsEntity>>> ChannelEndpoints::resetMarketingOptOutSettings() {
    co_return co_await envelope<MarketingOptoutSettingsEntity>(RequestType::POST, optOut("ResetSettings"));
}

QCoro::Task<APIResponse<IsSuccessEntity<OptedOutPageEntity>>> ChannelEndpoints::getOptedOutContacts(qint64 page, QString search) {
    QString path = optOut("GetOptedOut?page=") + num(page) + QStringLiteral("&pageSize=50");
    const QString trimmed = search.trimmed();
    if (!trimmed.isEmpty()) path += QStringLiteral("&search=") + calls::encoded(trimmed);
    co_return co_await envelope<OptedOutPageEntity>(RequestType::GET, path, {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> ChannelEndpoints::resubscribeContact(qint64 contactId) {
    co_return co_await envelope<bool>(RequestType::POST, optOut("Resubscribe"), oneKey("ContactId", contactId));
}

// ---- public API keys and the status webhook ----

QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappApiKeyEntity>>>> ChannelEndpoints::getWhatsAppApiKeys() {
    co_return co_await envelope<QList<WhatsappApiKeyEntity>>(RequestType::GET, QStringLiteral("/api/v1/Messaging/MerchantApiKeys/ListApiKeys"));
}

QCoro::Task<APIResponse<IsSuccessEntity<WhatsappApiKeyCreatedEntity>>> ChannelEndpoints::createWhatsAppApiKey(QString name) {
    co_return co_await envelope<WhatsappApiKeyCreatedEntity>(RequestType::POST, QStringLiteral("/api/v1/Messaging/MerchantApiKeys/CreateApiKey"),
                                                             oneKey("Name", name));
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> ChannelEndpoints::revokeWhatsAppApiKey(qint64 id) {
    co_return co_await envelope<bool>(RequestType::POST, QStringLiteral("/api/v1/Messaging/MerchantApiKeys/RevokeApiKey"), oneKey("Id", id));
}

QCoro::Task<APIResponse<IsSuccessEntity<WhatsAppWebhookConfigEntity>>> ChannelEndpoints::getWhatsAppWebhookConfig() {
    co_return co_await envelope<WhatsAppWebhookConfigEntity>(RequestType::GET, QStringLiteral("/api/v1/Messaging/WhatsAppWebhook/GetConfig"));
}

QCoro::Task<APIResponse<IsSuccessEntity<WhatsAppWebhookConfigEntity>>> ChannelEndpoints::saveWhatsAppWebhookConfig(QString callbackUrl,
                                                                                                                   bool isActive) {
    Json body = Json::object();
    body["CallbackUrl"] = callbackUrl;
    body["IsActive"] = isActive;
    co_return co_await envelope<WhatsAppWebhookConfigEntity>(RequestType::POST, QStringLiteral("/api/v1/Messaging/WhatsAppWebhook/SaveConfig"),
                                                             std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<WhatsAppWebhookConfigEntity>>> ChannelEndpoints::regenerateWhatsAppWebhookSecret() {
    co_return co_await envelope<WhatsAppWebhookConfigEntity>(RequestType::POST,
                                                             QStringLiteral("/api/v1/Messaging/WhatsAppWebhook/RegenerateSecret"));
}

// ---- website chat box settings ----

QCoro::Task<APIResponse<IsSuccessEntity<ChatBoxSettingsEntity>>> ChannelEndpoints::getChatBoxSettings() {
    co_return co_await envelope<ChatBoxSettingsEntity>(RequestType::GET, QStringLiteral("/api/v1/Messaging/ChatBoxSettings/Get"));
}

QCoro::Task<APIResponse<IsSuccessEntity<ChatBoxSettingsEntity>>> ChannelEndpoints::saveChatBoxSettings(Json settings) {
    co_return co_await envelope<ChatBoxSettingsEntity>(RequestType::POST, QStringLiteral("/api/v1/Messaging/ChatBoxSettings/Save"),
                                                       std::move(settings));
}

QCoro::Task<APIResponse<IsSuccessEntity<QString>>> ChannelEndpoints::newChatBoxSecretKey() {
    co_return co_await envelope<QString>(RequestType::POST, QStringLiteral("/api/v1/Messaging/ChatBoxSettings/NewSecretKey"));
}

// ---- messaging plan ----

QCoro::Task<APIResponse<IsSuccessEntity<WhatsAppMyPlanEntity>>> ChannelEndpoints::getMyWhatsAppPlan() {
    // Silent: it runs in the background (post-login load, plan badge).
    co_return co_await envelope<WhatsAppMyPlanEntity>(RequestType::GET, whatsApp("GetMyWhatsAppPlan"), {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<WhatsAppMyPlanEntity>>> ChannelEndpoints::confirmWhatsAppSubscription() {
    co_return co_await envelope<WhatsAppMyPlanEntity>(RequestType::POST, whatsApp("ConfirmWhatsAppSubscription"));
}

QCoro::Task<APIResponse<IsSuccessEntity<MessagingSubscriptionPageEntity>>> ChannelEndpoints::getMessagingSubscriptionPage() {
    co_return co_await envelope<MessagingSubscriptionPageEntity>(RequestType::GET, whatsApp("GetMessagingSubscriptionPage"));
}

QCoro::Task<APIResponse<IsSuccessEntity<MessagingSubscriptionPageEntity>>> ChannelEndpoints::completeMessagingSubscriptionDetails(
    QString phoneNo) {
    co_return co_await envelope<MessagingSubscriptionPageEntity>(RequestType::POST, whatsApp("CompleteMessagingSubscriptionDetails"),
                                                                 oneKey("phoneNo", phoneNo));
}

QCoro::Task<APIResponse<IsSuccessEntity<WhatsAppMyPlanEntity>>> ChannelEndpoints::setWhatsAppWalletAutoRenew(bool enabled) {
    co_return co_await envelope<WhatsAppMyPlanEntity>(RequestType::POST,
                                                      whatsApp("SetWhatsAppWalletAutoRenew?enabled=") + calls::boolText(enabled));
}

QCoro::Task<APIResponse<IsSuccessEntity<WhatsAppMyPlanEntity>>> ChannelEndpoints::subscribeWhatsAppViaWallet() {
    co_return co_await envelope<WhatsAppMyPlanEntity>(RequestType::POST, whatsApp("SubscribeWhatsAppViaWallet"));
}

QCoro::Task<APIResponse<IsSuccessEntity<QString>>> ChannelEndpoints::subscribeWhatsAppViaThawani(bool saveCard,
                                                                                                std::optional<qint64> savedCardId) {
    QString path = whatsApp("SubscribeWhatsAppViaThawani?saveCard=") + calls::boolText(saveCard);
    if (savedCardId && *savedCardId > 0) path += QStringLiteral("&savedCardId=") + num(*savedCardId);
    co_return co_await envelope<QString>(RequestType::POST, path);
}

QCoro::Task<APIResponse<IsSuccessEntity<WhatsAppDowngradePreviewEntity>>> ChannelEndpoints::getWhatsAppDowngradePreview() {
    co_return co_await envelope<WhatsAppDowngradePreviewEntity>(RequestType::GET, whatsApp("GetWhatsAppDowngradePreview"));
}

QCoro::Task<APIResponse<IsSuccessEntity<WhatsAppMyPlanEntity>>> ChannelEndpoints::switchWhatsAppToPayAsYouGo() {
    co_return co_await envelope<WhatsAppMyPlanEntity>(RequestType::POST, whatsApp("SwitchWhatsAppToPayAsYouGo"));
}

} // namespace velmora::api
