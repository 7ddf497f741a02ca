#include "core/json.h"
#include "core/session_facts.h"
#include "features/orders/order_figures.h"
#include "l10n/s.h"

#include <gtest/gtest.h>

namespace velmora::orders {
namespace {

template <class T> T read(const char* json) {
    return T::fromJson(Json::parse(json));
}

class OrderFiguresTest : public ::testing::Test {
protected:
    void SetUp() override {
        S::load("en");
        SessionFacts::setCurrentLocale("en");
    }
    void TearDown() override {
        S::load("en");
        SessionFacts::reset();
    }
};

OrderCountEntity count(qint64 id, const char* en, qint64 n, bool isOrderState = true) {
    OrderCountEntity entry;
    entry.stateID = id;
    entry.count = n;
    entry.isOrderState = isOrderState;
    OrderStateEntity state;
    state.id = id;
    state.stateNameEn = QString::fromUtf8(en);
    state.stateNameAr = QString::fromUtf8(en) + QStringLiteral("-ar");
    (isOrderState ? entry.orderState : entry.returnOrderState) = state;
    return entry;
}

QStringList labels(const QList<OrdersTab>& tabs) {
    QStringList out;
    for (const OrdersTab& tab : tabs)
        out.append(tab.label);
    return out;
}

TEST_F(OrderFiguresTest, TabsPutPendingFirstAndTheFinishedPairLast) {
    const QList<OrderCountEntity> counts{count(1, "New", 2),
                                         count(8, "Completed", 4),
                                         count(12, "Pending", 1),
                                         count(2, "Cancelled", 3),
                                         count(3, "Confirmed", 5),
                                         count(1, "Requested", 7, false),
                                         count(4, "Inspecting", 1, false)};
    const QList<OrdersTab> tabs = arrangeOrdersTabs(counts);
    EXPECT_EQ(labels(tabs), (QStringList{"All", "Pending", "New", "Confirmed", "Requested", "Inspecting",
                                         "Cancelled", "Completed"}));
    // Indexes stay those of the server's order; "All" counts only the order states.
    EXPECT_EQ(tabs[1].index, 3);
    EXPECT_EQ(tabs[4].index, 6);
    EXPECT_EQ(tabs.last().index, 2);
    EXPECT_EQ(tabs[0].count, 15);
    EXPECT_EQ(tabs[4].count, 7);
    EXPECT_TRUE(tabs[4].isReturn);
    EXPECT_EQ(tabs[4].iconDistance, 6);
    EXPECT_EQ(tabs[5].iconDistance, 8); // return state 4
    // The finished states take the green badge on dark green.
    for (const int shown : {6, 7}) {
        EXPECT_EQ(tabs[shown].badgeColor, QColor(0xFF008C36)) << shown;
        EXPECT_EQ(tabs[shown].background, QColor(0xFF32483A)) << shown;
    }
    EXPECT_FALSE(tabs[1].badgeColor);
}

TEST_F(OrderFiguresTest, TabsWithoutTheFinishedPairOrInArabic) {
    // Completed alone stays in place, still green.
    const QList<OrdersTab> alone =
        arrangeOrdersTabs({count(1, "New", 1), count(8, "Completed", 1), count(12, "Pending", 0)});
    EXPECT_EQ(labels(alone), (QStringList{"All", "Pending", "New", "Completed"}));
    EXPECT_TRUE(alone[3].badgeColor);
    // A failed counts answer leaves "All" with 0.
    const QList<OrdersTab> none = arrangeOrdersTabs({});
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none[0].count, 0);

    // The Arabic interface compares the Arabic words.
    S::load("ar");
    SessionFacts::setCurrentLocale("ar");
    OrderCountEntity completed = count(8, "x", 1);
    completed.orderState->stateNameAr = QStringLiteral("مكتمل");
    OrderCountEntity cancelled = count(2, "y", 1);
    cancelled.orderState->stateNameAr = QStringLiteral("ملغي");
    const QList<OrdersTab> arabic = arrangeOrdersTabs({completed, count(1, "New", 1), cancelled});
    EXPECT_EQ(labels(arabic).mid(1), (QStringList{"New-ar", "ملغي", "مكتمل"}));
}

TEST_F(OrderFiguresTest, SelectionsMoveTheFilters) {
    PaginationController paging;
    paging.pageIndex = 3;
    OrdersSelection selection;
    OrdersTab returnTab;
    returnTab.index = 5;
    returnTab.stateId = 2;
    returnTab.isReturn = true;
    selection.selectTab(returnTab, paging);
    EXPECT_EQ(selection.returnStateId, 2);
    EXPECT_FALSE(selection.orderStateId);
    EXPECT_TRUE(selection.showsReturns());
    EXPECT_EQ(paging.pageIndex, 0);

    UserEntity customer;
    customer.userID = 301;
    paging.pageIndex = 2;
    selection.selectCustomer(customer, paging);
    EXPECT_EQ(selection.selectedTabIndex, -1);
    EXPECT_FALSE(selection.returnStateId);
    EXPECT_EQ(paging.pageIndex, 0);

    // Typing while a state is selected: no tab, no state filter, the customer stays.
    OrdersTab stateTab;
    stateTab.index = 2;
    stateTab.stateId = 8;
    selection.selectTab(stateTab, paging);
    selection.customer = customer;
    selection.searchChanged("salim");
    EXPECT_EQ(selection.selectedTabIndex, -1);
    EXPECT_FALSE(selection.orderStateId);
    EXPECT_FALSE(selection.returnStateId);
    EXPECT_EQ(selection.customer->userID, 301);
    selection.searchChanged("");
    EXPECT_EQ(selection.selectedTabIndex, 0);

    selection.clearCustomer();
    EXPECT_FALSE(selection.customer);
    EXPECT_EQ(selection.selectedTabIndex, 0);
}

TEST_F(OrderFiguresTest, TheFirstRequestAndAFilteredOne) {
    PaginationController paging;
    OrdersSelection selection;
    EXPECT_EQ(ordersRequest(ordersFilter(selection), "", paging.pageIndex, paging.pageSize).toJson(),
              Json::parse(R"({"SearchText": "", "StateID": null, "ReturnStateID": null, "PageIndex": 0,
                              "PageSize": 10, "CustomerID": null})"));
    selection.returnStateId = 3;
    selection.customer = UserEntity{};
    selection.customer->userID = 77;
    paging.pageIndex = 2;
    const Json body =
        ordersRequest(ordersFilter(selection), "  5812 ", paging.pageIndex, paging.pageSize).toJson();
    EXPECT_EQ(body["SearchText"], "5812");
    EXPECT_EQ(body["ReturnStateID"], 3);
    EXPECT_EQ(body["PageIndex"], 2);
    EXPECT_EQ(body["CustomerID"], 77);
}

TEST_F(OrderFiguresTest, CustomerFilterAndChip) {
    const auto order = read<OrderEntity>(R"({"userID": 305, "isCompany": true,
        "company": {"companyName": "Oasis"}, "orderUser": {"firstName": "Khalid"}})");
    const std::optional<UserEntity> customer = customerFilterOf(order);
    ASSERT_TRUE(customer);
    EXPECT_EQ(customer->userID, 305);
    EXPECT_EQ(customer->isCompany, true);
    EXPECT_EQ(customer->getName(), "Oasis");
    EXPECT_FALSE(customerFilterOf(OrderEntity{}));

    const QList<OrdersTab> tabs = arrangeOrdersTabs({count(1, "New", 1), count(1, "Requested", 1, false)});
    OrdersSelection selection;
    EXPECT_EQ(filterChip(selection, tabs).label, "All");
    selection.returnStateId = 1;
    const FilterChip chip = filterChip(selection, tabs);
    EXPECT_EQ(chip.label, "Requested");
    EXPECT_TRUE(chip.isReturn);
    EXPECT_EQ(chip.stateId, 1);
}

TEST_F(OrderFiguresTest, NamesAndAddresses) {
    const auto guest = read<OrderEntity>(R"({"nationalAddress": "MZN-2281"})");
    EXPECT_EQ(getUsernameByOrder(&guest), " ");
    EXPECT_EQ(getAddressByOrder(&guest), " - MZN-2281");
    EXPECT_EQ(getUsernameByOrder(nullptr), "");
    EXPECT_EQ(getAddressByOrder(nullptr), "");

    const auto noCity = read<OrderEntity>(
        R"({"orderUser": {"firstName": "Ahmed", "countryCode": "om", "district": " ", "address": "Villa 5"}})");
    EXPECT_EQ(getUsernameByOrder(&noCity), "Ahmed ");
    EXPECT_EQ(getAddressByOrder(&noCity), "OM Villa 5");

    const auto company = read<OrderEntity>(R"({"isCompany": true, "company": {"companyName": "Oasis",
        "countryCode": "om", "city": {"cityNameEn": "Muscat", "cityNameAr": "مسقط"}, "streetName": "Souq St",
        "postalZone": "112"}, "orderUser": {"countryCode": "sa"}})");
    EXPECT_EQ(getUsernameByOrder(&company), "Oasis");
    EXPECT_EQ(getAddressByOrder(&company), "OM Muscat Souq St 112");
}

TEST_F(OrderFiguresTest, ListPriceCountsAQuantitylessLineOnceForItsTaxToo) {
    // One line without a quantity, one of two: 10 + 2 x 4 with 5 % tax, delivery 2 with 5 %.
    const auto order = read<OrderEntity>(R"({"vatEnabled": true, "orderLevelTaxPercentage": 5,
        "deliveryPrice": 2, "items": [
            {"pricePerUnit": 10, "taxPerUnit": 0.5},
            {"pricePerUnit": 4, "discountPerUnit": 1, "couponDiscountPerUnit": 0.5, "taxPerUnit": 0.125, "qty": 2}]})");
    const double expected = 10 + 8 + (0.5 + 0.25 + 0.1) + 2 - 2 - 1;
    EXPECT_DOUBLE_EQ(orderListPrice(order), expected);
    const OrderSums card = orderSums(order, *order.items, 2);
    EXPECT_DOUBLE_EQ(card.total, expected); // the list shows the card's total
    EXPECT_EQ(storeMoney(orderListPrice(order)), "OMR 17.850");

    // Without VAT the list adds no tax at all.
    OrderEntity untaxed = order;
    untaxed.vatEnabled = false;
    EXPECT_DOUBLE_EQ(orderListPrice(untaxed), 10 + 8 + 2 - 2 - 1);
}

TEST_F(OrderFiguresTest, ReturnAmountAddsTheDeliveryRefundsTax) {
    const auto order = read<OrderEntity>(R"({"vatEnabled": true, "orderLevelTaxPercentage": 5})");
    const auto returned = read<ReturnOrderEntity>(R"({"returnAmount": 10, "deliveryRefundAmount": 2})");
    EXPECT_EQ(storeMoney(returnListAmount(order, returned)), "OMR 12.100");
    OrderEntity untaxed = order;
    untaxed.vatEnabled = false;
    EXPECT_DOUBLE_EQ(returnListAmount(untaxed, returned), 12);
}

TEST_F(OrderFiguresTest, PaidAsideAddsOnlyTheShownCurrency) {
    const auto order = read<OrderEntity>(R"({"exchangeRateUsed": 9.75, "payments": [
        {"statusID": 2, "amountPaid": 50, "currency": {"currencyCode": "USD", "decimalPlaces": 2}},
        {"statusID": 2, "amountPaid": 100, "currency": {"currencyCode": "SAR", "decimalPlaces": 2}},
        {"statusID": 6, "amountPaid": 7, "currency": {"currencyCode": "SAR", "decimalPlaces": 2}},
        {"statusID": 2, "amountPaid": 95, "currency": {"currencyCode": "SAR"}},
        {"statusID": 2, "amountPaid": 30, "currency": {"currencyCode": "OMR", "decimalPlaces": 3}}]})");
    EXPECT_EQ(paidAside(order), QStringLiteral("\u2066SAR 195.00\u2069"));
    const std::optional<PaidRow> row = paidRow(order, nullptr);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value, QStringLiteral("\u2066SAR 195.00  ≈  OMR 20.000\u2069"));
    EXPECT_EQ(row->rateLine, QStringLiteral("\u20661 OMR = 9.7500 SAR\u2069"));

    // Store-currency payments and other statuses make no row; no rate, no "≈" and no rate line.
    const auto local = read<OrderEntity>(R"({"payments": [
        {"statusID": 2, "amountPaid": 30, "currency": {"currencyCode": "OMR"}},
        {"statusID": 5, "amountPaid": 30, "currency": {"currencyCode": "SAR"}}]})");
    EXPECT_EQ(paidAside(local), "");
    EXPECT_FALSE(paidRow(local, nullptr));
    OrderEntity noRate = order;
    noRate.exchangeRateUsed.reset();
    EXPECT_EQ(paidRow(noRate, nullptr)->value, QStringLiteral("\u2066SAR 195.00\u2069"));
    EXPECT_EQ(paidRow(noRate, nullptr)->rateLine, "");
}

TEST_F(OrderFiguresTest, RefundRowTakesTheFirstForeignRefundsCurrency) {
    const auto returned = read<ReturnOrderEntity>(R"({"returnPayments": [
        {"amountReturned": 0, "currency": {"currencyCode": "USD"}},
        {"amountReturned": 40, "currency": {"currencyCode": "OMR"}},
        {"amountReturned": 20, "currency": {"currencyCode": "SAR", "decimalPlaces": 2}},
        {"amountReturned": 5, "currency": {"currencyCode": "USD"}},
        {"amountReturned": 10.5, "currency": {"currencyCode": "SAR"}}]})");
    EXPECT_EQ(paidRow(OrderEntity{}, &returned)->value, QStringLiteral("\u2066SAR 30.50\u2069"));
}

TEST_F(OrderFiguresTest, TotalsOfAnOrderAndOfAReturn) {
    const auto order = read<OrderEntity>(R"({"vatEnabled": false, "orderLevelTaxPercentage": 5, "items": [
        {"pricePerUnit": 20, "discountPerUnit": 2, "couponDiscountPerUnit": 1, "taxPerUnit": 0.85}]})");
    const OrderSums sums = orderSums(order, *order.items, 3);
    EXPECT_DOUBLE_EQ(sums.subtotal, 20);
    EXPECT_DOUBLE_EQ(sums.vat, 0.85); // no delivery tax without VAT
    EXPECT_DOUBLE_EQ(sums.total, 20 + 0.85 + 3 - 2 - 1);
    OrderEntity taxed = order;
    taxed.vatEnabled = true;
    const OrderSums empty = orderSums(taxed, {}, 2);
    EXPECT_DOUBLE_EQ(empty.total, 2.1);
    EXPECT_EQ(storeMoney(empty.subtotal), "OMR 0.000");
}

TEST_F(OrderFiguresTest, StateWatchDecidesTheBackResult) {
    OrderStateWatch watch;
    watch.seen(std::nullopt); // a failed first load sees nothing
    watch.seen(3);
    EXPECT_FALSE(watch.backResult(false));
    EXPECT_TRUE(watch.backResult(true));
    watch.seen(5);
    watch.seen(3);
    EXPECT_TRUE(watch.stateChanged);
    EXPECT_EQ(watch.firstSeenStateId, 3);
    EXPECT_TRUE(watch.backResult(false));
}

TEST_F(OrderFiguresTest, TamaraMarkFollowsTheLastGatewayPayment) {
    const auto mixed = read<OrderEntity>(R"({"payments": [{"getwayID": 4, "statusID": 2},
        {"getwayID": 4, "statusID": 5}, {"getwayID": 3, "statusID": 2}, {"getwayID": 4, "statusID": 3}]})");
    EXPECT_EQ(tamaraMark(mixed), TamaraMark::authorized);
    const auto captured = read<OrderEntity>(R"({"payments": [{"getwayID": 4, "statusID": 6}]})");
    EXPECT_EQ(tamaraMark(captured), TamaraMark::captured);
    EXPECT_EQ(tamaraMark(OrderEntity{}), TamaraMark::none);
}

TEST_F(OrderFiguresTest, ShipmentFieldActionsByStateAndWaybill) {
    struct Case {
        const char* json;
        ShipmentField expected;
    };
    const Case cases[] = {
        {R"({"stateLog": [{"stateID": 6}]})", {.create = true}},
        {R"({"stateLog": [{"stateID": 5}]})", {.faded = true}},
        {R"({"stateLog": [{"stateID": 7}], "deliveryOrders": [{"awbNo": "1", "deliveryCompanyID": 1}]})",
         {.copy = true, .track = true, .recreate = true}},
        {R"({"stateLog": [{"stateID": 3}], "deliveryOrders": [{"awbNo": "1"}, {"awbNo": "2", "deliveryCompanyID": 2}]})",
         {.view = true, .copy = true, .track = true, .carrierTracks = true}},
        {R"({"stateLog": [{"stateID": 8}], "deliveryOrders": [{"awbNo": "1", "deliveryCompanyID": 2}, {"awbNo": ""}]})",
         {.create = true}},
    };
    for (const Case& c : cases) {
        const ShipmentField f = shipmentField(read<OrderEntity>(c.json));
        const ShipmentField& e = c.expected;
        EXPECT_EQ(std::tuple(f.faded, f.view, f.copy, f.track, f.recreate, f.create, f.carrierTracks),
                  std::tuple(e.faded, e.view, e.copy, e.track, e.recreate, e.create, e.carrierTracks))
            << c.json;
    }
}

TEST_F(OrderFiguresTest, TrackingAddressEncodesTheNumber) {
    EXPECT_EQ(trackingAddress("https://track.example/", "OM", "4412 3&x=1#").toString(QUrl::FullyEncoded),
              "https://track.example/om/ar/track/results?source=aramex&ShipmentNumber=4412%203%26x%3D1%23");
}

// The action bar: which buttons the order, the offered states and the pick check give.
TEST_F(OrderFiguresTest, ActionBarFollowsStatePaymentsAndThePickCheck) {
    const auto offered = [](std::initializer_list<int> ids) {
        QList<OrderStateEntity> states;
        for (const int id : ids) {
            OrderStateEntity state;
            state.id = id;
            states.append(state);
        }
        return states;
    };
    struct Case {
        const char* order;
        QList<OrderStateEntity> offered;
        bool scanned;
        bool returnButton, paymentButton, paymentEnabled;
        QList<qint64> states; // in the order shown
        QList<bool> enabled;
    };
    const Case cases[] = {
        // A new order without offered states: an empty bar.
        {R"({"stateLog": [{"stateID": 1}], "paymentMeanID": 1})", {}, true, false, false, true, {}, {}},
        // The states in the reverse of the server's order; cash without a payment: enabled.
        {R"({"stateLog": [{"stateID": 1}], "paymentMeanID": 1})",
         offered({3, 2}),
         true,
         true,
         true,
         true,
         {2, 3},
         {true, true}},
        // One payment of any status disables it; a card order has none.
        {R"({"stateLog": [{"stateID": 3}], "paymentMeanID": 2, "payments": [{"statusID": 3}]})",
         offered({4}),
         true,
         true,
         true,
         false,
         {4},
         {true}},
        {R"({"stateLog": [{"stateID": 3}], "paymentMeanID": 8})",
         offered({4}),
         true,
         true,
         false,
         true,
         {4},
         {true}},
        // Rejected without a settled payment: neither button; with one, the return only.
        {R"({"stateLog": [{"stateID": 9}], "paymentMeanID": 1})", {}, true, false, false, true, {}, {}},
        {R"({"stateLog": [{"stateID": 9}], "paymentMeanID": 1, "payments": [{"statusID": 6}]})",
         {},
         true,
         true,
         false,
         false,
         {},
         {}},
        // Not every line scanned: only the state 9 stays enabled.
        {R"({"stateLog": [{"stateID": 4}], "paymentMeanID": 8})",
         offered({5, 9}),
         false,
         true,
         false,
         true,
         {9, 5},
         {true, false}},
    };
    for (const Case& c : cases) {
        const ActionBarPlan plan = actionBarPlan(read<OrderEntity>(c.order), c.offered, c.scanned);
        SCOPED_TRACE(c.order);
        EXPECT_EQ(plan.returnButton, c.returnButton);
        EXPECT_EQ(plan.paymentButton, c.paymentButton);
        EXPECT_EQ(plan.paymentEnabled, c.paymentEnabled);
        QList<qint64> states;
        QList<bool> enabled;
        for (const ActionBarPlan::StateButton& button : plan.states) {
            states.append(button.state.id.value_or(0));
            enabled.append(button.enabled);
        }
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(enabled, c.enabled);
    }
}

// The pick check: codes fill lines one unit at a time, by the external code first, the GS1 product key
// included; a code with no room left is refused and ends the count.
TEST_F(OrderFiguresTest, BarcodesFillTheLinesOneByOne) {
    auto lines = QList<OrderItemEntity>{
        read<OrderItemEntity>(R"({"qty": 2, "product": {"externalBarcode": "6291100000113"},
            "orderItemInventories": [{"qty": 2, "unpreserveQTY": 0}]})"),
        read<OrderItemEntity>(R"({"qty": 1, "product": {"externalBarcode": "0036000291452"},
            "orderItemInventories": [{"qty": 1}]})"),
        read<OrderItemEntity>(R"({"qty": 1, "product": {"externalBarcode": "0036000291452"},
            "orderItemInventories": [{"qty": 1}]})"),
        read<OrderItemEntity>(R"({"qty": 1, "product": {"externalBarcode": "999", "internalBarcode": "RA-12"},
            "orderItemInventories": [{"qty": 1}]})"),
        // No barcode at all: counted as scanned; fully released inventories require nothing.
        read<OrderItemEntity>(R"({"qty": 3, "product": {"externalBarcode": " "}})"),
        read<OrderItemEntity>(R"({"qty": 2, "product": {"externalBarcode": "777"},
            "orderItemInventories": [{"qty": 2, "unpreserveQTY": 2}]})"),
    };
    const auto scanned = [&lines] {
        QList<qint64> counts;
        for (const OrderItemEntity& line : lines)
            counts.append(line.product->usableQTY.value_or(-1));
        return counts;
    };
    QStringList entered;
    BarcodeRecount result = recountBarcodes(lines, entered, std::nullopt);
    EXPECT_EQ(scanned(), (QList<qint64>{0, 0, 0, 0, 3, 0}));
    EXPECT_FALSE(result.linesScanned);
    EXPECT_EQ(result.outcome, BarcodeRecount::Outcome::counted);

    const QString gs1 = QStringLiteral("0100036000291452") + QChar(0x1D) + QStringLiteral("10A");
    for (const QString& code : {QStringLiteral("6291100000113"), QStringLiteral("6291100000113"), gs1,
                                QStringLiteral("036000291452"), QStringLiteral("RA-12")}) {
        entered.append(code);
        result = recountBarcodes(lines, entered, code);
        EXPECT_EQ(result.outcome, BarcodeRecount::Outcome::applied) << code.toStdString();
    }
    EXPECT_EQ(scanned(), (QList<qint64>{2, 1, 1, 1, 3, 0}));
    EXPECT_TRUE(result.linesScanned);

    // A third unit of the first product has no room left: refused, and the earlier codes stay.
    entered.append(QStringLiteral("6291100000113"));
    result = recountBarcodes(lines, entered, QStringLiteral("6291100000113"));
    EXPECT_EQ(result.outcome, BarcodeRecount::Outcome::notFound);
    EXPECT_EQ(entered.size(), 5);
    entered.insert(0, QStringLiteral("unknown"));
    EXPECT_EQ(recountBarcodes(lines, entered, std::nullopt).outcome, BarcodeRecount::Outcome::notFound);
    EXPECT_EQ(entered.size(), 5);
}

} // namespace
} // namespace velmora::orders
