#pragma once

// The signed-in session's calls with a demo merchant: the start bundle and the single calls the
// dashboard falls back on. Tests change `bundle` (or a part of it) before the load; the single calls
// answer from the same parts.

#include "core/json.h"

namespace velmora::testbackend {

class TestBackend;

class SessionRoutes {
public:
    static constexpr const char* kStartPath = "/api/Core/Merchant/GetDashboardStart";
    static constexpr const char* kCoreProfilePath = "/api/Core/Merchant/GetMerchantCompanyProfile";
    static constexpr const char* kPermissionsPath = "/api/Core/Team/GetMyPermissions";
    static constexpr const char* kStoreProfilePath = "/api/Merchant/getMerchantCompanyProfile";
    static constexpr const char* kSubscriptionPath = "/api/Subscription/GetMerchantSubscription";
    static constexpr const char* kPlanPath = "/api/v1/Messaging/WhatsApp/GetMyWhatsAppPlan";
    static constexpr const char* kNotificationsPath = "/api/Core/Notification/GetMerchantNotifications";

    explicit SessionRoutes(TestBackend& backend);

    // The demo merchant: an e-commerce and messaging store in Muscat, owner rights, a year's plan.
    [[nodiscard]] static Json demoProfile();
    [[nodiscard]] static Json demoStore();
    [[nodiscard]] static Json demoPermissions();
    [[nodiscard]] static Json demoSubscription();
    [[nodiscard]] static Json demoPlan();
    [[nodiscard]] static Json demoSetupStatus();

    // The bundle served, every part {"ok": true, "value": …}.
    Json bundle;
};

} // namespace velmora::testbackend
