#include "app/hub_effects.h"

#include "platform/os_notifications.h"
#include "ui/toasts.h"

namespace velmora::app {

void DashboardHubEffects::toastNotificationShow(const QString& text) { velmora::toastNotificationShow(text); }

void DashboardHubEffects::showOsNotification(const session::OsNotification& n) {
    platform::OsNotifier::current().show(platform::SystemNotification{n.tag, n.title, n.body, n.imagePath});
}

} // namespace velmora::app
