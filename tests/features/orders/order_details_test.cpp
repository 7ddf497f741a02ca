#include "features/orders/order_details_view.h"
#include "features/orders/order_totals.h"
#include "features/orders/upper_order_data.h"
#include "features/orders_fixture.h"
#include "media_routes.h"
#include "net/remote_picture.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/title_widget.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace velmora::test {
namespace {

using orders::OrderDetailsView2;

const QString kDetails = QString::fromLatin1(testbackend::OrderRoutes::kDetailsPath);

class OrderDetailsTest : public OrdersTest {
protected:
    OrderDetailsView2* openLoaded(qint64 id, const QVariant& argument = {}) {
        auto* screen = open<OrderDetailsView2>(QStringLiteral("/orders/%1").arg(id), argument);
        if (screen) {
            EXPECT_TRUE(waitFor([&] { return screen->answered() && !screen->isLoading(); }));
        }
        return screen;
    }
    static QStringList actionTitles(const orders::UpperOrderData* header) {
        QStringList titles;
        for (QWidget* action : header->shipmentActions())
            titles.append(action->accessibleName());
        return titles;
    }
};

TEST_F(OrderDetailsTest, TitleCopiesTheOrderNumber) {
    storeOrder(57)["stateLog"] = stateLog({1, 3});
    OrderDetailsView2* screen = openLoaded(57);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->frame()->titleLabel()->text(), "Order # 57");
    EXPECT_EQ(backend.lastRequestTo(kDetails)->query, "orderID=57");
    EXPECT_TRUE(
        waitFor([&] { return backend.lastRequestTo(testbackend::OrderRoutes::kActionsPath).has_value(); }));
    screen->copyOrderNumber();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "57");
    EXPECT_EQ(toastText(), "Order Number copied successfully");
}

TEST_F(OrderDetailsTest, BackArrowTellsWhetherTheStateMoved) {
    storeOrder(57)["stateLog"] = stateLog({1, 3});
    OrderDetailsView2* screen = openLoaded(57);
    ASSERT_TRUE(screen);
    QSignalSpy back(screen->frame(), &TitleWidget::backRequested);
    EXPECT_FALSE(screen->backResult());
    storeOrder(57)["stateLog"] = stateLog({1, 3, 5});
    QCoro::waitFor(screen->getOrderDetails());
    storeOrder(57)["stateLog"] = stateLog({1, 3});
    QCoro::waitFor(screen->getOrderDetails());
    EXPECT_TRUE(screen->stateWatch().stateChanged);
    QTest::mouseClick(screen->frame()->backArrow(), Qt::LeftButton);
    ASSERT_EQ(back.size(), 1);
    EXPECT_TRUE(back.front().front().toBool());

    // Asked by its opener to refresh, it closes with true even when nothing changed.
    OrderDetailsView2* asked = openLoaded(57, QVariantMap{{"shouldRefresh", true}});
    ASSERT_TRUE(asked);
    EXPECT_FALSE(asked->stateWatch().stateChanged);
    EXPECT_TRUE(asked->backResult());
}

TEST_F(OrderDetailsTest, OnlyTheNewestOfOverlappingLoadsIsShown) {
    Json slow = storeOrder(57);
    slow["stateLog"] = stateLog({1, 3});
    slow["notes"] = "old";
    Json fresh = slow;
    fresh["stateLog"] = stateLog({1, 3, 4});
    fresh["notes"] = "new";
    storeOrder(57) = fresh;
    OrderDetailsView2* screen = openLoaded(57);
    ASSERT_TRUE(screen);
    testbackend::Answer late = testbackend::Answer::envelope(slow);
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    late.gate = gate;
    backend.once("GET", kDetails, late);
    backend.once("GET", kDetails, testbackend::Answer::envelope(fresh));
    QCoro::connect(screen->getOrderDetails(), screen, [] {});
    QCoro::connect(screen->getOrderDetails(), screen, [] {});
    EXPECT_TRUE(screen->isLoading());
    ASSERT_TRUE(waitFor([&] { return backend.requestsTo(kDetails).size() == 3 && !screen->isLoading(); }));
    gate->release();
    finishRequests(); // the slow answer arrives and is dropped
    EXPECT_EQ(screen->order()->notes, "new");
    EXPECT_EQ(screen->header()->notesField()->text(), "new");
}

TEST_F(OrderDetailsTest, ShipmentFieldByStateAndRights) {
    storeOrder(57)["stateLog"] = stateLog({1, 3, 4, 5, 6});
    OrderDetailsView2* shipping = openLoaded(57);
    ASSERT_TRUE(shipping);
    CustomTextField* field = shipping->header()->shipmentField();
    EXPECT_EQ(field->graphicsEffect(), nullptr); // full opacity
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->input()->placeholderText(), "No Waybill yet");
    EXPECT_EQ(actionTitles(shipping->header()), QStringList{"Create Waybill"});
    EXPECT_TRUE(shipping->header()->shipmentActions().front()->isEnabled());

    storeOrder(57)["stateLog"] = stateLog({1, 3, 4, 5});
    OrderDetailsView2* ready = openLoaded(57);
    auto* faded = qobject_cast<QGraphicsOpacityEffect*>(ready->header()->shipmentField()->graphicsEffect());
    ASSERT_TRUE(faded);
    EXPECT_DOUBLE_EQ(faded->opacity(), 0.5);
    EXPECT_TRUE(ready->header()->shipmentActions().isEmpty());

    // A view-only member may not create or recreate a waybill.
    storeOrder(58)["stateLog"] = stateLog({1, 3, 4, 5, 6, 7});
    storeOrder(58)["deliveryOrders"] = Json::array({Json{{"awbNo", "4412"}, {"deliveryCompanyID", 2}}});
    MyPermissionsEntity viewOnly;
    viewOnly.isOwner = false;
    viewOnly.grantsAll = false;
    viewOnly.levels = {{"ecommerce.orders", 1}};
    SessionRights::instance().setCurrentPermissions(viewOnly);
    storeOrder(57)["stateLog"] = stateLog({1, 3, 4, 5, 6});
    OrderDetailsView2* noWaybill = openLoaded(57);
    EXPECT_FALSE(noWaybill->header()->shipmentActions().front()->isEnabled());
    OrderDetailsView2* withWaybill = openLoaded(58);
    EXPECT_EQ(actionTitles(withWaybill->header()),
              (QStringList{"View waybill PDF", "Copy Shipment Number", "Track Shipment Website",
                           "Recreate Waybill"}));
    EXPECT_FALSE(qobject_cast<ActionButton*>(withWaybill->header()->shipmentActions().back())->isActive());
    EXPECT_TRUE(qobject_cast<ActionButton*>(withWaybill->header()->shipmentActions()[1])->isActive());
}

TEST_F(OrderDetailsTest, NotesOfOnlySpacesSaveAnEmptyText) {
    storeOrder(57)["stateLog"] = stateLog({1});
    OrderDetailsView2* screen = openLoaded(57);
    ASSERT_TRUE(screen);
    screen->header()->notesField()->setText("   ");
    QCoro::waitFor(screen->header()->saveNotes());
    EXPECT_EQ(backend.lastRequestTo(testbackend::OrderRoutes::kNotesPath)->json(),
              (Json{{"ID", 57}, {"Text", ""}}));
    EXPECT_EQ(toastText(), "Order notes saved successfully");
    EXPECT_EQ(screen->header()->notesField()->text(), "   "); // the field keeps what was typed
    EXPECT_FALSE(LoadingOverlay::instance().isShown());
}

TEST_F(OrderDetailsTest, ALanguageSwitchRetranslatesThePanelsAndKeepsTheTypedNotes) {
    OrderDetailsView2* screen = openLoaded(1199);
    ASSERT_TRUE(screen);
    screen->header()->notesField()->setText("Call before noon");
    expectNoStaleTexts(screen);
    expectNoLatinText(screen, ordersLatinNames());
    EXPECT_EQ(screen->header()->notesField()->text(), "Call before noon");
}

TEST_F(OrderDetailsTest, TrackingOpensTheEncodedNumberOrSaysItCannot) {
    SessionFacts::setStoreCountryCode(QStringLiteral("OM"));
    Preferences::current().setValue(QStringLiteral("installation/trackingSiteUrl"),
                                    QStringLiteral("https://t.example/"));
    storeOrder(57)["stateLog"] = stateLog({1, 3, 4, 5, 6, 7});
    storeOrder(57)["deliveryOrders"] = Json::array({Json{{"awbNo", "44 12&3"}, {"deliveryCompanyID", 2}}});
    OrderDetailsView2* screen = openLoaded(57);
    ASSERT_TRUE(screen);
    screen->header()->trackShipment();
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.front().toString(QUrl::FullyEncoded),
              "https://t.example/om/ar/track/results?source=aramex&ShipmentNumber=44%2012%263");
    opener.succeeds = false;
    screen->header()->trackShipment();
    EXPECT_EQ(toastText(), "Error occurred, please contact customer service");
}

TEST_F(OrderDetailsTest, TheBadgeRowDrawsTheGatewayAndCarrierLogos) {
    testbackend::MediaRoutes media(backend);
    net::clearRemotePictures();
    OrderDetailsView2* screen = openLoaded(1199); // paid by card through the gateway, an Aramex waybill
    ASSERT_TRUE(screen);
    const auto logos = [screen] { return screen->badges()->findChildren<QWidget*>(QStringLiteral("logo")); };
    ASSERT_EQ(logos().size(), 2);
    // The carrier's logo takes its picture's aspect at 35 high once it arrives; the gateway's keeps its box.
    ASSERT_TRUE(waitFor([&] { return logos().size() == 2 && logos()[1]->width() == 84; }));
    EXPECT_EQ(logos()[1]->height(), 35);
    EXPECT_EQ(logos()[0]->size(), QSize(59, 27));
    EXPECT_EQ(logos()[0]->toolTip(), "Card - Thawani");
    EXPECT_FALSE(backend.requestsTo(QStringLiteral("/files/logos/thawani.png")).isEmpty());
    EXPECT_FALSE(backend.requestsTo(QStringLiteral("/files/logos/aramex.png")).isEmpty());
    for (const testbackend::RecordedRequest& request :
         backend.requestsTo(QStringLiteral("/files/logos/aramex.png")))
        EXPECT_TRUE(request.header("Authorization").isEmpty());
    // The pictures still on their way are answered while the routes that serve them live.
    finishRequests();
}

TEST_F(OrderDetailsTest, AFailedLoadShowsTheEmptyPanels) {
    OrderDetailsView2* screen = openLoaded(999);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->order());
    EXPECT_EQ(screen->header()->nameField()->text(), "");
    EXPECT_EQ(feedback.errorTexts(), QStringList{"Order not found"});
}

TEST(OrderTotalsForm, ReturnFormShowsTheRefundInItsCurrency) {
    S::load("en");
    const auto order = OrderEntity::fromJson(Json::parse(R"({"exchangeRateUsed": 9.75, "vatEnabled": true,
        "orderLevelTaxPercentage": 5, "paymentMeanID": 1})"));
    const auto returned = ReturnOrderEntity::fromJson(Json::parse(R"({"deliveryRefundAmount": 2,
        "returnPayments": [{"amountReturned": 19.5, "currency": {"currencyCode": "SAR", "decimalPlaces": 2}}]})"));
    const auto lines = QList<OrderItemEntity>{OrderItemEntity::fromJson(
        Json::parse(R"({"pricePerUnit": 10, "discountPerUnit": 2, "taxPerUnit": 0.4, "qty": 1})"))};
    orders::OrderTotals totals(&order, lines, 2, &returned);
    EXPECT_EQ(totals.valueOf("Discount"), "OMR -2.000");
    EXPECT_EQ(totals.valueOf("Coupon Discount"), "OMR 0.000");
    EXPECT_EQ(totals.valueOf("Vat"), "OMR 0.500");
    EXPECT_EQ(totals.valueOf("Total (Including Vat & Discounts)"), "OMR 10.500");
    ASSERT_TRUE(totals.paidValue());
    EXPECT_EQ(totals.paidValue()->text(), QStringLiteral("\u2066SAR 19.50  ≈  OMR 2.000\u2069"));
    EXPECT_EQ(totals.rateLine()->text(), QStringLiteral("rate: \u20661 OMR = 9.7500 SAR\u2069"));
    SessionFacts::reset();
}

} // namespace

} // namespace velmora::test
