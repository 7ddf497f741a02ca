// Booking a waybill: the pickup window's times and handles, the shipment body, the sender checks, and the
// company choice and shipment form against the demo store (a refusal for the wallet opens the top-up).
#include "features/media/wallet_top_up.h"
#include "features/orders/order_waybill.h"
#include "features/orders_fixture.h"
#include "shipping_routes.h"
#include "ui/alert_dialogs.h"
#include "ui/custom_text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora::test {
namespace {

const QString kShipmentCreate = QString::fromLatin1(testbackend::OrderRoutes::kCreateShipmentPath);

TEST(PickupWindow, TimesAndHandles) {
    const std::pair<double, const char*> times[] = {{8.5, "8:30 AM"},  {16, "4:00 PM"},  {0, "0:00 AM"},
                                                    {24, "0:00 AM"},   {12, "12:00 PM"}, {23.5, "11:30 PM"},
                                                    {11.5, "11:30 AM"}};
    for (const auto& [hours, text] : times)
        EXPECT_EQ(orders::pickupHourText(hours), text) << hours;

    using orders::PickupWindow;
    const struct {
        PickupWindow from;
        bool ready;
        double to;
        PickupWindow expected;
    } drags[] = {
        {{8, 16}, true, 15.8, {15, 16}}, // stops an hour below the latest time
        {{8, 16}, false, 3, {8, 9}},     // and the latest an hour above the ready time
        {{8, 16}, true, -2, {0, 16}},    // never below 0
        {{8, 16}, false, 30, {8, 24}},   // nor above 24
        {{8, 16}, true, 9.2, {9, 16}},   // in half-hour steps
        {{8, 16}, true, 9.3, {9.5, 16}},
    };
    for (const auto& d : drags) {
        const PickupWindow moved = orders::dragPickupHandle(d.from, d.ready, d.to);
        EXPECT_EQ(moved, d.expected) << d.to << " -> " << moved.readyHour << "-" << moved.latestHour;
    }
}

TEST(AramexShipmentBody, AllKeysInOrderWithTheTimesOfThePickupDay) {
    S::load("en");
    orders::AramexShipmentEntries entries = orders::aramexStartEntries(nullptr, QDate(2024, 3, 5));
    entries.senderName = " Maha ";
    entries.senderPhone = "+96891234567";
    entries.pickupAddress = "Al Khuwair";
    entries.latitude = "23.588";
    entries.longitude = "x";
    entries.window.readyHour = 8.5;
    entries.numberOfPieces = 3;
    const Json body = orders::aramexShipment(entries, 1207, true).toJson();
    QStringList keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys, (QStringList{"id",
                                 "branchId",
                                 "shipperCountryCode",
                                 "shipperCity",
                                 "shipperPostalCode",
                                 "shipperLat",
                                 "shipperLong",
                                 "shipperPobox",
                                 "shipperAddressDescription",
                                 "shipperPersonName",
                                 "shipperPhoneNumber",
                                 "shipperEmail",
                                 "shipperLine1",
                                 "shipperPickupLocation",
                                 "pickupDate",
                                 "readyTime",
                                 "lastPickupTime",
                                 "closingTime",
                                 "isDomestic",
                                 "comments",
                                 "goodsDescription",
                                 "numberOfPieces",
                                 "productGroup",
                                 "productType",
                                 "paymentType",
                                 "paymentOptions",
                                 "pickupId",
                                 "pickupGuid",
                                 "shipmentAwb",
                                 "orderId",
                                 "confirmRecreate"}));
    const qint64 midnight = QDateTime(QDate(2024, 3, 5), QTime(0, 0)).toMSecsSinceEpoch();
    EXPECT_EQ(body["pickupDate"], midnight);
    EXPECT_EQ(body["readyTime"], midnight + qint64(8.5 * 3600 * 1000));
    EXPECT_EQ(body["lastPickupTime"], midnight + 16 * 3600 * 1000);
    EXPECT_EQ(body["branchId"], 11);
    EXPECT_EQ(body["isDomestic"], true);
    EXPECT_EQ(body["shipperLat"], 23.588);
    EXPECT_EQ(body["shipperLong"], 0.0);            // not a number
    EXPECT_EQ(body["shipperPersonName"], " Maha "); // as typed
    EXPECT_EQ(body["shipperPickupLocation"], "Al Khuwair");
    EXPECT_EQ(body["numberOfPieces"], 3);
    EXPECT_EQ(body["confirmRecreate"], true);
    EXPECT_TRUE(body["id"].is_null());
    EXPECT_TRUE(body["closingTime"].is_null());

    EXPECT_TRUE(orders::checkAramexShipment(entries, 1207, true));
    EXPECT_EQ(orders::checkAramexShipment(entries, 1207, true)->orderId, 1207);
    entries.senderPhone = "  ";
    EXPECT_EQ(orders::checkAramexShipment(entries, 1207, true).problem(),
              (FieldProblem{"senderPhone", "Sender Phone Number is required"}));
    entries.senderName = "";
    EXPECT_EQ(orders::checkAramexShipment(entries, 1207, true).problem(),
              (FieldProblem{"senderName", "Sender Name is required"}));
    EXPECT_EQ(orders::senderPhoneText("+968 91a2-3/4"), "+96891234");
}

class OrderWaybillTest : public OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        media::setTopUpWallet([this](std::optional<double> amount) { topUps.append(amount); });
        // One more company, sent without its flag.
        shipping.companies.push_back(Json{{"merchantDeliveryCompanyID", 14},
                                          {"deliveryCompanyID", 4},
                                          {"deliveryCompany", {{"id", 4}, {"companyNameEn", "Oman Post"}}}});
    }
    void TearDown() override {
        media::setTopUpWallet({});
        OrdersTest::TearDown();
    }
    AlertDialog* dialog() const { return app->findChild<AlertDialog*>(); }
    QPushButton* button(const QString& text) const {
        for (QPushButton* b : dialog()->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    CustomTextField* field(const QString& label) const {
        for (CustomTextField* f : dialog()->findChildren<CustomTextField*>())
            if (f->options().label == label) return f;
        return nullptr;
    }
    // Starts the booking for the order and opens the shipment form of the carrier.
    void openForm(qint64 orderId, std::optional<bool>& result) {
        router().replaceAll(QStringLiteral("/orders"));
        QCoro::connect(orders::createWaybill(orderId), app.get(),
                       [&result](bool created) { result = created; });
        ASSERT_TRUE(waitFor([&] { return dialog() && button("Choose this Company"); }));
        const QList<QPushButton*> choices = [&] {
            QList<QPushButton*> found;
            for (QPushButton* b : dialog()->findChildren<QPushButton*>())
                if (b->text() == "Choose this Company") found << b;
            return found;
        }();
        ASSERT_EQ(choices.size(), 2); // the disabled company and the one without the flag are not offered
        // The companies' names have their column's room (the table spans the dialog).
        QCoreApplication::processEvents();
        int names = 0;
        for (QLabel* label : dialog()->findChildren<QLabel*>()) {
            if (!label->text().startsWith("Aramex")) continue;
            ++names;
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance("Aramex"));
        }
        EXPECT_EQ(names, 1);
        choices[1]->click();
        ASSERT_TRUE(waitFor([&] { return dialog() && field("Sender Name *"); }));
    }
    QList<std::optional<double>> topUps;
    testbackend::ShippingRoutes shipping{backend}; // the store's delivery companies
};

TEST_F(OrderWaybillTest, TheFormStartsFromTheLastShipmentAndBooksTheWaybill) {
    std::optional<bool> result;
    openForm(1207, result);
    EXPECT_EQ(field("Sender Name *")->text(), "Maha Al-Lawati");
    // "* Required Fields" reads as one note: the words start right after the asterisk.
    const QLabel* star = nullptr;
    const QLabel* words = nullptr;
    for (const QLabel* label : dialog()->findChildren<QLabel*>()) {
        if (label->text() == "*") star = label;
        if (label->text() == "Required Fields") words = label;
    }
    ASSERT_TRUE(star && words);
    EXPECT_LT(words->mapTo(dialog(), QPoint()).x() - star->mapTo(dialog(), QPoint()).x(), 24);
    EXPECT_EQ(field("Pickup Latitude")->text(), "23.588");
    const auto slider = dialog()->findChild<orders::PickupTimeSlider*>();
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->window(), (orders::PickupWindow{9.5, 17}));

    // What a person types is filtered as typed.
    QLineEdit* phone = field("Sender Phone Number *")->input();
    phone->clear();
    QTest::keyClicks(phone, "+968 9a12");
    EXPECT_EQ(phone->text(), "+968912");
    QLineEdit* latitude = field("Pickup Latitude")->input();
    latitude->clear();
    QTest::keyClicks(latitude, "-23.58812");
    EXPECT_EQ(latitude->text(), "23.588");

    button("Confirm")->click();
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    ASSERT_TRUE(waitFor([&] { return toastText() == "Waybill created Successfully!"; }));
    const Json body = backend.lastRequestTo(kShipmentCreate)->json();
    EXPECT_EQ(body.size(), 31u);
    EXPECT_EQ(body["orderId"], 1207);
    EXPECT_EQ(body["shipperPhoneNumber"], "+968912");
    EXPECT_EQ(body["readyTime"].get<qint64>() - body["pickupDate"].get<qint64>(), qint64(9.5 * 3600 * 1000));
    EXPECT_EQ(body["pickupDate"], QDateTime(QDate::currentDate(), QTime(0, 0)).toMSecsSinceEpoch());
    EXPECT_EQ(routes.details(1207, false)["deliveryOrders"].size(), 1u);
}

TEST_F(OrderWaybillTest, ABlankSenderIsRefusedAndAnEmptyWalletOpensTheTopUp) {
    std::optional<bool> result;
    openForm(1207, result);
    field("Sender Name *")->setText("   ");
    button("Confirm")->click();
    EXPECT_EQ(toastText(), "Sender Name is required");
    EXPECT_TRUE(backend.requestsTo(kShipmentCreate).isEmpty());
    EXPECT_TRUE(dialog());

    field("Sender Name *")->setText("Maha");
    routes.walletCanPay = false;
    button("Confirm")->click();
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    // The form shows the store's refusal itself, once: the request layer shows nothing of it.
    EXPECT_EQ(toastText(), "Your wallet balance is not enough for this shipment");
    EXPECT_TRUE(feedback.errorTexts().isEmpty());
    EXPECT_EQ(topUps, (QList<std::optional<double>>{15.0}));
    EXPECT_FALSE(dialog());
}

TEST_F(OrderWaybillTest, TheStoresOwnDeliveryBooksNothing) {
    // On a narrow window the choice takes the window's height: its rows stay together at the top.
    app->resize(650, 900);
    std::optional<bool> result;
    router().replaceAll(QStringLiteral("/orders"));
    QCoro::connect(orders::createWaybill(1207), app.get(), [&result](bool created) { result = created; });
    ASSERT_TRUE(waitFor([&] { return dialog() && button("Choose this Company"); }));
    QCoreApplication::processEvents();
    QList<QPushButton*> choices;
    for (QPushButton* b : dialog()->findChildren<QPushButton*>())
        if (b->text() == "Choose this Company") choices << b;
    ASSERT_EQ(choices.size(), 2);
    EXPECT_LT(choices[1]->mapTo(dialog(), QPoint()).y() - choices[0]->mapTo(dialog(), QPoint()).y(), 120);
    button("Choose this Company")->click(); // the first: the store's own delivery
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_TRUE(
        backend.requestsTo(QString::fromLatin1(testbackend::OrderRoutes::kLastShipmentPath)).isEmpty());
}

} // namespace
} // namespace velmora::test
