#pragma once

// The root application offscreen against the in-process test backend with the demo store's overview
// routes, signed in as the owner of an e-commerce and messaging store, the overview screens registered.

#include "features/overview/overview_screens.h"
#include "navigation/route_guards.h"
#include "navigation/shell_fixture.h"
#include "net/net_fixture.h"
#include "overview_routes.h"
#include "session/dashboard_slots.h"

namespace velmora::test {

class OverviewTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        signIn();
        S::load("en");
        SessionFacts::setCurrentLocale(QStringLiteral("en"));
        SessionFacts::setCurrentLanguageCode(QStringLiteral("en"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
        platform::SoundPlayer::setCurrent(&sounds);
        overview::registerOverviewScreens();
        app = std::make_unique<MyApp>();
        app->resize(1100, 750);
        OverlayHost::setWindow(app.get());
        app->show();
        testing::signInToStore(QStringLiteral("ecommerce,whatsapp"));
        testing::actAsOwner();
        session::dashboardSlots().setNotificationCount(0);
        session::dashboardSlots().setStoreChecklist(nullptr);
    }
    void TearDown() override {
        if (ToastCard* toast = currentToast()) delete toast;
        OverlayHost::setWindow(nullptr);
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::SoundPlayer::setCurrent(nullptr);
        session::dashboardSlots().clearForSignOut();
        session::dashboardSlots().setNotificationCount(0);
        SessionRights::instance().setCurrentPermissions(std::nullopt);
        SessionRights::instance().setCurrentRoutePageId(std::nullopt);
        RouteState::setOpeningPageId(std::nullopt);
        session::SessionReadiness::instance().resetForTests();
        DeferredModules::resetForTests();
        session::EnabledServices::instance().loadFromToken({});
        net::SessionState::instance().setSignedIn(false);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        NetTest::TearDown();
    }
    [[nodiscard]] Router& router() const { return *app->navigator(); }
    template <class Screen> Screen* open(const QString& route) {
        router().replaceAll(route);
        return router().currentPage() ? router().currentPage()->findChild<Screen*>() : nullptr;
    }

    ScopedInstantAnimations instant;
    platform::FakeSoundPlayer sounds;
    testbackend::OverviewRoutes routes{backend};
    std::unique_ptr<MyApp> app;
};

} // namespace velmora::test
