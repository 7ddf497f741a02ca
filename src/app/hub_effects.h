#pragma once

// What the app-wide hub's events do in the running dashboard beyond the hub's own defaults: the
// notification toast and the OS notification, the unread count, the open notifications and payment
// gateway screens, and the terms watcher.

#include "session/app_hub.h"

namespace velmora::app {

class DashboardHubEffects : public session::AppHubEffects {
public:
    void toastNotificationShow(const QString& text) override;
    void showOsNotification(const session::OsNotification& notification) override;
    void paymentGatewayActivated(qint64 gatewayId) override;
    void updateNotifications() override;
    void reloadOpenNotificationsPage() override;
    void refreshTerms() override;
    void resetTerms() override;
};

} // namespace velmora::app
