#pragma once

// The screen fixture with the demo store's orders, signed in as the owner of an e-commerce store, the order
// screens registered.

#include "features/orders/orders_screens.h"
#include "order_routes.h"
#include "platform/url_opener.h"
#include "support/screen_test.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velmora::test {

class OrdersTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        platform::UrlOpener::setCurrent(&opener);
        orders::registerOrdersScreens();
        app->resize(1200, 800);
        signInAsOwner(QStringLiteral("ecommerce"));
        installTeamRights(); // the edit buttons ask the page's rights, as in the dashboard
    }
    void TearDown() override {
        ScreenTest::TearDown();
        platform::UrlOpener::setCurrent(nullptr);
    }
    // Opens the route over the orders list.
    template <class Screen> Screen* open(const QString& route, const QVariant& argument = {}) {
        router().replaceAll(QStringLiteral("/orders"));
        router().push(route, argument);
        return shownScreen<Screen>();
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

    platform::FakeUrlOpener opener;
    testbackend::OrderRoutes routes{backend};
};

} // namespace velmora::test
