#include "auth_routes.h"
#include "demo_store.h"
#include "order_routes.h"
#include "overview_routes.h"
#include "store_calls.h"
#include "test_backend.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <set>

using velmora::store_calls::callAs;
using velmora::testbackend::AuthRoutes;
using velmora::testbackend::DemoStore;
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

// What an order shows is what it charges: a chosen option's price difference is in its line's unit price
// and tax, so a product costs the same on every seeded line once its options are taken out.
TEST(OrderRoutes, SeededLinesChargeTheirOptionsInTheUnitPriceAndTax) {
    std::map<qint64, double> basePrice;
    bool sawOption = false;
    for (const Json& order : OrderRoutes::demoOrders())
        for (const Json& line : order["items"]) {
            SCOPED_TRACE("order " + order["id"].dump() + ", line " + line["id"].dump());
            double options = 0;
            for (const Json& option : line["options"]) {
                options += (option.value("priceDelta", 0.0) - option.value("discountDelta", 0.0)) *
                           option.value("qty", 1);
                sawOption = true;
            }
            const double price = line["pricePerUnit"].get<double>();
            const auto known = basePrice.try_emplace(line["productID"].get<qint64>(), price - options).first;
            EXPECT_NEAR(price - options, known->second, 1e-9);
            const double net =
                price - line.value("discountPerUnit", 0.0) - line.value("couponDiscountPerUnit", 0.0);
            EXPECT_NEAR(line["taxPerUnit"].get<double>(), net * 0.05, 0.0005);
        }
    EXPECT_TRUE(sawOption);
}

// A seeded return refunds what its page adds up: its amount is what its units cost with their tax, and a
// refund recorded in the store's currency is that amount with the delivery refund and the delivery's VAT.
TEST(OrderRoutes, SeededReturnsRefundWhatTheirLinesCost) {
    size_t recorded = 0;
    for (const Json& order : OrderRoutes::demoOrders())
        for (const Json& returned : order["returnOrders"]) {
            SCOPED_TRACE("order " + order["id"].dump() + ", return " + returned["id"].dump());
            double lines = 0;
            for (const Json& item : returned["items"]) {
                const Json& line = item["orderItem"];
                lines += (line["pricePerUnit"].get<double>() - line["discountPerUnit"].get<double>() -
                          line["couponDiscountPerUnit"].get<double>() + line["taxPerUnit"].get<double>()) *
                         item["qty"].get<double>();
            }
            EXPECT_NEAR(returned["returnAmount"].get<double>(), lines, 0.0005);
            const double refund = returned["deliveryRefundAmount"].get<double>();
            for (const Json& paid : returned["returnPayments"])
                if (paid["currency"]["currencyCode"] == "OMR") {
                    EXPECT_NEAR(paid["amountReturned"].get<double>(), lines + refund * 1.05, 0.0005);
                    ++recorded;
                }
        }
    EXPECT_GT(recorded, 0u);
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

// A test may leave an order in any shape: what is missing or mistyped reads as absent, never throws.
TEST(OrderRoutes, MisshapenOrdersReadAsAbsent) {
    TestBackend backend;
    OrderRoutes routes(backend);
    const size_t wellFormed = routes.orders.size();
    routes.orders.push_back(Json{{"id", 2001}, {"stateLog", nullptr}, {"returnOrders", nullptr}});
    routes.orders.push_back(Json{{"id", 2002}, {"stateLog", Json{{"stateID", 1}}}, {"returnOrders", 7}});
    routes.orders.push_back(Json{{"id", 2003},
                                 {"stateLog", Json::array({"1", nullptr, Json{{"stateID", "8"}}})},
                                 {"returnOrders", Json::array({3, Json{{"logs", nullptr}}})},
                                 {"orderUser", "Salim"},
                                 {"company", 4}});
    routes.orders.push_back(Json{{"id", "2004"}, {"userID", "301"}, {"orderPhoneNumber", 968}});
    routes.orders.push_back(Json::array({1, 2}));
    routes.orders.push_back(nullptr);

    qint64 counted = 0;
    for (const Json& entry : routes.counts())
        if (entry["isOrderState"].get<bool>()) counted += entry["count"].get<qint64>();
    EXPECT_EQ(counted, qint64(wellFormed));

    const Json everything = routes.page(Json{{"SearchText", "Salim"}, {"PageSize", 100}}, false);
    EXPECT_FALSE(idsOf(everything).empty());
    for (const Json& body : {Json{{"StateID", 1}}, Json{{"ReturnStateID", 1}}, Json{{"CustomerID", 301}},
                             Json{{"SearchText", "20"}}, Json{{"SearchText", 5}}, Json("text")})
        EXPECT_NO_THROW((void)routes.page(body, true)) << body.dump();
    EXPECT_TRUE(
        routes.page(Json{{"PageIndex", std::numeric_limits<qint64>::max() / 2}, {"PageSize", 50}}, false)
            .empty());
    for (const qint64 id : {2001, 2002, 2003}) {
        EXPECT_TRUE(routes.availableActions(id).empty()) << id;
        EXPECT_EQ(routes.details(id, false)["id"], id);
    }
}

// Every invoice the store issues takes a number no other document has: an order's and a return's, issued
// on either side of restarts of the store on its kept data.
TEST(OrderRoutes, EveryInvoiceTakesANewNumberAlsoAfterARestart) {
    velmora::store_calls::KeptStore kept;
    const auto start = [&] { kept.start(); };
    const auto call = [&](const char* path, const Json& body) {
        return callAs(kept.network, *kept.backend, QString::fromLatin1(path), "en",
                      AuthRoutes::kDemoMerchantId, "POST", body);
    };
    // The invoice numbers of every order and return, each as often as it is held.
    const auto invoiceNumbers = [&] {
        std::multiset<qint64> numbers;
        const Json orders = call(OrderRoutes::kOrdersPath, Json{{"PageSize", 100}})["returnedValue"];
        const auto add = [&](const Json& payments) {
            for (const Json& p : payments)
                for (const Json& i : p["invoices"])
                    numbers.insert(i["id"].get<qint64>());
        };
        for (const Json& o : orders) {
            add(o["payments"]);
            for (const Json& r : o["returnOrders"])
                add(r["returnPayments"]);
        }
        return numbers;
    };
    start();
    const size_t seeded = invoiceNumbers().size();
    ASSERT_GT(seeded, 0u);

    // #1207's cash payment, a return of one of its lines and that return's refund, then the invoices of
    // #1199's payment and of a seeded refund that has none; the store starts again after each.
    const struct {
        const char* path;
        Json body;
    } issues[] = {
        {OrderRoutes::kPaymentPath, Json{{"OrderID", 1207}, {"PaymentMeanID", 1}}},
        {OrderRoutes::kReturnRefundPath, Json{{"ReturnOrderID", 37}}},
        {OrderRoutes::kGenerateInvoicePath, Json{{"ID", 4}, {"BoolValue", false}}},
        {OrderRoutes::kReturnInvoicePath, Json{{"ID", 1}, {"BoolValue", true}}},
        {OrderRoutes::kGenerateInvoicePath, Json{{"ID", 2}, {"BoolValue", true}}},
    };
    ASSERT_EQ(call(OrderRoutes::kCreateReturnPath,
                   Json{{"OrderID", 1207}, {"Items", Json::array({Json{{"orderItemID", 2}, {"qTY", 2}}})}})
                  .value("success", Json()),
              true);
    size_t issued = 0;
    for (const auto& issue : issues) {
        const Json answer = call(issue.path, issue.body);
        ASSERT_EQ(answer.value("success", Json()), true) << issue.path << ": " << answer.dump();
        ++issued;
        start();
        const std::multiset<qint64> numbers = invoiceNumbers();
        EXPECT_EQ(numbers.size(), seeded + issued) << issue.path;
        EXPECT_EQ(std::set<qint64>(numbers.begin(), numbers.end()).size(), numbers.size()) << issue.path;
    }
}

// The overview counts the store's own orders and returns of the month: the orders list's orders placed
// this month that are not cancelled, one fewer once one of them is cancelled and one more return once a
// return is created, also after a restart. A new order's notification bears the order's own time.
TEST(OrderRoutes, TheOverviewCountsTheMonthsOrdersAndReturnsAsTheyStand) {
    using velmora::testbackend::OverviewRoutes;
    velmora::store_calls::KeptStore kept;
    const auto call = [&](const char* path, const Json& body, const QByteArray& verb = "POST") {
        return callAs(kept.network, *kept.backend, QString::fromLatin1(path), "en",
                      AuthRoutes::kDemoMerchantId, verb, body);
    };
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    const Json month{{"FromDate", first.toString(Qt::ISODate).toStdString()},
                     {"ToDate", first.addMonths(1).addDays(-1).toString(Qt::ISODate).toStdString()}};
    const auto statistics = [&] {
        return call(OverviewRoutes::kStatisticsPath, Json{{"ordersCount", month},
                                                          {"returnOrdersCount", month},
                                                          {"TzOffsetMinutes", 0}})["returnedValue"];
    };
    // This month's orders as the orders list shows them, those not cancelled, and its returns.
    const std::string thisMonth = first.toString(QStringLiteral("yyyy-MM")).toStdString();
    const auto listed = [&] {
        qint64 orders = 0, returns = 0;
        const Json all = call(OrderRoutes::kOrdersPath, Json{{"PageSize", 100}});
        for (const Json& o : all["returnedValue"]) {
            if (o["orderDate"].get<std::string>().starts_with(thisMonth) && o["orderStateID"] != 2) ++orders;
            for (const Json& r : o["returnOrders"])
                if (r["dateCreated"].get<std::string>().starts_with(thisMonth)) ++returns;
        }
        return std::pair{orders, returns};
    };
    kept.start();
    const auto [orders, returns] = listed();
    Json shown = statistics();
    EXPECT_EQ(shown["ordersCount"]["count"], orders);
    EXPECT_EQ(shown["returnOrdersCount"]["count"], returns);

    // A return of #1207 (placed a few hours ago) is created and #1206 cancelled.
    ASSERT_EQ(call(OrderRoutes::kCreateReturnPath,
                   Json{{"OrderID", 1207},
                        {"Items", Json::array({Json{{"orderItemID", 2}, {"qTY", 2}}})}})["success"],
              true);
    ASSERT_EQ(call(OrderRoutes::kChangeStatePath, Json{{"EntityID", 1206}, {"newStateID", 2}})["success"],
              true);
    for (const char* when : {"changed", "after a restart"}) {
        SCOPED_TRACE(when);
        if (std::string(when) != "changed") kept.start();
        shown = statistics();
        EXPECT_EQ(shown["ordersCount"]["count"], orders - 1);
        EXPECT_EQ(shown["returnOrdersCount"]["count"], returns + 1);
        EXPECT_EQ(listed(), std::pair(orders - 1, returns + 1));
    }

    const Json notifications = call("/api/Core/Notification/GetMerchantNotifications?pageIndex=0&pageSize=10",
                                    Json(), "GET")["returnedValue"]["notifications"];
    const std::string placed =
        call("/api/Order/getOrderDetails?orderID=1207", Json(), "GET")["returnedValue"]["orderDate"];
    ASSERT_FALSE(notifications.empty());
    EXPECT_EQ(notifications[0]["forwardToPage"], "OrderDetailsView2:1207");
    EXPECT_EQ(notifications[0]["createdAt"], placed + "Z");
}

} // namespace
