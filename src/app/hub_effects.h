#pragma once

// What the app-wide hub's events do in the running dashboard beyond the hub's own defaults: the
// notification toast and the OS notification.

#include "session/app_hub.h"

namespace velmora::app {

class DashboardHubEffects : public session::AppHubEffects {
public:
    void toastNotificationShow(const QString& text) override;
    void showOsNotification(const session::OsNotification& notification) override;
};

} // namespace velmora::app
