#pragma once

// The channel, business-number and messaging-settings calls of the endpoint catalogue.
// Call them as APICaller::instance().channels().method(…). Definitions in channel_endpoints.cpp.

#include "api/endpoints.h"
#include "models/messaging/business_number_records.h"
#include "models/messaging/messaging_settings_records.h"
#include "models/store/messaging_plan_records.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace velmora::api {

// The business profile of a number: the default number when none is named; the number and the vertical
// are left out of the body when absent, the other texts go as null.
struct BusinessProfileRequest {
    std::optional<qint64> numberId;
    std::optional<QString> about;
    std::optional<QString> address;
    std::optional<QString> description;
    std::optional<QString> email;
    QStringList websites;
    std::optional<QString> vertical;
};

// A number's inbound messages switched on or off.
struct NumberInbound {
    qint64 id = 0;
    bool enabled = false;
};

// The webhook the store's messages are forwarded to.
struct WebhookConfigRequest {
    QString callbackUrl;
    bool isActive = false;
    VELMORA_REQUEST(WebhookConfigRequest)
};

// A subscription paid by card: a new card (saved for later when saveCard), or a saved one.
struct ThawaniSubscription {
    bool saveCard = false;
    std::optional<qint64> savedCardId; // none or 0: a new card
    std::optional<qint64> planType;    // none or the Subscription (2): the Subscription
};

class ChannelEndpoints : public Endpoints {
public:
    using Endpoints::Endpoints;

    // ---- business numbers and Meta status ----
    [[nodiscard]] Reply<QList<MerchantWhatsappNumberEntity>> getWhatsAppNumbers();
    [[nodiscard]] Reply<WhatsappMetaStatusEntity> getWhatsAppMetaStatus(bool refresh);
    [[nodiscard]] Reply<bool> registerWhatsAppNumber(qint64 id);
    [[nodiscard]] Reply<bool> deregisterWhatsAppNumber(qint64 id);
    [[nodiscard]] Reply<bool> setDefaultWhatsAppNumber(qint64 id);
    [[nodiscard]] Reply<bool> setWhatsAppNumberInbound(NumberInbound inbound);
    [[nodiscard]] Reply<bool> requestWhatsAppDisplayName(qint64 id, QString name);
    [[nodiscard]] Reply<bool> activateWhatsAppDisplayName(qint64 id);

    // ---- business profile of a number ----
    [[nodiscard]] Reply<WhatsappBusinessProfileEntity>
    getWhatsAppBusinessProfile(std::optional<qint64> numberId);
    [[nodiscard]] Reply<bool> updateWhatsAppBusinessProfile(BusinessProfileRequest profile);
    [[nodiscard]] Reply<bool> updateWhatsAppProfilePicture(QString fileName, QByteArray imageBytes,
                                                           std::optional<qint64> numberId);

    // ---- marketing opt-out ----
    [[nodiscard]] Reply<MarketingOptoutSettingsEntity> getMarketingOptOutSettings();
    [[nodiscard]] Reply<MarketingOptoutSettingsEntity>
    saveMarketingOptOutSettings(MarketingOptoutSettingsEntity settings);
    [[nodiscard]] Reply<MarketingOptoutSettingsEntity> resetMarketingOptOutSettings();
    [[nodiscard]] Reply<OptedOutPageEntity> getOptedOutContacts(qint64 page, QString search);
    [[nodiscard]] Reply<bool> resubscribeContact(qint64 contactId);

    // ---- public API keys and the status webhook ----
    [[nodiscard]] Reply<QList<WhatsappApiKeyEntity>> getWhatsAppApiKeys();
    [[nodiscard]] Reply<WhatsappApiKeyCreatedEntity> createWhatsAppApiKey(QString name);
    [[nodiscard]] Reply<bool> revokeWhatsAppApiKey(qint64 id);
    [[nodiscard]] Reply<WhatsAppWebhookConfigEntity> getWhatsAppWebhookConfig();
    [[nodiscard]] Reply<WhatsAppWebhookConfigEntity> saveWhatsAppWebhookConfig(WebhookConfigRequest config);
    [[nodiscard]] Reply<WhatsAppWebhookConfigEntity> regenerateWhatsAppWebhookSecret();

    // ---- website chat box settings ----
    [[nodiscard]] Reply<ChatBoxSettingsEntity> getChatBoxSettings();
    // The map that the chat box screen builds, sent unchanged.
    [[nodiscard]] Reply<ChatBoxSettingsEntity> saveChatBoxSettings(Json settings);
    [[nodiscard]] Reply<QString> newChatBoxSecretKey();

    // ---- messaging plan ----
    [[nodiscard]] Reply<WhatsAppMyPlanEntity> getMyWhatsAppPlan();
    [[nodiscard]] Reply<WhatsAppMyPlanEntity> confirmWhatsAppSubscription();
    [[nodiscard]] Reply<MessagingSubscriptionPageEntity> getMessagingSubscriptionPage();
    [[nodiscard]] Reply<MessagingSubscriptionPageEntity>
    completeMessagingSubscriptionDetails(QString phoneNo);
    [[nodiscard]] Reply<WhatsAppMyPlanEntity> setWhatsAppWalletAutoRenew(bool enabled);
    // Buys the plan of that type; none or the Subscription (2) sends the call without it, as the
    // Subscription was bought before other plans were on sale.
    [[nodiscard]] Reply<WhatsAppMyPlanEntity> subscribeWhatsAppViaWallet(std::optional<qint64> planType = {});
    // Answers an opaque payment text for the payment page call.
    [[nodiscard]] Reply<QString> subscribeWhatsAppViaThawani(ThawaniSubscription subscription);
    [[nodiscard]] Reply<WhatsAppDowngradePreviewEntity> getWhatsAppDowngradePreview();
    [[nodiscard]] Reply<WhatsAppMyPlanEntity> switchWhatsAppToPayAsYouGo();
};

} // namespace velmora::api
