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

// What an Arabic order page shows in Latin letters: the shipment texts that read English on both pages
// (the two waybill actions, the shipment status block), currency codes, and the demo store's products,
// people, places, reasons and the carrier's tracking events.
inline const QSet<QString>& ordersLatinNames() {
    static const QSet<QString> names = {
        QStringLiteral("Copy Shipment Number Track Shipment Website Shipment Status Weight KG Location "
                       "Number of Pieces"),
        QStringLiteral("SAR USD"),
        QStringLiteral("Oud Royale ml Amber Musk Gift Box Rose Attar Maha Al-Lawati Muscat Seeb"),
        QStringLiteral("The bottle arrived damaged Wrong size"),
        QStringLiteral(
            "Out for Delivery Received at Operations Facility Record created Picked up from the store"),
        QStringLiteral("With the courier since the morning")};
    return names;
}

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
