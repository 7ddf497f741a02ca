#pragma once

// The root application offscreen against the in-process test backend, with the entry screens
// registered, instant animations and English texts.

#include "features/entry/entry_screens.h"
#include "l10n/s.h"
#include "net/net_fixture.h"
#include "platform/sound_player.h"
#include "session/app_configuration.h"
#include "session/enabled_services.h"
#include "session/impersonation_switch.h"
#include "session/session_readiness.h"
#include "session/signed_in_session.h"
#include "shell/deferred_modules.h"
#include "shell/my_app.h"
#include "shell/permissions.h"
#include "shell/route_guards.h"
#include "shell/router.h"
#include "shell/screen_catalog.h"
#include "ui/animations.h"
#include "ui/overlay_host.h"
#include "ui/toasts.h"

#include <QApplication>
#include <QTest>

namespace velmora::test {

class EntryTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        S::load("en");
        QApplication::setLayoutDirection(Qt::LeftToRight);
        session::resetSignedInState();
        session::resetShellSeams();
        session::installSignedInSession();
        session::AppConfiguration::setImpersonating(false);
        entry::registerEntryScreens();
        platform::SoundPlayer::setCurrent(&sounds);
        app = std::make_unique<MyApp>();
        app->resize(1100, 700);
        OverlayHost::setWindow(app.get());
        app->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app.get()));
    }
    void TearDown() override {
        if (ToastCard* toast = currentToast()) delete toast;
        OverlayHost::setWindow(nullptr);
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::SoundPlayer::setCurrent(nullptr);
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

    [[nodiscard]] Router& router() const { return *app->navigator(); }
    [[nodiscard]] static QString toastText() {
        ToastCard* toast = currentToast();
        return toast ? toast->message() : QString();
    }
    template <class Screen> [[nodiscard]] Screen* shownScreen() const {
        RoutePage* top = router().currentPage();
        return top ? top->findChild<Screen*>() : nullptr;
    }

    ScopedInstantAnimations instant;
    platform::FakeSoundPlayer sounds;
    std::unique_ptr<MyApp> app;
};

} // namespace velmora::test
