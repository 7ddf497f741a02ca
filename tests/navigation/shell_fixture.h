#pragma once

// The root application offscreen with instant animations and English texts, and the process-wide
// session facts the routes read (sign-in, post-login load, services, rights), all reset after each test.

#include "core/session_facts.h"
#include "l10n/s.h"
#include "navigation/deferred_modules.h"
#include "navigation/my_app.h"
#include "navigation/offscreen_app.h"
#include "navigation/permissions.h"
#include "navigation/placeholder_page.h"
#include "navigation/route_guards.h"
#include "navigation/router.h"
#include "net/session_state.h"
#include "platform/sound_player.h"
#include "session/enabled_services.h"
#include "session/session_readiness.h"
#include "ui/animations.h"
#include "ui/overlay_host.h"
#include "ui/toasts.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace velmora::testing {

// A login token whose payload names the services ("ecommerce,whatsapp"); an empty text gives none.
inline QString tokenWithServices(const QString& services) {
    const auto part = [](const QByteArray& b) {
        return QString::fromLatin1(
            b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    const QByteArray payload =
        services.isEmpty() ? QByteArray("{}") : "{\"services\":\"" + services.toUtf8() + "\"}";
    return part(R"({"alg":"none"})") + u'.' + part(payload) + QStringLiteral(".sig");
}

// Signed in to a store with these services, the post-login load done (or not) and, when loaded,
// the modules and their route sets warmed as the load does.
inline void signInToStore(const QString& services = QStringLiteral("ecommerce,whatsapp"),
                          bool loaded = true) {
    session::EnabledServices::instance().loadFromToken(tokenWithServices(services));
    net::SessionState::instance().setSignedIn(true);
    session::SessionReadiness::instance().setUserDataLoaded(loaded);
    if (loaded) QCoro::waitFor(DeferredModules::warmRoutePrefixes());
}

// The signed-in member is the store's owner: every right.
inline void actAsOwner() {
    MyPermissionsEntity rights;
    rights.isOwner = true;
    SessionRights::instance().setCurrentPermissions(rights);
}

class ShellTest : public ::testing::Test, protected OffscreenApp {
protected:
    void SetUp() override { openApp(); }

    void TearDown() override {
        closeApp();
        SessionRights::instance().setCurrentPermissions(std::nullopt);
        SessionRights::instance().setCurrentRoutePageId(std::nullopt);
        RouteState::clearPendingRoute();
        RouteState::setOpeningPageId(std::nullopt);
        session::SessionReadiness::instance().resetForTests();
        DeferredModules::resetForTests();
        session::EnabledServices::instance().loadFromToken({});
        net::SessionState::instance().setSignedIn(false);
        S::load("en");
        SessionFacts::reset();
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void signIn(const QString& services = QStringLiteral("ecommerce,whatsapp"), bool loaded = true) {
        signInToStore(services, loaded);
    }
    static void owner() { actAsOwner(); }
    static void member(QMap<QString, qint64> levels) {
        MyPermissionsEntity rights;
        rights.isOwner = false;
        rights.grantsAll = false;
        rights.levels = std::move(levels);
        SessionRights::instance().setCurrentPermissions(rights);
    }

    [[nodiscard]] QStringList stack() const { return router().routeNames(); }
    // The placeholder the top page shows, if any.
    [[nodiscard]] PlaceholderPage* shown() const {
        RoutePage* top = router().currentPage();
        return top ? top->findChild<PlaceholderPage*>() : nullptr;
    }
    // Lets pending frames paint and zero-delay work run.
    static bool waitFor(const std::function<bool()>& done, int ms = test::kWaitBoundMs) {
        return test::waitUntilHolds(done, ms);
    }
};

} // namespace velmora::testing
