#include "app/hub_effects.h"

#include "frame/terms_updates.h"
#include "navigation/screen_signals.h"
#include "platform/os_notifications.h"
#include "session/signed_in_session.h"
#include "ui/toasts.h"

#include <QCoroTask>

namespace velmora::app {

void DashboardHubEffects::toastNotificationShow(const QString& text) {
    velmora::toastNotificationShow(text);
}

void DashboardHubEffects::showOsNotification(const session::OsNotification& n) {
    platform::OsNotifier::current().show(platform::SystemNotification{n.tag, n.title, n.body, n.imagePath});
}

void DashboardHubEffects::paymentGatewayActivated(qint64 gatewayId) {
    emit ScreenSignals::instance().paymentGatewayActivated(gatewayId);
}

void DashboardHubEffects::updateNotifications() {
    // A failed read leaves the badge as it was.
    (void)[]()->QCoro::Task<> {
        try {
            co_await session::updateNotifications();
        } catch (...) {
        }
    }
    ();
}

void DashboardHubEffects::reloadOpenNotificationsPage() {
    emit ScreenSignals::instance().reloadNotificationsPage();
}

void DashboardHubEffects::refreshTerms() {
    (void)TermsUpdates::refresh();
}

void DashboardHubEffects::resetTerms() {
    TermsUpdates::reset();
}

} // namespace velmora::app
