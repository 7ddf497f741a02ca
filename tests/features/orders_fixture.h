#pragma once

// The root application offscreen against the in-process test backend with the demo store's orders,
// signed in as the owner of an e-commerce store, the order screens registered.

#include "features/orders/orders_screens.h"
#include "navigation/route_guards.h"
#include "navigation/shell_fixture.h"
#include "net/net_fixture.h"
#include "order_routes.h"
#include "platform/url_opener.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velmora::test {

class OrdersTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        signIn();
        S::load("en");
        SessionFacts::setCurrentLocale(QStringLiteral("en"));
        SessionFacts::setCurrentLanguageCode(QStringLiteral("en"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
        platform::SoundPlayer::setCurrent(&sounds);
        platform::UrlOpener::setCurrent(&opener);
        orders::registerOrdersScreens();
        app = std::make_unique<MyApp>();
        app->resize(1200, 800);
        OverlayHost::setWindow(app.get());
        app->show();
        testing::signInToStore(QStringLiteral("ecommerce"));
        testing::actAsOwner();
        installTeamRights(); // the edit buttons ask the page's rights, as in the dashboard
    }
    void TearDown() override {
        if (ToastCard* toast = currentToast()) delete toast;
        LoadingOverlay::instance().dismiss();
        OverlayHost::setWindow(nullptr);
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::SoundPlayer::setCurrent(nullptr);
        platform::UrlOpener::setCurrent(nullptr);
        PageAccess::setReadOnlyProvider({});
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
    template <class Screen> Screen* open(const QString& route, const QVariant& argument = {}) {
        router().replaceAll(QStringLiteral("/orders"));
        router().push(route, argument);
        return router().currentPage() ? router().currentPage()->findChild<Screen*>() : nullptr;
    }
    [[nodiscard]] static QString toastText() {
        return currentToast() ? currentToast()->message() : QString();
    }
    static bool waitFor(const std::function<bool()>& done, int ms = 5000) {
        return QTest::qWaitFor(done, ms);
    }

    // The order of the store with that id (to change it before it is loaded).
    Json& storeOrder(qint64 id) {
        for (Json& order : routes.orders)
            if (order["id"] == id) return order;
        routes.orders.push_back(Json{{"id", id}});
        return routes.orders.back();
    }
    static Json stateLog(std::initializer_list<int> states) {
        Json log = Json::array();
        for (const int state : states)
            log.push_back(Json{{"stateID", state}});
        return log;
    }

    ScopedInstantAnimations instant;
    platform::FakeSoundPlayer sounds;
    platform::FakeUrlOpener opener;
    testbackend::OrderRoutes routes{backend};
    std::unique_ptr<MyApp> app;
};

} // namespace velmora::test
