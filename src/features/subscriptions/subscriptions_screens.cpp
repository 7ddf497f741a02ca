#include "features/subscriptions/subscriptions_screens.h"

#include "features/subscriptions/messaging_subscription_view.h"
#include "features/subscriptions/subscription_view.h"
#include "navigation/screen_catalog.h"

namespace velmora::subscriptions {

void registerSubscriptionScreens() {
    ScreenCatalog::registerScreen(
        QStringLiteral("MessagingSubscriptionView"),
        [](const ScreenRequest&) -> QWidget* { return new MessagingSubscriptionView; });
    ScreenCatalog::registerScreen(QStringLiteral("SubscriptionView"),
                                  [](const ScreenRequest&) -> QWidget* { return new SubscriptionView; });
}

} // namespace velmora::subscriptions
