#pragma once

// The root application offscreen against the in-process test backend with its stock master data, signed
// in to the demo merchant's Omani store (or the Saudi one) as the owner, the stock screens registered.

#include "features/inventory/stock_screens.h"
#include "navigation/deferred_modules.h"
#include "navigation/offscreen_app.h"
#include "navigation/route_guards.h"
#include "navigation/shell_fixture.h"
#include "net/net_fixture.h"
#include "session/session_readiness.h"
#include "stock_routes.h"

#include <QCoroTask>

namespace velmora::test {

class StockTest : public NetTest, protected testing::OffscreenApp {
protected:
    void SetUp() override {
        NetTest::SetUp();
        signInAs(testbackend::StockRoutes::kOmaniMerchant);
        SessionFacts::setCurrentLocale(QStringLiteral("en"));
        SessionFacts::setCurrentLanguageCode(QStringLiteral("en"));
        inventory::registerStockScreens();
        openApp();
        testing::signInToStore(QStringLiteral("ecommerce"));
        testing::actAsOwner();
    }
    void TearDown() override {
        closeApp();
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

    // The login token of a member of the merchant's store.
    void signInAs(qint64 merchant, const QString& member = QStringLiteral("owner@store.test")) {
        signIn(testbackend::AuthRoutes::makeJwt(
            Json{{"MerchantID", QString::number(merchant).toStdString()}, {"sub", member.toStdString()}}));
    }

    static void member(QMap<QString, qint64> levels) {
        MyPermissionsEntity rights;
        rights.isOwner = false;
        rights.grantsAll = false;
        rights.levels = std::move(levels);
        SessionRights::instance().setCurrentPermissions(rights);
    }
    template <class Screen> Screen* screen() const {
        RoutePage* top = router().currentPage();
        return top ? top->findChild<Screen*>() : nullptr;
    }
    template <class Screen> Screen* open(const QString& route, const QVariant& argument = {}) {
        router().push(route, argument);
        return screen<Screen>();
    }
    static bool waitFor(const std::function<bool()>& done, int ms = 5000) {
        return QTest::qWaitFor(done, ms);
    }
    // The requests sent to the path so far.
    [[nodiscard]] qsizetype sent(const char* path) const {
        return backend.requestsTo(QLatin1String(path)).size();
    }
    [[nodiscard]] Json lastBody(const char* path) const {
        const auto request = backend.lastRequestTo(QLatin1String(path));
        return request ? request->json() : Json();
    }

    testbackend::StockRoutes stock{backend};
};

} // namespace velmora::test
