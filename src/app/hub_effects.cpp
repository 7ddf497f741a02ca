#include "app/hub_effects.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "platform/os_notifications.h"
#include "session/dashboard_slots.h"
#include "shell/screen_signals.h"
#include "ui/toasts.h"

#include <QCoroTask>

#include <cmath>

namespace velmora::app {

TermsHubSteps& termsHubSteps() {
    static TermsHubSteps steps;
    return steps;
}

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
    (void)app::updateNotifications();
}

void DashboardHubEffects::reloadOpenNotificationsPage() {
    emit ScreenSignals::instance().reloadNotificationsPage();
}

void DashboardHubEffects::refreshTerms() {
    termsHubSteps().refresh();
}

void DashboardHubEffects::resetTerms() {
    termsHubSteps().reset();
}

QCoro::Task<> updateNotifications() {
    try {
        auto response = co_await api::APICaller::instance().session().getAllMerchantNotifications();
        if (response.failed() || !response.entity()) co_return;
        if (const auto& unread = response.entity()->unreadCount)
            session::dashboardSlots().setNotificationCount(int(*unread));
    } catch (...) {
        // The badge keeps its count.
    }
}

} // namespace velmora::app
