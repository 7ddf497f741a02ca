#pragma once

// The root application offscreen against the in-process test backend, with the entry screens
// registered, instant animations and English texts.

#include "features/entry/entry_screens.h"
#include "l10n/s.h"
#include "navigation/deferred_modules.h"
#include "navigation/my_app.h"
#include "navigation/offscreen_app.h"
#include "navigation/permissions.h"
#include "navigation/route_guards.h"
#include "navigation/router.h"
#include "navigation/screen_catalog.h"
#include "net/net_fixture.h"
#include "platform/sound_player.h"
#include "session/app_configuration.h"
#include "session/enabled_services.h"
#include "session/impersonation_switch.h"
#include "session/session_readiness.h"
#include "session/signed_in_session.h"
#include "ui/animations.h"
#include "ui/overlay_host.h"
#include "ui/toasts.h"

#include <QApplication>
#include <QTest>

namespace velmora::test {

class EntryTest : public NetTest, protected testing::OffscreenApp {
protected:
    void SetUp() override {
        NetTest::SetUp();
        session::resetSignedInState();
        session::resetShellSeams();
        session::installSignedInSession();
        session::AppConfiguration::setImpersonating(false);
        entry::registerEntryScreens();
        openApp();
    }
    void TearDown() override {
        closeApp();
        ScreenCatalog::unregisterScreen(QStringLiteral("SplashScreen"));
        ScreenCatalog::unregisterScreen(QStringLiteral("LoginScreen"));
        SessionRights::instance().setCurrentPermissions(std::nullopt);
        RouteState::clearPendingRoute();
        session::resetShellSeams();
        session::resetSignedInState();
        session::resetMerchantSessionSteps();
        session::SessionReadiness::instance().resetForTests();
        DeferredModules::resetForTests();
        session::EnabledServices::instance().loadFromToken({});
        S::load("en");
        QApplication::setLayoutDirection(Qt::LeftToRight);
        NetTest::TearDown();
    }

    template <class Screen> [[nodiscard]] Screen* shownScreen() const {
        RoutePage* top = router().currentPage();
        return top ? top->findChild<Screen*>() : nullptr;
    }
};

} // namespace velmora::test
