#include "features/overview/notification_view.h"
#include "navigation/screen_signals.h"
#include "overview_fixture.h"
#include "ui/buttons.h"
#include "ui/fit_text_label.h"
#include "ui/title_widget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

namespace velmora::test {
namespace {

using overview::NotificationView;
const QString kPagePath = QString::fromLatin1(testbackend::OverviewRoutes::kNotificationsPath);
const QString kMarkPath = QString::fromLatin1(testbackend::OverviewRoutes::kMarkReadPath);
const QString kMarkAllPath = QString::fromLatin1(testbackend::OverviewRoutes::kMarkAllReadPath);

Json note(int id, bool read, const char* target = "") {
    return Json{{"id", id},
                {"titleEn", "Title " + std::to_string(id)},
                {"titleAr", "عنوان"},
                {"descriptionEn", "Body"},
                {"forwardToPage", target},
                {"createdAt", "2024-03-05T09:07:00"},
                {"isRead", read}};
}

TEST(NotificationTargets, EachTargetOpensItsRoute) {
    struct Case {
        const char* target;
        const char* route;
        bool onTop;
    };
    const Case cases[] = {
        {"OrderDetailsView2:55", "/orders/55", true},
        {"OrderDetailsView2:a:77", "/orders/77", true}, // the part after the last ":"
        {"WhatsAppConversation:9001", "/whatsapp/inbox", false},
        {"AramexActivateView", "/settings/delivery-companies/aramex", true},
        {"WalletView", "/wallet", false},
        {"SubscriptionView", "/subscriptions", false},
        {"DomainView", "/settings/domain", false},
        {"admins", "/admins", false},
        {"WhatsAppTemplatesView", "/whatsapp/templates", false},
        {"WhatsAppNumbersView", "/whatsapp/numbers", false},
        {"WhatsAppOverviewView", "/whatsapp/overview", false},
        {"/customers", "/customers", false},
        {"customers", "/customers", false},
    };
    for (const Case& c : cases) {
        const overview::NotificationTarget target = overview::notificationTarget(QString::fromUtf8(c.target));
        EXPECT_EQ(target.route, QString::fromUtf8(c.route)) << c.target;
        EXPECT_EQ(target.onTop, c.onTop) << c.target;
    }
}

TEST(NotificationTargets, TheCardTimeReadsInEnglishAndLeavesBadDatesEmpty) {
    EXPECT_EQ(overview::notificationTimeText(QStringLiteral("2024-03-05T09:07:00")),
              "Tue, Mar 5, 2024\n 09:07");
    const QDateTime utc(QDate(2024, 3, 5), QTime(9, 7), Qt::UTC);
    EXPECT_EQ(
        overview::notificationTimeText(QStringLiteral("2024-03-05T09:07:00Z")),
        QLocale(QLocale::English).toString(utc.toLocalTime(), QStringLiteral("ddd, MMM d, yyyy\n HH:mm")));
    EXPECT_EQ(overview::notificationTimeText(QStringLiteral("yesterday")), "");
    EXPECT_EQ(overview::notificationTimeText(std::nullopt), "");
}

class NotificationViewTest : public OverviewTest {
protected:
    NotificationView* openPage() {
        auto* view = open<NotificationView>(QStringLiteral("/notifications"));
        EXPECT_TRUE(view);
        if (view) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !view->state().pending(); }, test::kWaitBoundMs));
        }
        return view;
    }
    static QAbstractButton* buttonTitled(QWidget* card, const QString& tooltip) {
        for (auto* button : card->findChildren<ActionButton*>())
            if (button->toolTip() == tooltip) return button;
        return nullptr;
    }
    [[nodiscard]] static int badge() { return session::dashboardSlots().notificationCount(); }
};

TEST_F(NotificationViewTest, LoadsTheFirstPageOfTenAndTheUnreadCount) {
    NotificationView* view = openPage();
    ASSERT_TRUE(view);
    EXPECT_EQ(backend.lastRequestTo(kPagePath)->target(),
              "/api/Core/Notification/GetMerchantNotifications?pageIndex=0&pageSize=10");
    EXPECT_EQ(view->frame()->titleLabel()->text(), "Notifications");
    EXPECT_EQ(view->cards().size(), 6);
    EXPECT_EQ(badge(), 3);
    EXPECT_FALSE(view->readAllButton()->isHidden());
}

TEST_F(NotificationViewTest, AFullPageOffersANextPageThatMayBeEmpty) {
    routes.notifications = Json::array();
    for (int id = 1; id <= 10; ++id)
        routes.notifications.push_back(note(id, true));
    NotificationView* view = openPage();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->readAllButton()->isHidden()); // nothing unread on this page
    ASSERT_TRUE(view->pagination()->nextButton()->isEnabled());
    view->pagination()->nextButton()->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return backend.lastRequestTo(kPagePath)->query == "pageIndex=1&pageSize=10"; },
                        test::kWaitBoundMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->state().paging.isLoading; }, test::kWaitBoundMs));
    EXPECT_TRUE(view->cards().isEmpty());
    EXPECT_EQ(view->emptyText()->text(), "You don't have any notifications right now.");
    EXPECT_FALSE(view->pagination()->nextButton()->isEnabled());
}

TEST_F(NotificationViewTest, MarkingOneReadCallsOnceAndLowersTheBadgeByOne) {
    NotificationView* view = openPage();
    ASSERT_TRUE(view);
    QAbstractButton* mark = buttonTitled(view->cards().first(), QStringLiteral("Mark as Read"));
    ASSERT_TRUE(mark);
    mark->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge() == 2; }, test::kWaitBoundMs));
    EXPECT_EQ(backend.lastRequestTo(kMarkPath)->json(), (Json{{"IDs", Json::array({205})}}));
    EXPECT_FALSE(buttonTitled(view->cards().first(), QStringLiteral("Mark as Read"))); // drawn as read
    // Further clicks on the same card make no call.
    QTest::mouseClick(view->cards().first(), Qt::LeftButton, {}, QPoint(30, 10));
    QCoro::waitFor(view->state().markAsRead(205));
    EXPECT_EQ(backend.requestsTo(kMarkPath).size(), 1);
    EXPECT_EQ(badge(), 2);
    EXPECT_EQ(view->selectedId(), 205);
}

TEST_F(NotificationViewTest, ARefusedMarkLeavesTheNotificationUnread) {
    NotificationView* view = openPage();
    ASSERT_TRUE(view);
    backend.setAnswer("POST", kMarkPath, testbackend::Answer::envelope(nullptr, false, "Not now"));
    QCoro::waitFor(view->state().markAsRead(205));
    EXPECT_EQ(badge(), 3);
    EXPECT_NE(view->state().notifications().first().isRead, true);
    backend.setAnswer("POST", kMarkAllPath, testbackend::Answer::envelope(nullptr, false, "Not now"));
    QCoro::waitFor(view->state().markAllAsRead());
    EXPECT_EQ(badge(), 3);
    EXPECT_FALSE(view->readAllButton()->isHidden());
}

TEST_F(NotificationViewTest, ReadAllZeroesTheBadgeAndDrawsThePageRead) {
    NotificationView* view = openPage();
    ASSERT_TRUE(view);
    static_cast<QAbstractButton*>(view->readAllButton())->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge() == 0; }, test::kWaitBoundMs));
    EXPECT_TRUE(backend.lastRequestTo(kMarkAllPath));
    EXPECT_TRUE(view->readAllButton()->isHidden());
    for (QWidget* card : view->cards())
        EXPECT_FALSE(buttonTitled(card, QStringLiteral("Mark as Read")));
}

TEST_F(NotificationViewTest, AnOrderTargetOpensTheOrderAboveTheNotifications) {
    routes.notifications = Json::array({note(1, false, "OrderDetailsView2:55"), note(2, true, "WalletView")});
    NotificationView* view = openPage();
    ASSERT_TRUE(view);
    QAbstractButton* go = buttonTitled(view->cards().first(), S::current().NOTIFICATIONS_goToPage());
    ASSERT_TRUE(go);
    go->click();
    EXPECT_EQ(router().routeNames(), (QStringList{"/notifications", "/orders/55"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge() == 0; }, test::kWaitBoundMs)); // and marked read
    EXPECT_EQ(backend.lastRequestTo(kMarkPath)->json(), (Json{{"IDs", Json::array({1})}}));

    router().back();
    // A read notification with a target still has its button; the wallet replaces the stack.
    buttonTitled(view->cards().last(), S::current().NOTIFICATIONS_goToPage())->click();
    EXPECT_EQ(router().routeNames(), QStringList{"/wallet"});
    EXPECT_EQ(backend.requestsTo(kMarkPath).size(), 1);
}

TEST_F(NotificationViewTest, OfOverlappingLoadsTheOneAskedLastIsShown) {
    NotificationView* view = openPage();
    ASSERT_TRUE(view);
    // A live reload whose answer is slow, then a refresh whose answer comes at once.
    testbackend::Answer slow = testbackend::Answer::envelope(
        Json{{"unreadCount", 9}, {"notifications", Json::array({note(1, false), note(2, false)})}});
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    slow.gate = gate;
    backend.once("GET", kPagePath, slow);
    backend.once("GET", kPagePath,
                 testbackend::Answer::envelope(
                     Json{{"unreadCount", 1}, {"notifications", Json::array({note(3, false)})}}));
    overview::reloadActiveNotificationView();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return backend.requestsTo(kPagePath).size() == 2; }, test::kWaitBoundMs));
    static_cast<QAbstractButton*>(view->refreshButton())->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return backend.requestsTo(kPagePath).size() == 3; }, test::kWaitBoundMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge() == 1; }, test::kWaitBoundMs));
    gate->release();
    finishRequests(); // the slow answer arrives and changes nothing
    EXPECT_EQ(badge(), 1);
    ASSERT_EQ(view->cards().size(), 1);
    EXPECT_EQ(view->state().notifications().first().id, 3);
    EXPECT_FALSE(view->state().paging.isLoading);
}

TEST_F(NotificationViewTest, AClosedPageStillRefreshesTheBadgeOnALiveNotification) {
    ASSERT_TRUE(openPage());
    router().replaceAll(QStringLiteral("/settings"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    routes.notifications.push_back(note(300, false));
    emit ScreenSignals::instance().reloadNotificationsPage(); // what the hub does on a live notification
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge() == 4; }, test::kWaitBoundMs));
}

TEST_F(NotificationViewTest, AFailedLoadShowsTheEmptyTextAndKeepsTheBadge) {
    session::dashboardSlots().setNotificationCount(6);
    backend.setAnswer("GET", kPagePath, testbackend::Answer::envelope(nullptr, false, "Server is busy"));
    NotificationView* view = openPage();
    ASSERT_TRUE(view);
    EXPECT_EQ(badge(), 6);
    EXPECT_TRUE(view->cards().isEmpty());
    EXPECT_TRUE(view->emptyText());
    EXPECT_EQ(feedback.errorTexts(), QStringList{"Server is busy"});
}

} // namespace

// The Arabic day names are whole words ("الثلاثاء"): the time column widens for them instead of cutting them.
TEST_F(NotificationViewTest, OnAnArabicPageTheDayNameShowsWhole) {
    S::load("ar");
    NotificationView* view = openPage();
    ASSERT_TRUE(view);
    settleEvents(); // the cards laid out
    const auto times = view->findChildren<QLabel*>(QStringLiteral("notificationTime"));
    ASSERT_EQ(times.size(), 6);
    for (const QLabel* time : times) {
        EXPECT_GE(time->width(), time->sizeHint().width()) << time->text().toStdString();
        EXPECT_EQ(time->width(), times.first()->width()); // the titles line up
    }
}

TEST_F(NotificationViewTest, ItsTextsFollowALanguageChange) {
    NotificationView* view = openPage();
    ASSERT_TRUE(view);
    expectNoStaleTexts(view);
    expectNoLatinText(
        view,
        {QStringLiteral("New order A customer ordered items for Wallet balance is low Top up your wallet to "
                        "keep sending messages."),
         QStringLiteral("Your template welcome_offer can now be sent. A fault was logged for your store"),
         QStringLiteral("The payment callback of order arrived twice; see the fault log."),
         QStringLiteral("Subscription renewed Your plan runs for another year. Welcome to your dashboard "
                        "Start by adding your first products.")}); // as the English page loaded them
}

} // namespace velmora::test
