#pragma once

// What the app-wide hub's events do in the running dashboard: toasts and the overlay through the
// request layer's feedback seam, OS notifications and the chime through the platform, navigation
// through the router seam.

#include "session/app_hub.h"

namespace velmora::app {

class DashboardHubEffects : public session::AppHubEffects {
public:
    void toastSuccessShow(const QString& text) override;
    void toastNotificationShow(const QString& text) override;
    void hideLoadingOverlay() override;
    void showOsNotification(const session::OsNotification& notification) override;
    void playChime() override;
    QString appIconPath() override;
    void replaceAll(const QString& route) override;
};

} // namespace velmora::app
