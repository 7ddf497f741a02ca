#include "customers_fixture.h"

#include "cart_recovery_routes.h"
#include "features/customers/cart_recovery_carts.h"
#include "features/customers/cart_recovery_home.h"
#include "features/customers/cart_recovery_rules.h"
#include "l10n/isolate.h"
#include "navigation/list_page.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/wizard_dropdown.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

#include <ctime>

namespace velmora::test {
namespace {

// The machine's zone for one test, put back after it.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone)
        : m_previous(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedZone() {
        if (m_previous.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_previous);
        tzset();
    }

private:
    QByteArray m_previous;
};

TEST(CartRecoveryRules, QuietHoursAreShownOnTheLocalClockAndStoredInUtc) {
    struct Case {
        const char* zone;
        std::optional<qint64> stored;
        std::optional<qint64> shown;
        std::optional<qint64> typed;
        std::optional<qint64> saved;
    };
    // POSIX zones name the offset west of UTC: "<+04>-4" is UTC+4.
    const Case cases[] = {{"<+04>-4", 20, 0, 22, 18},
                          {"<-0330>3:30", 2, 23, 22, 1}, // the half hour is cut: −3
                          {"<+0530>-5:30", 23, 4, 25, 20},
                          {"UTC", std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        ScopedZone zone(c.zone);
        EXPECT_EQ(customers::utcToLocalHour(c.stored), c.shown) << c.zone;
        EXPECT_EQ(customers::localToUtcHour(c.typed), c.saved) << c.zone;
    }
    EXPECT_EQ(customers::typedWhole(QStringLiteral(" 7 ")), 7);
    EXPECT_FALSE(customers::typedWhole(QStringLiteral("7a")));
    EXPECT_FALSE(customers::typedWhole(QStringLiteral("  ")));
    EXPECT_EQ(customers::recoveryRateText(0.3333), "33.3%");
    EXPECT_EQ(customers::moneyText(7.125), "7.125"); // the store's rial: three decimals, not 7.13
    EXPECT_EQ(customers::moneyText(12.5), "12.500");
}

class CartRecoveryHomeTest : public CustomersTest {
protected:
    customers::CartRecoveryHomeView* openHome() {
        auto* view = open<customers::CartRecoveryHomeView>(QStringLiteral("/abandoned-carts"));
        if (view) {
            EXPECT_TRUE(waitFor([&] { return !view->campaigns().isEmpty(); }));
        }
        return view;
    }
    template <class W = QWidget> static W* named(QWidget* view, const char* name) {
        return view->findChild<W*>(QLatin1String(name));
    }
    testbackend::CartRecoveryRoutes recovery{backend};
};

TEST_F(CartRecoveryHomeTest, TheSettingsSaveTheTypedLocalHoursInUtc) {
    ScopedZone zone("<+04>-4");
    recovery.config["quietHoursStart"] = 20;
    auto* view = openHome();
    ASSERT_TRUE(view);
    auto* start = named<CustomTextField>(view, "cartRecoveryQuietStart");
    auto* end = named<CustomTextField>(view, "cartRecoveryQuietEnd");
    ASSERT_TRUE(start && end);
    EXPECT_EQ(start->text(), "0");
    start->setText(QStringLiteral("22"));
    QCoro::waitFor(view->saveSettings());
    const auto saves = backend.requestsTo(QLatin1String(testbackend::CartRecoveryRoutes::kSaveConfigPath));
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(saves.last().json()["quietHoursStart"], 18);
    EXPECT_EQ(toastMessage(), "Settings saved");

    // Empty fields save no quiet hours at all.
    start->setText(QString());
    end->setText(QStringLiteral(" "));
    QCoro::waitFor(view->saveSettings());
    const Json body =
        backend.requestsTo(QLatin1String(testbackend::CartRecoveryRoutes::kSaveConfigPath)).last().json();
    EXPECT_TRUE(body["quietHoursStart"].is_null());
    EXPECT_TRUE(body["quietHoursEnd"].is_null());

    // A save the answer does not confirm says so and shows the stored settings again.
    backend.once("POST", QLatin1String(testbackend::CartRecoveryRoutes::kSaveConfigPath),
                 testbackend::Answer::json(Json::object()));
    const qsizetype loads =
        backend.requestsTo(QLatin1String(testbackend::CartRecoveryRoutes::kConfigPath)).size();
    start->setText(QStringLiteral("5"));
    QCoro::waitFor(view->saveSettings());
    EXPECT_EQ(toastMessage(), "Sorry, an error occurred, please try again later");
    EXPECT_TRUE(waitFor([&] {
        return backend.requestsTo(QLatin1String(testbackend::CartRecoveryRoutes::kConfigPath)).size() >
                   loads &&
               named<CustomTextField>(view, "cartRecoveryQuietStart")->text().isEmpty();
    }));
    expectNoStaleTexts(view);
    expectNoLatinText(
        view, {QStringLiteral("Gentle reminder VIP carts over Weekend push")}); // the campaigns' names
}

TEST_F(CartRecoveryHomeTest, SettingsThatNeverArrivedAreNotSavedOverTheStoredOnes) {
    backend.once(QStringLiteral("GET"), QLatin1String(testbackend::CartRecoveryRoutes::kConfigPath),
                 testbackend::Answer::withStatus(500));
    auto* view = openHome();
    ASSERT_TRUE(view);
    QCoro::waitFor(view->saveSettings());
    EXPECT_TRUE(
        backend.requestsTo(QLatin1String(testbackend::CartRecoveryRoutes::kSaveConfigPath)).isEmpty());
    EXPECT_EQ(toastMessage(), "Sorry, an error occurred, please try again later");
}

TEST_F(CartRecoveryHomeTest, CampaignsAreReorderedAndARefusedOrderIsPutBack) {
    auto* view = openHome();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->resultsFilter()->items().size(), 4); // "General" and the three campaigns
    QCoro::waitFor(view->reorder(0, 3));
    const auto orders = backend.requestsTo(QLatin1String(testbackend::CartRecoveryRoutes::kReorderPath));
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders.first().json(), (Json{{"ScriptIds", Json::array({302, 303, 301})}}));
    EXPECT_EQ(view->campaigns().first().id, 302);

    backend.once(QStringLiteral("POST"), QLatin1String(testbackend::CartRecoveryRoutes::kReorderPath),
                 testbackend::Answer::envelope(false));
    QCoro::waitFor(view->reorder(2, 0));
    EXPECT_EQ(view->campaigns().first().id, 302);
    EXPECT_EQ(toastMessage(), "Could not update priority");
}

TEST_F(CartRecoveryHomeTest, TheResultsFollowTheNewestFilter) {
    auto* view = openHome();
    ASSERT_TRUE(view);
    EXPECT_EQ(named<QLabel>(view, "cartRecoverySent")->text(), "236");
    EXPECT_EQ(named<QLabel>(view, "cartRecoveryRate")->text(), "25.4%");
    // The first filter's answer comes last and is dropped.
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    backend.once(QStringLiteral("GET"), QLatin1String(testbackend::CartRecoveryRoutes::kAnalyticsPath),
                 [&gate] {
                     testbackend::Answer late = testbackend::Answer::envelope(Json{{"sentCount", 999}});
                     late.gate = gate;
                     return late;
                 }());
    view->setResultsFilter(301);
    view->setResultsFilter(302);
    ASSERT_TRUE(waitFor([&] { return named<QLabel>(view, "cartRecoverySent")->text() == "52"; }));
    gate->release();
    finishRequests();
    EXPECT_EQ(named<QLabel>(view, "cartRecoverySent")->text(), "52");
    const auto asks = backend.requestsTo(QLatin1String(testbackend::CartRecoveryRoutes::kAnalyticsPath));
    EXPECT_EQ(asks.last().query, "scriptId=302");
    EXPECT_TRUE(asks.first().query.isEmpty());
}

TEST(CartRecoveryRules, ACartsCardSaysWhatItKnows) {
    AbandonedCartRowEntity cart;
    EXPECT_EQ(customers::cartTitle(cart), "—");
    cart.phone = QStringLiteral("+96891234567");
    EXPECT_EQ(customers::cartTitle(cart), l10n::isolate("+96891234567", Qt::LeftToRight));
    EXPECT_EQ(customers::cartPhone(cart), customers::cartTitle(cart));
    cart.customerName = QStringLiteral("Sara");
    cart.cartTotal = 7;
    cart.currency = QStringLiteral("OMR");
    cart.itemCount = 2.6;
    cart.sentCount = 0;
    EXPECT_EQ(customers::cartTitle(cart), l10n::isolate("Sara", Qt::LayoutDirectionAuto));
    const QString total = l10n::isolate("7.000 OMR", Qt::LeftToRight);
    EXPECT_EQ(customers::cartChips(cart), (QStringList{total, "3 items"}));
    cart.currentScriptName = QStringLiteral("Gentle reminder");
    cart.sentCount = 2;
    EXPECT_EQ(customers::cartChips(cart),
              (QStringList{total, "3 items",
                           "In: " + l10n::isolate("Gentle reminder", Qt::LayoutDirectionAuto), "Sent 2"}));
}

// A card's items and a campaign's steps read with the form their count takes.
TEST(CartRecoveryRules, CountsTakeTheirPluralForm) {
    struct Case {
        const char* language;
        int count;
        const char* items;
        const char* steps;
    };
    const Case cases[] = {
        {"ar", 1, "منتج واحد", "≈ خطوة واحدة"}, {"ar", 2, "منتجان", "≈ خطوتان"},
        {"ar", 3, "3 منتجات", "≈ 3 خطوات"},     {"ar", 45, "45 منتجًا", "≈ 45 خطوة"},
        {"en", 1, "1 item", "≈ 1 step"},        {"en", 2, "2 items", "≈ 2 steps"},
    };
    AbandonedCartRowEntity cart;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.count));
        S::load(c.language);
        cart.itemCount = c.count;
        EXPECT_EQ(customers::cartChips(cart).value(1), QString::fromUtf8(c.items));
        EXPECT_EQ(customers::costBadgeText(std::nullopt, std::nullopt, c.count), QString::fromUtf8(c.steps));
    }
    S::load("en");
}

class CartRecoveryCartsTest : public CartRecoveryHomeTest {
protected:
    customers::CartRecoveryCartsView* openCarts() {
        auto* view = new customers::CartRecoveryCartsView;
        m_view.reset(view);
        view->resize(900, 700);
        view->show();
        EXPECT_TRUE(waitFor([&] { return !view->rows().isEmpty(); }));
        return view;
    }
    [[nodiscard]] QList<testbackend::RecordedRequest> pages() const {
        return backend.requestsTo(QLatin1String(testbackend::CartRecoveryRoutes::kCartsPath));
    }
    [[nodiscard]] QList<testbackend::RecordedRequest> sends() const {
        return backend.requestsTo(QLatin1String(testbackend::CartRecoveryRoutes::kSendPath));
    }
    std::unique_ptr<customers::CartRecoveryCartsView> m_view;
};

TEST_F(CartRecoveryCartsTest, CartsComeTwentyAtATimeUntilTheLast) {
    auto* view = openCarts();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->rows().size(), 20);
    EXPECT_EQ(view->cards().size(), 20);
    QAbstractButton* more = view->page()->moreButton();
    ASSERT_TRUE(more);
    EXPECT_TRUE(more->isVisible());
    more->click();
    ASSERT_TRUE(waitFor([&] { return view->rows().size() == 40 && !more->isHidden(); }));
    QCoro::waitFor(view->loadMore());
    EXPECT_EQ(view->rows().size(), 45);
    EXPECT_EQ(view->cards().size(), 45);
    EXPECT_FALSE(more->isVisible()); // the last page is shown
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("cartRecoveryCartCount"))->text(),
              "45 abandoned carts");
    QCoro::waitFor(view->loadMore());
    ASSERT_EQ(pages().size(), 3);
    EXPECT_EQ(pages().last().query, "pageIndex=2&pageSize=20");

    // A further page asked for before the filter changed is dropped with its list.
    QCoro::waitFor(view->load());
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    backend.once(QStringLiteral("GET"), QLatin1String(testbackend::CartRecoveryRoutes::kCartsPath),
                 [this, &gate] {
                     testbackend::Answer late =
                         testbackend::Answer::envelope(Json{{"totalCount", 45}, {"carts", recovery.carts}});
                     late.gate = gate;
                     return late;
                 }());
    QCoro::connect(view->loadMore(), view, [] {});
    view->setFilter(301);
    ASSERT_TRUE(waitFor([&] { return gate->waiting() == 1 && view->rows().size() == 15; }));
    gate->release();
    finishRequests();
    EXPECT_EQ(pages().last().query, "pageIndex=0&pageSize=20&scriptId=301");
    EXPECT_EQ(view->rows().size(), 15);
    EXPECT_EQ(view->pageIndex(), 0);
    expectNoStaleTexts(view);
    // The campaigns' names and the customers' own.
    QSet<QString> merchantData{QStringLiteral("Gentle reminder VIP carts over Weekend push")};
    for (const AbandonedCartRowEntity& cart : view->rows())
        merchantData << cart.customerName.value_or(QString());
    expectNoLatinText(view, merchantData);
}

TEST_F(CartRecoveryCartsTest, SendingPicksTheCampaignWhenThereAreSeveral) {
    auto* view = openCarts();
    ASSERT_TRUE(view);
    // Three campaigns: the sheet lists them, and closing it sends nothing.
    QCoro::connect(view->send(0), view, [] {});
    QWidget* sheet = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (sheet = view->findChild<QWidget*>("cartRecoverySendVia")) != nullptr; }));
    EXPECT_EQ(sheet->findChildren<QPushButton*>().size(), 3);
    QTest::keyClick(sheet, Qt::Key_Escape);
    finishRequests();
    EXPECT_TRUE(sends().isEmpty());

    // One campaign sends at once; a guest's cart goes as customer 0, and the list starts again.
    recovery.scripts.erase(recovery.scripts.begin() + 1, recovery.scripts.end());
    QCoro::waitFor(view->load());
    QCoro::waitFor(view->loadMore());
    ASSERT_EQ(view->pageIndex(), 1);
    // The seventh card's own Send, on the second page's list.
    ASSERT_GT(view->cards().size(), 6);
    view->cards()[6]->findChild<QPushButton*>(QStringLiteral("send"))->click();
    ASSERT_TRUE(waitFor([&] { return sends().size() == 1 && view->rows().size() == 20; }));
    EXPECT_EQ(sends().first().json(), (Json{{"UserId", 0}, {"ScriptId", 301}}));
    EXPECT_EQ(toastMessage(), "Message sent");
    EXPECT_EQ(view->pageIndex(), 0);
    EXPECT_EQ(view->rows().size(), 20);

    recovery.scripts = Json::array();
    QCoro::waitFor(view->load());
    QCoro::waitFor(view->send(0));
    EXPECT_EQ(toastMessage(), "Create a campaign first");
    EXPECT_EQ(sends().size(), 1);
}

// A message sent by hand counts on its cart; a campaign with no step has nothing to send, and the store
// refuses it instead of reporting a message sent.
TEST_F(CartRecoveryCartsTest, ASendCountsOnItsCartAndACampaignWithoutAStepSendsNothing) {
    const Json seeded = recovery.scripts;
    for (const bool withSteps : {false, true}) {
        SCOPED_TRACE(withSteps);
        recovery.scripts = Json::array({seeded[withSteps ? 0 : 2]}); // "Gentle reminder" or "Weekend push"
        auto* view = openCarts();
        ASSERT_TRUE(view);
        const qint64 before = view->rows()[0].sentCount.value_or(0);
        QCoro::waitFor(view->send(0));
        finishRequests();
        // A refusal's message is the request layer's toast (the dashboard's, not this page's).
        EXPECT_EQ(toastMessage() == QLatin1String("Message sent"), withSteps) << toastMessage().toStdString();
        QCoro::waitFor(view->load());
        EXPECT_EQ(view->rows()[0].sentCount.value_or(0), before + (withSteps ? 1 : 0));
    }
}

} // namespace
} // namespace velmora::test
