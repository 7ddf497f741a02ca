#pragma once

// The signed-in session's calls: the start bundle, the single calls the dashboard falls back on, the
// set-up status and the set-up wizard's submissions. Each merchant has a store of its own, chosen by the
// login token's "MerchantID" claim: the demo merchant (and a call without a readable token) gets `bundle`,
// every other merchant a store that has not finished its set-up, made on its first call, which the
// wizard's Finish completes. Tests change `bundle` (or a part of it) before the load; for the demo
// merchant the single calls answer with the demo data, for another with its store's parts.
// The start bundle is read from the store when it is asked for: the signed-in member's own e-mail, the
// unread notifications, the store's subscription with its current plan and the messaging plan.
// Kept in the store file: every other merchant's bundle (a new store's set-up as the wizard finishes it, the
// messaging-only merchant's). The demo merchant's bundle is its seed: what changes in it is kept by the store
// profile, the team and the account settings.

#include "core/json.h"
#include "kept_lists.h"

#include <QHash>

#include <functional>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;
struct Answer;

class SessionRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kStartPath = "/api/Core/Merchant/GetDashboardStart";
    static constexpr const char* kCoreProfilePath = "/api/Core/Merchant/GetMerchantCompanyProfile";
    static constexpr const char* kPermissionsPath = "/api/Core/Team/GetMyPermissions";
    static constexpr const char* kStoreProfilePath = "/api/Merchant/getMerchantCompanyProfile";
    static constexpr const char* kSubscriptionPath = "/api/Subscription/GetMerchantSubscription";
    static constexpr const char* kPlanPath = "/api/v1/Messaging/WhatsApp/GetMyWhatsAppPlan";
    static constexpr const char* kNotificationsPath = "/api/Core/Notification/GetMerchantNotifications";
    static constexpr const char* kSetupStatusPath = "/api/Core/Merchant/GetSetupStatus";
    static constexpr const char* kStartWizardPath = "/api/merchant/SubmitMerchantStartWizard";
    static constexpr const char* kInitialSetupPath = "/api/Core/Merchant/CompleteInitialSetup";

    explicit SessionRoutes(TestBackend& backend);

    // The demo merchant: an e-commerce and messaging store in Muscat, owner rights, a year's plan.
    [[nodiscard]] static Json demoProfile();
    [[nodiscard]] static Json demoStore();
    [[nodiscard]] static Json demoPermissions();
    [[nodiscard]] static Json demoSubscription();
    [[nodiscard]] static Json demoPlan();
    [[nodiscard]] static Json demoSetupStatus();
    // A new store of the merchant with these services ("ecommerce", "whatsapp"): no country, city,
    // currency or domain yet, so its set-up status lists what the wizard asks for.
    [[nodiscard]] static Json unfinishedBundle(qint64 merchantId, const QString& email, const Json& services);

    // The bundle of the merchant the request's login token names.
    [[nodiscard]] Json& bundleFor(const RecordedRequest& request);

    // A store of a merchant with the messaging service only, set up: its country and currency are Oman's,
    // and nothing is missing.
    [[nodiscard]] static Json messagingOnlyBundle(qint64 merchantId, const QString& email);

    // The demo merchant's bundle, every part {"ok": true, "value": …}.
    Json bundle;
    // Every other merchant's, by merchant id, from its first call on (its set-up writes it).
    QHash<qint64, Json> otherBundles;
    // The store profile of the request's merchant where the stock side keeps it (with its country);
    // null: the session's own.
    std::function<Json(const RecordedRequest&)> storeProfile;
    // The core profile of the request's merchant where the account settings keep it; none: the bundle's.
    // The start bundle carries both kept profiles.
    std::function<Json(const RecordedRequest&)> coreProfile;
    // Completes the store subscription answer (its plan and add-on limits); unset: answered as kept.
    std::function<Json(const RecordedRequest&, Json subscription)> subscriptionDetails;
    // The messaging plan of the request's merchant where the messaging plan routes keep it; unset: the
    // bundle's. The start bundle carries it too.
    std::function<Json(const RecordedRequest&)> messagingPlan;
    // The page of notifications where the overview keeps them; none: the bundle's unread count and no
    // notification.
    std::function<Answer(const RecordedRequest&)> notificationPage;
    // How many of the request's merchant's notifications are unread, where the overview keeps them; none:
    // the bundle's count. The start bundle carries it.
    std::function<qint64(const RecordedRequest&)> unreadCount;
    // The demo merchant's caller's own rights (the start bundle's "permissions" part and GetMyPermissions),
    // where the team keeps them; none: the bundle's.
    std::function<Json(const RecordedRequest&)> permissions;
    // The company profile asked with a support token (one that carries "IsImpersonating"), where the
    // support routes check those tokens; none: the bundle's profile.
    std::function<Answer(const RecordedRequest&)> supportProfile;
};

} // namespace velmora::testbackend
