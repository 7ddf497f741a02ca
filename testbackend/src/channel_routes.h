#pragma once

// The demo store's channels and messaging settings: the business numbers with Meta's view of them (two
// businesses, one not verified on the lowest tier, verification, tiers and display-name reviews), their
// actions and inbound switch, the business profile and picture of each number, the website chat box with
// its secret key (the key is answered once; only its last four characters are kept), the static sign-up
// page, the public API keys (the whole key only in the answer that
// creates it), the status webhook with its signing secret, the marketing opt-out words with their
// confirmations (the answer carries no word or length limits, as older servers send it), the customers
// who stopped promotions page after page (the store's own contacts who opted out of marketing, the
// latest first), and resubscribing one, which the contact itself then reads. Each merchant has settings
// of its own, chosen by the bearer token's "MerchantID" claim (the demo merchant, and a call without a
// readable token, get the seeded ones; any other merchant starts with no key and no webhook). A member
// whose role only views the area may read; creating and revoking keys and changing the webhook are refused
// with error code 1403 and the area "messaging.api_keys", changing the opt-out settings and resubscribing
// with the area "messaging.campaigns", the number actions and the chat box with "messaging.channels", the
// profile with "messaging.profile".
// Kept in the store file: every merchant's settings: API keys, webhook, opt-out words, numbers with Meta's
// view of them and their display-name requests, business profiles and the chat box; the profile pictures
// are kept files.

#include "core/json.h"
#include "kept_files.h"
#include "kept_lists.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;

class ChannelRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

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
    static constexpr const char* kNumbersPath = "/api/v1/Messaging/WhatsApp/GetWhatsAppNumbers";
    static constexpr const char* kMetaStatusPath = "/api/v1/Messaging/WhatsApp/GetWhatsAppMetaStatus";
    static constexpr const char* kRegisterPath = "/api/v1/Messaging/WhatsApp/RegisterWhatsAppNumber";
    static constexpr const char* kSetDefaultPath = "/api/v1/Messaging/WhatsApp/SetDefaultWhatsAppNumber";
    static constexpr const char* kDeregisterPath = "/api/v1/Messaging/WhatsApp/DeregisterWhatsAppNumber";
    static constexpr const char* kInboundPath = "/api/v1/Messaging/WhatsApp/SetWhatsAppNumberInbound";
    static constexpr const char* kRequestNamePath = "/api/v1/Messaging/WhatsApp/RequestWhatsAppDisplayName";
    static constexpr const char* kActivateNamePath = "/api/v1/Messaging/WhatsApp/ActivateWhatsAppDisplayName";
    static constexpr const char* kProfilePath = "/api/v1/Messaging/WhatsApp/GetWhatsAppBusinessProfile";
    static constexpr const char* kUpdateProfilePath =
        "/api/v1/Messaging/WhatsApp/UpdateWhatsAppBusinessProfile";
    static constexpr const char* kProfilePicturePath =
        "/api/v1/Messaging/WhatsApp/UpdateWhatsAppProfilePicture";
    static constexpr const char* kPicturesPrefix = "/api/v1/Messaging/WhatsApp/ProfilePictures/";
    static constexpr const char* kChatBoxPath = "/api/v1/Messaging/ChatBoxSettings/Get";
    static constexpr const char* kSaveChatBoxPath = "/api/v1/Messaging/ChatBoxSettings/Save";
    static constexpr const char* kChatBoxKeyPath = "/api/v1/Messaging/ChatBoxSettings/NewSecretKey";
    static constexpr const char* kSignupPagePath = "/api/v1/Messaging/assets/embedded_signup.html";
    static constexpr const char* kChannelsArea = "messaging.channels";
    static constexpr const char* kProfileArea = "messaging.profile";
    static constexpr const char* kKeysArea = "messaging.api_keys";
    static constexpr const char* kCampaignsArea = "messaging.campaigns";

    explicit ChannelRoutes(TestBackend& backend);

    // What one merchant holds; tests may change it.
    struct Store {
        Json keys = Json::array();
        Json webhook = Json::object();
        Json optOut = Json::object();     // the merchant's own words and confirmations
        Json numbers = Json::array();     // the store's numbers as listed
        Json metaNumbers = Json::array(); // Meta's record of each, by "id"
        Json businesses = Json::array();
        Json chatBox = Json::object();
        Json profiles = Json::object(); // by number id, as text
        QHash<qint64, QByteArray> pictures;
    };
    [[nodiscard]] static Store demoStore();
    [[nodiscard]] Store& storeOf(const RecordedRequest& request);
    // The messaging contacts of the request's merchant as the contacts' routes hold them: those who stopped
    // promotions ("marketingOptOut", with the "optOut" record {"at", "source", "word"} of how) are the
    // opted-out customers, and resubscribing one changes the contact itself. None: the store has no
    // contacts.
    std::function<Json&(const RecordedRequest&)> contactsOf;
    Store demo;
    KeptFiles files; // the numbers' profile pictures, across a restart

    // Every merchant's settings as the store file keeps them, by merchant id (the pictures' bytes are
    // kept files).
    [[nodiscard]] Json keptStores() const;
    void restoreStores(const Json& kept);

private:
    void addNumberRoutes(TestBackend& backend);
    void addChatBoxRoutes(TestBackend& backend);
    static void seedNumbers(Store& store);
    // The request's merchant's contacts who stopped promotions, the latest first.
    [[nodiscard]] QList<const Json*> optedOutOf(const RecordedRequest& request) const;
    [[nodiscard]] static qint64 merchantOf(const RecordedRequest& request);
    [[nodiscard]] static QString pictureName(qint64 merchant, qint64 number);

    QHash<qint64, Store> m_others;
    qint64 m_lastKeyId = 0;
    int m_secretCount = 0;
};

} // namespace velmora::testbackend
