#include "order_routes.h"
#include "test_backend.h"

#include <gtest/gtest.h>

#include <set>

using velmora::testbackend::OrderRoutes;
using velmora::testbackend::TestBackend;

namespace {

std::set<qint64> idsOf(const Json& page) {
    std::set<qint64> ids;
    for (const Json& order : page)
        ids.insert(order["id"].get<qint64>());
    return ids;
}

qint64 lastState(const Json& logs) {
    return logs.back()["stateID"].get<qint64>();
}

// The demo store's orders: every state, filters, paging and the typed texts' language.
TEST(OrderRoutes, CountsCoverEveryStateAndAddUpToTheOrders) {
    TestBackend backend;
    const OrderRoutes routes(backend);
    qint64 orders = 0;
    std::set<qint64> orderStates;
    std::set<qint64> returnStates;
    for (const Json& entry : routes.counts()) {
        if (entry["isOrderState"].get<bool>()) {
            orders += entry["count"].get<qint64>();
            if (entry["count"].get<qint64>() > 0) orderStates.insert(entry["stateID"].get<qint64>());
        } else if (entry["count"].get<qint64>() > 0) {
            returnStates.insert(entry["stateID"].get<qint64>());
        }
    }
    EXPECT_EQ(orders, qint64(routes.orders.size()));
    EXPECT_EQ(orderStates.size(), 13u);
    EXPECT_EQ(returnStates.size(), 5u);
}

TEST(OrderRoutes, PagesFilterBySearchStateReturnStateAndCustomer) {
    TestBackend backend;
    const OrderRoutes routes(backend);
    const Json first = routes.page(
        Json{{"SearchText", ""}, {"StateID", nullptr}, {"PageIndex", 0}, {"PageSize", 10}}, false);
    EXPECT_EQ(first.size(), 10u);
    const Json rest = routes.page(Json{{"PageIndex", 1}, {"PageSize", 10}}, false);
    EXPECT_EQ(first.size() + rest.size(), routes.orders.size());

    for (const Json& order : routes.page(Json{{"StateID", 8}, {"PageSize", 50}}, false))
        EXPECT_EQ(lastState(order["stateLog"]), 8);
    for (const Json& order : routes.page(Json{{"ReturnStateID", 3}, {"PageSize", 50}}, false)) {
        bool any = false;
        for (const Json& r : order["returnOrders"])
            any = any || lastState(r["logs"]) == 3;
        EXPECT_TRUE(any) << order["id"];
    }
    EXPECT_EQ(
        idsOf(routes.page(Json{{"SearchText", "سالم"}, {"CustomerID", 301}, {"PageSize", 50}}, false)).size(),
        4u);
    EXPECT_EQ(idsOf(routes.page(Json{{"SearchText", "oasis"}, {"PageSize", 50}}, false)).size(), 3u);
    EXPECT_EQ(idsOf(routes.page(Json{{"SearchText", "1204"}}, false)), std::set<qint64>{1204});
}

TEST(OrderRoutes, TypedTextsFollowTheLanguage) {
    TestBackend backend;
    OrderRoutes routes(backend);
    EXPECT_EQ(routes.details(1207, false)["orderUser"]["firstName"], "Salim");
    EXPECT_EQ(routes.details(1207, true)["orderUser"]["firstName"], "سالم");
    // Records that carry both languages keep both.
    EXPECT_EQ(routes.details(1207, true)["orderState"]["stateNameEn"], "New");
    EXPECT_TRUE(routes.details(99, false).is_null());
    EXPECT_EQ(routes.availableActions(1207).size(), 2u);
    EXPECT_TRUE(routes.availableActions(1192).empty());
}

} // namespace
