// The rating card of an order: what its lines say, the click-to-chat address, and the card against the
// demo store (the copy logs a sending, the counts follow the answer, the keyboard stays on the card, a
// view-only member may not send).
#include "features/orders/order_details_view.h"
#include "features/orders/order_rating_link.h"
#include "features/orders/upper_order_data.h"
#include "features/orders_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrlQuery>

namespace velmora::test {
namespace {

using orders::OrderDetailsView2;
using orders::OrderRatingLink;
using orders::UpperOrderData;

OrderRatingInfoEntity info(const char* json) {
    return OrderRatingInfoEntity::fromJson(Json::parse(json));
}

TEST(OrderRatingTexts, SentLineAndRefusal) {
    S::load("en");
    const struct {
        const char* info;
        QString sentLine;
        QString refusal;
    } cases[] = {
        {R"({})", "Not sent yet", "Sent 3 times, customer did not rate"},
        {R"({"sentCount": 2, "maxSends": 3, "lastChannelID": 4, "lastSentDate": "2024-03-05T10:07:00",
             "reason": "Rated", "rating": {"stars": 4}})",
         "Sent 2 of 3 · last 5 Mar (copied link)", "Customer rated 4★"},
        // An unknown channel reads as the copied link; no limit counts 3.
        {R"({"sentCount": 1, "lastChannelID": 7, "reason": "Limit"})", "Sent 1 of 3 · last  (copied link)",
         "Sent 3 times, customer did not rate"},
        {R"({"sentCount": 1, "maxSends": 5, "lastChannelID": 1, "reason": "Rated"})",
         "Sent 1 of 5 · last  (automatic WhatsApp)", "Customer rated 0★"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info);
        EXPECT_EQ(orders::ratingSentLine(info(c.info)), c.sentLine);
        EXPECT_EQ(orders::ratingRefusal(info(c.info)), c.refusal);
    }
}

TEST(OrderRatingTexts, TheChatAddressTakesOnlyThePhonesDigits) {
    S::load("en");
    const QUrl address = orders::ratingChatAddress(
        info(
            R"({"customerPhone": "+968 9123/../x4567", "customerName": "Salim & Co", "link": "https://r.test/o?a=1"})"),
        57);
    EXPECT_EQ(address.host(), "wa.me");
    EXPECT_EQ(address.path(), "/96891234567");
    EXPECT_EQ(
        QUrlQuery(address).queryItemValue("text", QUrl::FullyDecoded),
        "Hello Salim & Co, thank you for your order #57. How was it? Rate it here: https://r.test/o?a=1");
    EXPECT_FALSE(address.toString(QUrl::FullyEncoded).contains(' '));
    EXPECT_EQ(orders::ratingChatAddress(info(R"({"link": "x"})"), 57).path(), "/");
}

class OrderRatingTest : public OrdersTest {
protected:
    OrderRatingLink* openCard(qint64 id) {
        auto* screen = open<OrderDetailsView2>(QStringLiteral("/orders/%1").arg(id));
        if (!screen) return nullptr;
        EXPECT_TRUE(
            waitFor([&] { return screen->ratingLink() && screen->ratingLink()->info().has_value(); }));
        return screen->ratingLink();
    }
};

TEST_F(OrderRatingTest, CopyingLogsTheSendingAndTheLineFollowsTheAnswer) {
    OrderRatingLink* card = openCard(1204);
    ASSERT_TRUE(card);
    ASSERT_TRUE(card->isVisibleTo(card->window()));
    EXPECT_EQ(card->sentLine()->text(), "Not sent yet");
    card->copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "https://rate.velmora.test/o/1204");
    EXPECT_EQ(toastText(), "Rating link copied");
    ASSERT_TRUE(waitFor([&] { return card->info()->sentCount == 1; }));
    EXPECT_EQ(backend.lastRequestTo(testbackend::OrderRoutes::kRatingLogPath)->json(),
              (Json{{"OrderID", 1204}, {"ChannelID", 4}}));
    EXPECT_TRUE(card->sentLine()->text().startsWith("Sent 1 of 3 · last "));
    EXPECT_TRUE(card->sentLine()->text().endsWith(" (copied link)"));

    card->whatsappButton()->click();
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.front().host(), "wa.me");
    ASSERT_TRUE(waitFor([&] { return card->info()->sentCount == 2; }));
    EXPECT_TRUE(card->sentLine()->text().endsWith(" (WhatsApp)"));
    expectNoStaleTexts(card);
    expectNoLatinText(card, ordersLatinNames());
}

TEST_F(OrderRatingTest, ASendingAfterTheOrderLoadedAgainKeepsTheKeyboardAndThePlaceOnTheCard) {
    auto* screen = open<OrderDetailsView2>(QStringLiteral("/orders/1204"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return screen->ratingLink() && screen->ratingLink()->info().has_value(); }));
    // The order loads again (as after a new invoice): every panel but the rating card is made anew.
    const UpperOrderData* header = screen->header();
    QCoro::connect(screen->getOrderDetails(), screen, [] {});
    ASSERT_TRUE(waitFor([&] { return screen->header() != header && !screen->isLoading(); }));
    OrderRatingLink* card = screen->ratingLink();
    QScrollBar* scroll = screen->scrollArea()->verticalScrollBar();
    screen->scrollArea()->ensureWidgetVisible(card->copyButton());
    const int place = scroll->value();
    ASSERT_GT(place, 0);
    card->copyButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card->copyButton(), Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return card->info()->sentCount == 1; }));
    EXPECT_TRUE(card->sentLine()->text().startsWith("Sent 1 of 3 · last "));
    EXPECT_EQ(QApplication::focusWidget(), card->copyButton());
    EXPECT_EQ(scroll->value(), place);

    // Tab and Shift+Tab from the card go on through the page in its order, not back to its top.
    const auto panelOf = [&](const QWidget* widget) {
        const QList<QWidget*> panels = screen->panels();
        for (qsizetype i = 0; i < panels.size(); ++i)
            if (widget && (panels[i] == widget || panels[i]->isAncestorOf(widget))) return i;
        return qsizetype(-1);
    };
    const qsizetype cardAt = panelOf(card);
    ASSERT_GE(cardAt, 0);
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        card->copyButton()->setFocus(Qt::TabFocusReason);
        qsizetype last = cardAt;
        bool leftTheCard = false;
        for (int step = 0; step < 60; ++step) {
            QTest::keyClick(QApplication::focusWidget(), key);
            const qsizetype at = panelOf(QApplication::focusWidget());
            if (at < 0) break; // out of the page's panels (the action bar, the title)
            EXPECT_TRUE(key == Qt::Key_Tab ? at >= last : at <= last)
                << "panel " << at << " after panel " << last;
            leftTheCard = leftTheCard || at != cardAt;
            last = at;
        }
        if (key == Qt::Key_Backtab) EXPECT_TRUE(leftTheCard); // on through the panels above the card
    }

    // The sending that reaches the limit takes the buttons away: the keyboard stays on the card.
    screen->scrollArea()->ensureWidgetVisible(card->copyButton());
    const int below = scroll->value();
    for (const qint64 sent : {2, 3}) {
        card->copyButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card->copyButton(), Qt::Key_Space);
        ASSERT_TRUE(waitFor([&] { return card->info()->sentCount == sent; }));
    }
    EXPECT_FALSE(card->copyButton());
    ASSERT_TRUE(card->refusal());
    EXPECT_EQ(QApplication::focusWidget(), card);
    EXPECT_EQ(scroll->value(), below);
}

TEST_F(OrderRatingTest, ShownOnlyWhenTheServerSaysSoAndSentOnlyWithTheEditRight) {
    OrderRatingLink* newOrder = openCard(1207); // the store does not ask new orders
    ASSERT_TRUE(newOrder);
    EXPECT_FALSE(newOrder->isVisibleTo(newOrder->window()));
    OrderRatingLink* rated = openCard(1196); // completed: rated
    ASSERT_TRUE(rated);
    EXPECT_FALSE(rated->copyButton());
    ASSERT_TRUE(rated->refusal());
    EXPECT_EQ(rated->refusal()->text(), "Customer rated 5★");

    signInAsMember({{QStringLiteral("ecommerce.orders"), 1}}, QStringLiteral("ecommerce"));
    OrderRatingLink* viewOnly = openCard(1204);
    ASSERT_TRUE(viewOnly);
    EXPECT_FALSE(viewOnly->copyButton()->isEnabled());
    EXPECT_FALSE(viewOnly->whatsappButton()->isEnabled());
}

} // namespace
} // namespace velmora::test
