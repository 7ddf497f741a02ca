#pragma once

// The demo store's messaging settings: the public API keys (the whole key only in the answer that
// creates it), the status webhook with its signing secret, the marketing opt-out words with their
// confirmations (the answer carries no word or length limits, as older servers send it), the customers
// who stopped promotions page after page, and resubscribing one. Each merchant has settings of its own,
// chosen by the bearer token's "MerchantID" claim (the demo merchant, and a call without a readable
// token, get the seeded ones; any other merchant starts with no key, no webhook and no opted-out
// customer). A member named in `viewOnlyMembers` (the token's "sub") may read; creating and revoking keys
// and changing the webhook are refused with error code 1403 and the area "messaging.api_keys", changing
// the opt-out settings and resubscribing with the area "messaging.campaigns".

#include "core/json.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;

class ChannelRoutes {
public:
    static constexpr const char* kKeysPath = "/api/v1/Messaging/MerchantApiKeys/ListApiKeys";
    static constexpr const char* kCreateKeyPath = "/api/v1/Messaging/MerchantApiKeys/CreateApiKey";
    static constexpr const char* kRevokeKeyPath = "/api/v1/Messaging/MerchantApiKeys/RevokeApiKey";
    static constexpr const char* kWebhookPath = "/api/v1/Messaging/WhatsAppWebhook/GetConfig";
    static constexpr const char* kSaveWebhookPath = "/api/v1/Messaging/WhatsAppWebhook/SaveConfig";
    static constexpr const char* kRegeneratePath = "/api/v1/Messaging/WhatsAppWebhook/RegenerateSecret";
    static constexpr const char* kOptOutPath = "/api/v1/Messaging/MarketingOptOut/GetSettings";
    static constexpr const char* kSaveOptOutPath = "/api/v1/Messaging/MarketingOptOut/SaveSettings";
    static constexpr const char* kResetOptOutPath = "/api/v1/Messaging/MarketingOptOut/ResetSettings";
    static constexpr const char* kOptedOutPath = "/api/v1/Messaging/MarketingOptOut/GetOptedOut";
    static constexpr const char* kResubscribePath = "/api/v1/Messaging/MarketingOptOut/Resubscribe";
    static constexpr const char* kKeysArea = "messaging.api_keys";
    static constexpr const char* kCampaignsArea = "messaging.campaigns";

    explicit ChannelRoutes(TestBackend& backend);

    // What one merchant holds; tests may change it.
    struct Store {
        Json keys = Json::array();
        Json webhook = Json::object();
        Json optOut = Json::object(); // the merchant's own words and confirmations
        Json optedOut = Json::array();
    };
    [[nodiscard]] static Store demoStore();
    [[nodiscard]] Store& storeOf(const RecordedRequest& request);
    Store demo;
    QSet<QString> viewOnlyMembers;

private:
    [[nodiscard]] bool refused(const RecordedRequest& request) const;

    QHash<qint64, Store> m_others;
    qint64 m_lastKeyId = 0;
    int m_secretCount = 0;
};

} // namespace velmora::testbackend
