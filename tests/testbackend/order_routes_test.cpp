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

// The sales figures are those of the month's orders that are not cancelled: before discounts with the tax
// on the full price, after discounts as the customer paid, net less the refunds of returns completed this
// month; delivery counts in none. The conversion line counts the orders from the month of the earliest one
// on and keeps the seeded figures of the months before it.
TEST(OrderRoutes, TheOverviewsSalesAndConversionFollowTheOrders) {
    using velmora::testbackend::OverviewRoutes;
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const auto at = [](const QDate& day) { return day.toString(Qt::ISODate).toStdString() + "T12:00:00"; };
    const auto item = [](qint64 product, double price, double off, double coupon, double tax, int qty) {
        return Json{{"productID", product},
                    {"product", Json{{"productNameEn", "P" + std::to_string(product)}}},
                    {"pricePerUnit", price},
                    {"discountPerUnit", off},
                    {"couponDiscountPerUnit", coupon},
                    {"taxPerUnit", tax},
                    {"qty", qty}};
    };
    const auto returned = [&](qint64 state, const QDate& refunded, double amount) {
        return Json{{"dateCreated", at(refunded)},
                    {"returnOrderStateID", state},
                    {"returnAmount", amount},
                    {"logs", Json::array({Json{{"stateID", 1}, {"dateCreated", at(refunded)}},
                                          Json{{"stateID", state}, {"dateCreated", at(refunded)}}})}};
    };
    const auto order = [&](qint64 state, const QDate& placed, Json items, Json returns = Json::array()) {
        return Json{{"orderStateID", state},
                    {"orderDate", at(placed)},
                    {"vatEnabled", true},
                    {"orderLevelTaxPercentage", 5},
                    {"deliveryPrice", 2.0},
                    {"items", std::move(items)},
                    {"returnOrders", std::move(returns)}};
    };
    const Json orders =
        Json::array({// 2 units of 10.000 less 1.000 off and a 1.000 coupon, taxed on the 8.000 left.
                     order(1, first, Json::array({item(11, 10, 1, 1, 0.4, 2)})),
                     // Refunded this month: 10.500 of it comes off the net; a return still open does not.
                     order(8, first, Json::array({item(12, 20, 0, 0, 1, 1)}),
                           Json::array({returned(5, first, 10.5), returned(3, first, 5)})),
                     order(2, first, Json::array({item(13, 100, 0, 0, 5, 1)})),
                     // Two months back, its return refunded last month: neither is this month's.
                     order(8, first.addMonths(-2).addDays(9), Json::array({item(12, 50, 0, 0, 2.5, 1)}),
                           Json::array({returned(5, first.addMonths(-1).addDays(3), 52.5)}))});
    const std::string from = first.toString(Qt::ISODate).toStdString();
    const std::string to = first.addMonths(1).addDays(-1).toString(Qt::ISODate).toStdString();
    const Json month{{"FromDate", from}, {"ToDate", to}};
    Json body{{"ordersCount", month}, {"TzOffsetMinutes", 0}};
    for (const char* key :
         {"grossSalesValue", "salesAfterDiscountsValue", "netSalesValue", "topSalesByProducts"})
        body[key] = Json::array({month});
    Json statistics = OverviewRoutes::demoStatistics(body);
    OverviewRoutes::countOrders(statistics, body, orders);

    const struct {
        const char* key;
        double value;
    } sales[] = {{"grossSalesValue", 21.0 + 21.0},
                 {"salesAfterDiscountsValue", 16.8 + 21.0},
                 {"netSalesValue", 16.8 + 21.0 - 10.5}};
    for (const auto& [key, value] : sales) {
        SCOPED_TRACE(key);
        ASSERT_EQ(statistics[key].size(), 1u);
        EXPECT_NEAR(statistics[key][0]["value"].get<double>(), value, 1e-9);
        EXPECT_EQ(statistics[key][0]["currency"]["currencyCode"], "OMR");
    }
    const Json products = statistics["topSalesByProducts"];
    ASSERT_EQ(products.size(), 2u) << products.dump();
    EXPECT_EQ(products[0]["id"], 12);
    EXPECT_NEAR(products[0]["value"].get<double>(), 21.0, 1e-9);
    EXPECT_EQ(products[1]["name"], "P11");
    EXPECT_NEAR(products[1]["value"].get<double>(), 16.8, 1e-9);

    // Four and three months back the store holds nothing: the seeded months stand. From two months back
    // on every month is counted, the empty one included.
    const struct {
        int back;
        qint64 count;
        bool seeded;
    } months[] = {{4, 41, true}, {3, 58, true}, {2, 1, false}, {1, 0, false}, {0, 2, false}};
    const Json seeded = OverviewRoutes::demoStatistics(body)["conversionRate"];
    const Json line = statistics["conversionRate"];
    ASSERT_EQ(line.size(), 5u);
    for (const auto& [back, count, isSeeded] : months) {
        const Json& point = line[size_t(4 - back)];
        SCOPED_TRACE(point.dump());
        EXPECT_EQ(point["fromDate"].get<std::string>().substr(0, 10),
                  first.addMonths(-back).toString(Qt::ISODate).toStdString());
        EXPECT_EQ(point["count"], count);
        if (isSeeded)
            EXPECT_EQ(point, seeded[size_t(4 - back)]);
        else
            EXPECT_NEAR(point["percentage"].get<double>(),
                        std::round(double(count) * 1000 / point["value"].get<double>()) / 10, 1e-9);
    }
}

// In the demo store the sales cards and charts are those of the orders the orders list shows: cancelling
// an order takes what its products sold off each of them, also after a restart; the classifications add up
// to the sales after discounts. No month of the conversion line reads 0 for want of seeded orders.
TEST(OrderRoutes, TheOverviewsSalesMoveWithTheStoresOrders) {
    using velmora::testbackend::OverviewRoutes;
    velmora::store_calls::KeptStore kept;
    const auto call = [&](const char* path, const Json& body) {
        return callAs(kept.network, *kept.backend, QString::fromLatin1(path), "en",
                      AuthRoutes::kDemoMerchantId, "POST", body);
    };
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const Json month{{"FromDate", first.toString(Qt::ISODate).toStdString()},
                     {"ToDate", first.addMonths(1).addDays(-1).toString(Qt::ISODate).toStdString()}};
    Json body{{"ordersCount", month}, {"TzOffsetMinutes", 0}};
    for (const char* key : {"grossSalesValue", "salesAfterDiscountsValue", "netSalesValue",
                            "topSalesByProducts", "salesByClassifications"})
        body[key] = Json::array({month});
    const auto statistics = [&] { return call(OverviewRoutes::kStatisticsPath, body)["returnedValue"]; };
    const auto valueOf = [](const Json& rows) {
        double sum = 0;
        for (const Json& row : rows)
            sum += row["value"].get<double>();
        return sum;
    };
    kept.start();
    const Json before = statistics();
    EXPECT_GT(valueOf(before["grossSalesValue"]), valueOf(before["salesAfterDiscountsValue"]));
    EXPECT_NEAR(valueOf(before["salesByClassifications"]), valueOf(before["salesAfterDiscountsValue"]), 1e-6);
    for (const Json& point : before["conversionRate"])
        EXPECT_GT(point["percentage"].get<double>(), 0) << point.dump();

    // #1207 (placed a few hours ago, not cancelled): what its products sold, as its lines charge them.
    const Json order =
        callAs(kept.network, *kept.backend, QStringLiteral("/api/Order/getOrderDetails?orderID=1207"), "en",
               AuthRoutes::kDemoMerchantId)["returnedValue"];
    double paid = 0;
    for (const Json& l : order["items"])
        paid += (l["pricePerUnit"].get<double>() - l["discountPerUnit"].get<double>() -
                 l["couponDiscountPerUnit"].get<double>() + l["taxPerUnit"].get<double>()) *
                l["qty"].get<double>();
    ASSERT_GT(paid, 0);
    ASSERT_EQ(call(OrderRoutes::kChangeStatePath, Json{{"EntityID", 1207}, {"newStateID", 2}})["success"],
              true);
    for (const char* when : {"cancelled", "after a restart"}) {
        SCOPED_TRACE(when);
        if (std::string(when) != "cancelled") kept.start();
        const Json after = statistics();
        // Its lines carry no discount: it had sold as much before discounts as after.
        for (const char* key :
             {"grossSalesValue", "salesAfterDiscountsValue", "netSalesValue", "salesByClassifications"})
            EXPECT_NEAR(valueOf(before[key]) - valueOf(after[key]), paid, 1e-6) << key;
    }
}

} // namespace
