#include "app/hub_effects.h"
#include "platform/os_notifications.h"
#include "session/app_configuration.h"

#include <gtest/gtest.h>

TEST(DashboardHubEffects, NotificationsReachThePlatformWithTheIconAndChime) {
    velmora::platform::FakeOsNotifier notifier;
    velmora::platform::OsNotifier::setCurrent(&notifier);
    int chimes = 0;
    velmora::session::AppConfiguration::setChimePlayer([&] { ++chimes; });

    velmora::app::DashboardHubEffects effects;
    const QString icon = effects.appIconPath();
    EXPECT_FALSE(icon.isEmpty());
    effects.showOsNotification({"order-7", "New order", "Order #7", icon});
    effects.playChime();

    ASSERT_EQ(notifier.shown.size(), 1);
    EXPECT_EQ(notifier.shown[0].tag, "order-7");
    EXPECT_EQ(notifier.shown[0].imagePath, icon);
    EXPECT_EQ(chimes, 1);
    velmora::session::AppConfiguration::setChimePlayer(nullptr);
    velmora::platform::OsNotifier::setCurrent(nullptr);
}
