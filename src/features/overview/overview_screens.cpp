#include "features/overview/overview_screens.h"

#include "features/overview/bug_log_view.h"
#include "features/overview/notification_view.h"
#include "features/overview/statistics_view.h"
#include "navigation/screen_catalog.h"
#include "navigation/screen_signals.h"

namespace velmora::overview {

void registerOverviewScreens() {
    // A live notification reloads the page of the notifications state opened last, even a closed one.
    static const QMetaObject::Connection reload =
        QObject::connect(&ScreenSignals::instance(), &ScreenSignals::reloadNotificationsPage,
                         [] { reloadActiveNotificationView(); });
    Q_UNUSED(reload);
    ScreenCatalog::registerScreen(QStringLiteral("NotificationView"),
                                  [](const ScreenRequest&) -> QWidget* { return new NotificationView; });
    ScreenCatalog::registerScreen(QStringLiteral("BugLogView"),
                                  [](const ScreenRequest&) -> QWidget* { return new BugLogView; });
    ScreenCatalog::registerScreen(QStringLiteral("StatisticsView"), [](const ScreenRequest& r) -> QWidget* {
        return new StatisticsView(r.values.value(QStringLiteral("fadeIn")).toBool());
    });
}

} // namespace velmora::overview
