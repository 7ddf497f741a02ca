#include "app/hub_effects.h"

#include "net/user_feedback.h"
#include "platform/os_notifications.h"
#include "session/app_configuration.h"

namespace velmora::app {

void DashboardHubEffects::toastSuccessShow(const QString& text) { net::UserFeedback::current().showSuccess(text); }
void DashboardHubEffects::toastNotificationShow(const QString& text) { net::UserFeedback::current().showInfo(text); }
void DashboardHubEffects::hideLoadingOverlay() { net::UserFeedback::current().hideLoading(); }

void DashboardHubEffects::showOsNotification(const session::OsNotification& n) {
    platform::OsNotifier::current().show(platform::SystemNotification{n.tag, n.title, n.body, n.imagePath});
}

void DashboardHubEffects::playChime() { session::AppConfiguration::playChime(); }

QString DashboardHubEffects::appIconPath() {
    try {
        return session::AppConfiguration::getAppIconPath();
    } catch (const std::exception&) {
        return {}; // notifications then go without an image
    }
}

void DashboardHubEffects::replaceAll(const QString& route) { net::Navigator::current().replaceAll(route); }

} // namespace velmora::app
