// An order as the merchant works it: its lines scanned to Ready with its history open, its payment
// confirmed (its notification marked read), a return created, each still so after the demo store has
// restarted.
#include "demo_store.h"
#include "journeys/journey.h"
#include "l10n/s.h"
#include "navigation/router.h"
#include "session/dashboard_slots.h"
#include "support/waits.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace velmora::journeys {

class OrdersJourney : public Journey {
protected:
    // The orders page, and the order of that number opened from its row.
    void openOrder(const QString& number) {
        const S s = S::current();
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(s.TABS_activeOrders()));
        ASSERT_NO_FATAL_FAILURE(clickRowAction(number, s.ORDERS_ACTIVE_orderDetails()));
        ASSERT_TRUE(waitFor([&] { return route().startsWith(QLatin1String("/orders/")); }))
            << route().toStdString();
        settle();
    }
    // The codes on the goods of the order's lines, one per unit: what the merchant scans as the order is
    // packed (the store's own code of each line's product).
    [[nodiscard]] QStringList unitCodes(qint64 number) const {
        QStringList codes;
        for (const Json& order : store().orders.orders) {
            if (order.value("id", qint64(0)) != number) continue;
            for (const Json& item : order.value("items", Json::array())) {
                const Json product = item.value("product", Json::object());
                const QString code = QString::fromStdString(product.value("internalBarcode", std::string()));
                for (qint64 unit = 0; unit < std::max<qint64>(1, item.value("qty", qint64(1))); ++unit)
                    codes << code;
            }
        }
        return codes;
    }
    // A button pressed, held while the window goes on with its work, and let go: a click as a hand makes
    // it, not in one go.
    static void pressAndRelease(QWidget* button) {
        QTest::mousePress(button, Qt::LeftButton);
        test::settleEvents();
        QTest::mouseRelease(button, Qt::LeftButton);
        test::settleEvents();
    }
    // A code as the scanner types it into the barcode field: its characters, then Enter.
    void scan(const QString& code) {
        QLineEdit* input = field(S::current().ORDER_DETAILS_scanProductOrEnterBarcodeNumber());
        ASSERT_TRUE(input) << shownTexts().join(" | ").toStdString();
        ASSERT_NO_FATAL_FAILURE(type(input, code));
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Return));
        ASSERT_TRUE(waitFor([&] {
            return toasts().value(toasts().size() - 1) ==
                   S::current().ORDER_DETAILS_barcodeAppliedSuccessfully();
        })) << code.toStdString()
            << ": " << toasts().join(" | ").toStdString() << " typed " << input->text().toStdString();
    }
};

TEST_P(OrdersJourney, AnOrderScannedLineByLineIsReadyAndStaysReady) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openOrder(QStringLiteral("1203")));
    const QString ready = inLanguage("Ready", "جاهز");
    QAbstractButton* readyButton = button(ready);
    ASSERT_TRUE(readyButton);
    EXPECT_FALSE(readyButton->isEnabled()) << "Ready waits for every line to be scanned";
    const QStringList codes = unitCodes(1203);
    ASSERT_EQ(codes.size(), 4) << "a single item and a line of three";
    // The history is opened to follow the change.
    ASSERT_NO_FATAL_FAILURE(clickText(S::current().ORDER_DETAILS_orderHistory()));
    for (const QString& code : codes)
        ASSERT_NO_FATAL_FAILURE(scan(code));
    // Ready pressed and let go as a hand does it, the keyboard still in the barcode field.
    readyButton = button(ready);
    ASSERT_TRUE(readyButton);
    ASSERT_TRUE(readyButton->isEnabled());
    ASSERT_NO_FATAL_FAILURE(pressAndRelease(readyButton));
    ASSERT_NO_FATAL_FAILURE(type(textBox(S::current().ORDER_DETAILS_writeACommentHereIfNeeded()),
                                 QStringLiteral("Packed in the gift box")));
    ASSERT_NO_FATAL_FAILURE(answer("yesButton"));
    ASSERT_TRUE(
        waitFor([&] { return toasts().contains(S::current().ORDER_DETAILS_stateChangedSuccessfully()); }));
    settle();
    // The history is still open and shows the change.
    EXPECT_TRUE(waitFor([&] { return shows(QStringLiteral("Packed in the gift box")); }))
        << shownTexts().join(" | ").toStdString();

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openOrder(QStringLiteral("1203")));
    // The next states follow Ready, and no barcode is asked for again.
    EXPECT_TRUE(button(inLanguage("Ready to ship", "جاهز للشحن"))) << shownTexts().join(" | ").toStdString();
    EXPECT_FALSE(field(S::current().ORDER_DETAILS_scanProductOrEnterBarcodeNumber()));
}

TEST_P(OrdersJourney, AConfirmedPaymentIsRecordedOnceAndKept) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openOrder(QStringLiteral("1207")));
    const S s = S::current();
    // The order is confirmed first, as the payment of a new order waits for it.
    if (QAbstractButton* confirmed = button(inLanguage("Confirmed", "مؤكد"));
        confirmed && confirmed->isEnabled()) {
        ASSERT_NO_FATAL_FAILURE(click(confirmed));
        ASSERT_NO_FATAL_FAILURE(answer("yesButton"));
        ASSERT_TRUE(waitFor([&] { return toasts().contains(s.ORDER_DETAILS_stateChangedSuccessfully()); }));
        settle();
    }
    ASSERT_NO_FATAL_FAILURE(click(s.ORDER_DETAILS_paymentReceived()));
    ASSERT_NO_FATAL_FAILURE(answer("yesButton"));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(s.ORDER_DETAILS_paymentConfirmedSuccessfully()); }));
    settle();
    ASSERT_TRUE(button(s.ORDER_DETAILS_paymentReceived()));
    EXPECT_FALSE(button(s.ORDER_DETAILS_paymentReceived())->isEnabled());
    // The order's notification, the newest, is marked read on the bell's page.
    const auto bell = [] { return session::dashboardSlots().notificationCount(); };
    router().push(QStringLiteral("/notifications"));
    ASSERT_TRUE(waitFor([&] { return button(s.NOTIFICATIONS_markAsRead()) != nullptr; }));
    settle();
    const int unread = bell();
    ASSERT_NO_FATAL_FAILURE(click(s.NOTIFICATIONS_markAsRead()));
    ASSERT_TRUE(waitFor([&] { return bell() == unread - 1; }));
    settle();

    ASSERT_NO_FATAL_FAILURE(restart());
    // The bell counts the notifications still unread.
    EXPECT_TRUE(waitFor([&] { return bell() == unread - 1; })) << bell();
    ASSERT_NO_FATAL_FAILURE(openOrder(QStringLiteral("1207")));
    ASSERT_TRUE(button(s.ORDER_DETAILS_paymentReceived()));
    EXPECT_FALSE(button(s.ORDER_DETAILS_paymentReceived())->isEnabled()) << "one payment of any status";
    EXPECT_EQ(bell(), unread - 1);
}

TEST_P(OrdersJourney, AReturnCreatedFromTheOrderIsListedWithItsReasonAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openOrder(QStringLiteral("1207")));
    const S s = S::current();
    ASSERT_NO_FATAL_FAILURE(click(s.ORDER_DETAILS_returnOrder2()));
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("confirm")) != nullptr; }));
    QList<QCheckBox*> ticks = window()->findChildren<QCheckBox*>();
    ticks.removeIf([](const QCheckBox* tick) { return !tick->isVisible(); });
    ASSERT_FALSE(ticks.isEmpty());
    ASSERT_NO_FATAL_FAILURE(click(ticks.first()));
    ASSERT_NO_FATAL_FAILURE(type(named(QStringLiteral("reason")), QStringLiteral("Wrong size")));
    ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("confirm"))));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(s.ORDER_DETAILS_returnOrderCreatedSuccessfully()); }));
    settle();
    EXPECT_TRUE(shows(QStringLiteral("Wrong size")));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openOrder(QStringLiteral("1207")));
    EXPECT_TRUE(waitFor([&] { return shows(QStringLiteral("Wrong size")); }))
        << shownTexts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Journeys, OrdersJourney, journeySettings(), settingName);

} // namespace velmora::journeys
