#pragma once

// The channel, business-number and messaging-settings calls of the endpoint catalogue. APICaller inherits
// these methods; call them as APICaller::instance().method(…). Definitions in channel_endpoints.cpp.

#include "api/endpoint_types.h"
#include "models/messaging/business_number_records.h"
#include "models/messaging/messaging_settings_records.h"
#include "models/store/messaging_plan_records.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace velmora::api {

class ChannelEndpoints {
public:
    // ---- business numbers and Meta status ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<MerchantWhatsappNumberEntity>>>> getWhatsAppNumbers();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<WhatsappMetaStatusEntity>>> getWhatsAppMetaStatus(bool refresh);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> registerWhatsAppNumber(qint64 id);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> deregisterWhatsAppNumber(qint64 id);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> setDefaultWhatsAppNumber(qint64 id);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> setWhatsAppNumberInbound(bool enabled, qint64 id);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> requestWhatsAppDisplayName(qint64 id, QString name);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> activateWhatsAppDisplayName(qint64 id);

    // ---- business profile of a number ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<WhatsappBusinessProfileEntity>>> getWhatsAppBusinessProfile(
        std::optional<qint64> numberId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> updateWhatsAppBusinessProfile(
        std::optional<QString> about, std::optional<QString> address, std::optional<QString> description,
        std::optional<QString> email, std::optional<qint64> numberId, std::optional<QString> vertical, QStringList websites);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> updateWhatsAppProfilePicture(
        QString fileName, QByteArray imageBytes, std::optional<qint64> numberId);

    // ---- marketing opt-out ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<MarketingOptoutSettingsEntity>>> getMarketingOptOutSettings();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<MarketingOptoutSettingsEntity>>> saveMarketingOptOutSettings(
        MarketingOptoutSettingsEntity settings);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<MarketingOptoutSettingsEntity>>> resetMarketingOptOutSettings();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<OptedOutPageEntity>>> getOptedOutContacts(qint64 page, QString search);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> resubscribeContact(qint64 contactId);

    // ---- public API keys and the status webhook ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<WhatsappApiKeyEntity>>>> getWhatsAppApiKeys();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<WhatsappApiKeyCreatedEntity>>> createWhatsAppApiKey(QString name);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> revokeWhatsAppApiKey(qint64 id);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<WhatsAppWebhookConfigEntity>>> getWhatsAppWebhookConfig();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<WhatsAppWebhookConfigEntity>>> saveWhatsAppWebhookConfig(QString callbackUrl,
                                                                                                                  bool isActive);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<WhatsAppWebhookConfigEntity>>> regenerateWhatsAppWebhookSecret();

    // ---- website chat box settings ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<ChatBoxSettingsEntity>>> getChatBoxSettings();
    // The map that the chat box screen builds, sent unchanged.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<ChatBoxSettingsEntity>>> saveChatBoxSettings(Json settings);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QString>>> newChatBoxSecretKey();

    // ---- messaging plan ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<WhatsAppMyPlanEntity>>> getMyWhatsAppPlan();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<WhatsAppMyPlanEntity>>> confirmWhatsAppSubscription();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<MessagingSubscriptionPageEntity>>> getMessagingSubscriptionPage();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<MessagingSubscriptionPageEntity>>> completeMessagingSubscriptionDetails(
        QString phoneNo);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<WhatsAppMyPlanEntity>>> setWhatsAppWalletAutoRenew(bool enabled);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<WhatsAppMyPlanEntity>>> subscribeWhatsAppViaWallet();
    // Answers an opaque payment text for the payment page call.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QString>>> subscribeWhatsAppViaThawani(bool saveCard,
                                                                                               std::optional<qint64> savedCardId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<WhatsAppDowngradePreviewEntity>>> getWhatsAppDowngradePreview();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<WhatsAppMyPlanEntity>>> switchWhatsAppToPayAsYouGo();
};

} // namespace velmora::api
