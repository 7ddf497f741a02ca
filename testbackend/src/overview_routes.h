#pragma once

// The demo store's notifications, store overview statistics, set-up checklist and bug log. The
// notifications remember what was marked read, so the unread count follows the dashboard's marks.

#include "core/json.h"

namespace velmora::testbackend {

class TestBackend;

class OverviewRoutes {
public:
    static constexpr const char* kNotificationsPath = "/api/Core/Notification/GetMerchantNotifications";
    static constexpr const char* kMarkReadPath = "/api/Core/Notification/MarkNotificationsAsRead";
    static constexpr const char* kMarkAllReadPath = "/api/Core/Notification/MarkAllNotificationsAsRead";
    static constexpr const char* kStatisticsPath = "/api/Statistics/GetDashStatistics";
    static constexpr const char* kChecklistPath = "/api/Statistics/GetStoreChecklist";
    static constexpr const char* kBugLogPath = "/api/Other/GetBugLog";

    explicit OverviewRoutes(TestBackend& backend);

    // The statistics of the asked month, the conversion rate of the five months ending with it.
    [[nodiscard]] static Json demoStatistics(const Json& requestBody);
    [[nodiscard]] static Json demoChecklist();
    [[nodiscard]] static Json demoBugLog();

    // The store's notifications, newest first.
    Json notifications;
};

} // namespace velmora::testbackend
