#include "auth_routes.h"
#include "features/subscriptions/messaging_plan_rules.h"
#include "features/subscriptions/messaging_subscription_view.h"
#include "features/subscriptions/subscriptions_screens.h"
#include "l10n/date_time_text.h"
#include "l10n/isolate.h"
#include "messaging_plan_routes.h"
#include "payment_routes.h"
#include "platform/url_opener.h"
#include "session_routes.h"
#include "subscription_routes.h"
#include "support/label_ink.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/custom_switch.h"

#include <QCheckBox>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextLayout>

namespace velmora::test {
namespace messaging_plan_test {

using subscriptions::MessagingSubscriptionView;
using Routes = testbackend::MessagingPlanRoutes;

TEST(MessagingPlan, MoneyTiersRatesAndBillsReadAsTheMerchantExpects) {
    SessionFacts::setCurrentLocale(QStringLiteral("en"));
    EXPECT_EQ(subscriptions::messagingMoney(12.5, QStringLiteral("OMR"), 3), "12.500 OMR");
    EXPECT_EQ(subscriptions::messagingMoney(0.125, QStringLiteral("OMR"), 2), "0.13 OMR");
    EXPECT_EQ(subscriptions::messagingMoney(std::nullopt, std::nullopt), "0.00");
    EXPECT_EQ(l10n::withoutIsolates(subscriptions::tierRange(1000, std::nullopt)), "1,000+ messages");
    EXPECT_EQ(subscriptions::tierRange(std::nullopt, 999), l10n::range("0", "999") + " messages");
    const QList<subscriptions::AiRate> rates = subscriptions::aiRates(1);
    ASSERT_EQ(rates.size(), 3);
    EXPECT_EQ(l10n::withoutIsolates(rates[1].label(false)), "6M – 30M tokens/mo");
    EXPECT_EQ(rates[2].label(true), QStringLiteral("\u206630M+\u2069 توكن/شهر"));
    QList<qint64> replies;
    for (const auto& type : {1, 2})
        for (const auto& rate : subscriptions::aiRates(type))
            replies << subscriptions::repliesPerUsd(rate);
    EXPECT_EQ(replies, (QList<qint64>{65, 86, 129, 202, 253, 303}));
    EXPECT_TRUE(subscriptions::aiRates(3).isEmpty());
    EXPECT_EQ(subscriptions::repliesPerUsd({.inputPerMillion = 0, .outputPerMillion = 0}), 0);

    MessagingMonthlyTotalEntity bill;
    bill.total = 12;
    bill.currencyCode = QStringLiteral("OMR");
    EXPECT_EQ(subscriptions::totalBreakdown(bill), "12.00 OMR / month"); // no decimals given: 2
    bill.currencyDecimals = 3;
    bill.baseFee = 9;
    AdditionLineEntity seat;
    seat.nameEn = QStringLiteral("Team members");
    seat.quantity = 1;
    seat.amount = 3;
    bill.additions = QList<AdditionLineEntity>{seat};
    EXPECT_EQ(subscriptions::totalBreakdown(bill),
              "plan 9.000 + Team members (1) 3.000 = 12.000 OMR / month");
    EXPECT_TRUE(subscriptions::cardsSideBySide(721));
    EXPECT_FALSE(subscriptions::cardsSideBySide(720));
}

// A plan card's message tiers and AI token bands read from their lower end in the line's direction: "0"
// and "0M" at the right of an Arabic line, at the left of an English one.
TEST(MessagingPlan, TiersAndTokenBandsReadFromTheirLowerEnd) {
    // The x of the middle of `part`'s first two letters in `text` laid out on one line in `direction`.
    const auto xOf = [](const QString& text, const QString& part, Qt::LayoutDirection direction) {
        QTextLayout layout(text, QApplication::font());
        QTextOption option;
        option.setTextDirection(direction);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1000);
        layout.endLayout();
        const qsizetype at = text.indexOf(part);
        EXPECT_GE(at, 0) << part.toStdString();
        return line.cursorToX(int(at) + 1);
    };
    for (const char* language : {"ar", "en"}) {
        SCOPED_TRACE(language);
        const bool arabic = language == std::string("ar");
        SessionFacts::setCurrentLocale(QString::fromLatin1(language));
        const Qt::LayoutDirection direction = arabic ? Qt::RightToLeft : Qt::LeftToRight;
        const QList<subscriptions::AiRate> rates = subscriptions::aiRates(1);
        ASSERT_EQ(rates.size(), 3);
        const QString thousand = l10n::displayLocale().toString(1000);
        const QString most = l10n::displayLocale().toString(9999);
        const struct {
            QString text, low, high;
        } cases[] = {
            {subscriptions::tierRange(1000, 9999), thousand, most},
            {rates[0].label(arabic), QStringLiteral("0M"), QStringLiteral("6M")},
            {rates[1].label(arabic), QStringLiteral("6M"), QStringLiteral("30M")},
        };
        for (const auto& c : cases) {
            const qreal low = xOf(c.text, c.low, direction);
            const qreal high = xOf(c.text, c.high, direction);
            EXPECT_EQ(arabic ? low > high : low < high, true) << c.text.toStdString();
        }
    }
    SessionFacts::setCurrentLocale(QStringLiteral("en"));
}

TEST(MessagingPlan, ExpiryReadsAZonelessDateAsUtcWhileTheDateIsShownAsWritten) {
    MessagingSubscriptionPageEntity page;
    page.isSubscription = true;
    page.nextBillingAt = QStringLiteral("2030-01-31T22:00:00");
    EXPECT_FALSE(subscriptions::messagingExpired(page));
    EXPECT_EQ(subscriptions::messagingDate(page.nextBillingAt), "2030-01-31");
    page.nextBillingAt =
        QDateTime::currentDateTimeUtc().addSecs(-60).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    EXPECT_TRUE(subscriptions::messagingExpired(page));
    page.nextBillingAt = QStringLiteral("2030-01-31T22:00:00+04:00");
    EXPECT_FALSE(subscriptions::messagingExpired(page));
    page.nextBillingAt = QStringLiteral("soon");
    EXPECT_FALSE(subscriptions::messagingExpired(page));
    EXPECT_EQ(subscriptions::messagingDate(page.nextBillingAt), "—");
    EXPECT_EQ(subscriptions::messagingDate(std::nullopt), "—");
    page.isBlocked = true; // blocked: run out, whatever the date says
    EXPECT_TRUE(subscriptions::messagingExpired(page));
    page.isSubscription = false;
    EXPECT_FALSE(subscriptions::messagingExpired(page));

    // The action rules, first match wins.
    MessagingPlanCardEntity plan;
    plan.isCurrent = true;
    plan.hasBaseFee = true;
    page.isSubscription = true;
    EXPECT_EQ(subscriptions::planAction(plan, page), subscriptions::PlanAction::renew);
    page.isBlocked = false;
    page.nextBillingAt = QStringLiteral("2030-01-31T22:00:00Z");
    EXPECT_EQ(subscriptions::planAction(plan, page), subscriptions::PlanAction::current);
    plan.isCurrent = false;
    EXPECT_EQ(subscriptions::planAction(plan, page), subscriptions::PlanAction::subscribe);
    plan.hasBaseFee = false;
    EXPECT_EQ(subscriptions::planAction(plan, page), subscriptions::PlanAction::switchToPayg);
    // Colours: with or without "#", with alpha first; a name falls back.
    plan.colorHex = QStringLiteral("#12ab34");
    const QColor plain = subscriptions::messagingPlanColor(plan);
    plan.colorHex = QStringLiteral("FF12AB34");
    EXPECT_EQ(subscriptions::messagingPlanColor(plan), plain);
    plan.colorHex = QStringLiteral("blue");
    EXPECT_EQ(subscriptions::messagingPlanColor(plan), QColor(0x54, 0x6E, 0x7A));
}

class MessagingPlanTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        platform::UrlOpener::setCurrent(&opener);
        backend.setAnswer(QStringLiteral("POST"), QLatin1String(kReportPath),
                          testbackend::Answer::envelope(nullptr));
        backend.setAnswer(QStringLiteral("POST"), QLatin1String(kConfirmPath),
                          testbackend::Answer::envelope(true));
        signInAsOwner();
        subscriptions::registerSubscriptionScreens();
        app->resize(1200, 800);
    }
    void TearDown() override {
        ScreenTest::TearDown();
        platform::UrlOpener::setCurrent(nullptr);
    }
    MessagingSubscriptionView* openPage() {
        auto* page = open<MessagingSubscriptionView>(QStringLiteral("/whatsapp/subscription"));
        EXPECT_TRUE(page);
        EXPECT_TRUE(waitFor([&] { return page && !page->isLoading(); }));
        return page;
    }
    // Replaces the store's page with the given changes and loads it again.
    void answerPage(const std::function<void(Json&)>& change) {
        Json page = plans.pageOf(testbackend::RecordedRequest{});
        change(page);
        backend.setAnswer("GET", Routes::kPagePath, testbackend::Answer::envelope(page));
    }
    template <class W = QLabel> W* find(QWidget* page, const QString& name) {
        return page->findChild<W*>(name);
    }
    QString text(QWidget* page, const QString& name) {
        auto* label = find(page, name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    AlertDialog* shownDialog(const char* content) const {
        for (AlertDialog* shown : app->findChildren<AlertDialog*>())
            if (shown->isVisible() && shown->findChild<QWidget*>(content)) return shown;
        return nullptr;
    }
    Json& cards() { return payments.savedCardsOf(testbackend::AuthRoutes::kDemoMerchantId); }
    Json& record() { return additions.recordOf(testbackend::RecordedRequest{}); }

    static constexpr const char* kReportPath = "/api/Core/ClientLog/Report";
    static constexpr const char* kConfirmPath = "/api/v1/Messaging/WhatsApp/ConfirmWhatsAppSubscription";
    platform::FakeUrlOpener opener;
    testbackend::SessionRoutes session{backend};
    testbackend::PaymentRoutes payments{backend};
    testbackend::SubscriptionRoutes additions{backend, payments};
    Routes plans{backend, additions, &payments};
};

TEST_F(MessagingPlanTest, ThePageConfirmsThenLoadsAndShowsThePlansTheStatusAndTheWallet) {
    payments.setBalance(testbackend::AuthRoutes::kDemoMerchantId, 5);
    payments.walletOf(testbackend::AuthRoutes::kDemoMerchantId)["wallet"]["reservedBalance"] = 2.5;
    MessagingSubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    QStringList asked;
    for (const auto& request : backend.requests())
        if (request.path.startsWith(u"/api/v1/Messaging/WhatsApp/")) asked << request.path.mid(27);
    ASSERT_GE(asked.size(), 2);
    EXPECT_EQ(asked.mid(0, 2), (QStringList{"ConfirmWhatsAppSubscription", "GetMessagingSubscriptionPage"}));
    ASSERT_TRUE(
        waitFor([&] { return !backend.requestsTo(testbackend::SessionRoutes::kPlanPath).isEmpty(); }));
    EXPECT_EQ(text(page, "messagingStatusPlan"), "Subscription");
    EXPECT_EQ(text(page, "messagingStatusChip"), "Active");
    EXPECT_EQ(text(page, "messagingStatusBill"),
              "plan 9.000 + WhatsApp numbers (2) 10.000 = 19.000 OMR / month");
    EXPECT_EQ(text(page, "messagingMessageCount"), "1,240");
    EXPECT_EQ(text(page, "messagingBillingTotal"), "19.000 OMR");
    EXPECT_EQ(text(page, "messagingTier_0_1"), "20%");
    EXPECT_EQ(text(page, "messagingTeam_1"), "3 team members included");
    EXPECT_EQ(text(page, "messagingExtraMembers_1"), "+3.000 OMR / month per extra member");
    EXPECT_EQ(text(page, "messagingTeam_0"), "1 team member included");
    EXPECT_EQ(text(page, "messagingExtraMembers_0"), "Extra members not available on this plan");
    EXPECT_EQ(text(page, "messagingPlanBill_1"),
              "Billing total: plan 9.000 + WhatsApp numbers (2) 10.000 = 19.000 OMR / month");
    EXPECT_EQ(text(page, "messagingPlanBill_2"), "<none>"); // not of type 2
    EXPECT_EQ(find<QPushButton>(page, "messagingPlanAction_1")->text(), "Your current plan");
    EXPECT_FALSE(find<QPushButton>(page, "messagingPlanAction_1")->isEnabled());
    EXPECT_EQ(find<QPushButton>(page, "messagingPlanAction_0")->text(), "Switch to this plan");
    EXPECT_EQ(find<QPushButton>(page, "messagingPlanAction_2")->text(), "Subscribe");
    EXPECT_EQ(text(page, "messagingWalletBalance"), "5.00 OMR");
    EXPECT_EQ(text(page, "messagingWalletReserved"), " (2.50 OMR Reserved)");
    EXPECT_TRUE(text(page, "messagingWalletWarningText")
                    .startsWith("Your wallet does not cover the next renewal. Top up before "));
    EXPECT_TRUE(text(page, "messagingWalletWarningText").endsWith(" to keep messaging running."));
    EXPECT_TRUE(page->findChild<QWidget*>("subscriptionAdditionsButton"));
    EXPECT_TRUE(page->cardsInRow());
    expectNoStaleTexts(page);
    expectNoLatinText(page, {"OMR", "$1", "M", "tokens"});
}

// The date in the wallet's warning reads year first inside the sentence on either page, as the next
// billing line above it shows it.
TEST_F(MessagingPlanTest, TheWalletWarningsDateReadsAsTheBillingLineShowsIt) {
    payments.setBalance(testbackend::AuthRoutes::kDemoMerchantId, 5);
    for (const char* language : {"ar", "en"}) {
        SCOPED_TRACE(language);
        const bool arabic = language == std::string("ar");
        S::load(language);
        SessionFacts::setCurrentLocale(QString::fromLatin1(language));
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        MessagingSubscriptionView* page = openPage();
        ASSERT_TRUE(page);
        const QString date = l10n::withoutIsolates(text(page, "messagingNextBilling"));
        ASSERT_EQ(date.size(), 10) << date.toStdString(); // "2027-01-17"
        const QString warning = text(page, "messagingWalletWarningText");
        ASSERT_TRUE(l10n::withoutIsolates(warning).contains(date)) << warning.toStdString();
        // Laid out as the label lays it (in its text's direction), on one line: the year's first digit
        // stands left of the day's last one.
        QTextLayout layout(warning, QApplication::font());
        QTextOption option;
        option.setTextDirection(warning.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(2000);
        layout.endLayout();
        EXPECT_EQ(warning.isRightToLeft(), arabic);
        const int year = int(warning.indexOf(date.left(4)));
        const int day = int(warning.indexOf(date.right(2), year + 4)) + 1;
        ASSERT_GE(year, 0);
        const auto left = [&](int at) {
            const QList<QGlyphRun> glyphs = line.glyphRuns(at, 1);
            return glyphs.isEmpty() || glyphs.first().positions().isEmpty()
                       ? -1.0
                       : glyphs.first().positions().first().x();
        };
        ASSERT_GE(left(year), 0);
        EXPECT_LT(left(year), left(day)) << l10n::withoutIsolates(warning).toStdString();
    }
}

TEST_F(MessagingPlanTest, ABlockedSubscriptionRenewsAndAPageWithoutACurrentPlanNamesNone) {
    answerPage([](Json& page) {
        page["isBlocked"] = true;
        page["walletReservedBalance"] = 0;
        page.erase("walletCoversRenewal");
    });
    MessagingSubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(text(page, "messagingBlockedText"), "Messaging is paused — your subscription payment is due.");
    EXPECT_EQ(text(page, "messagingStatusChip"), "Expired");
    EXPECT_EQ(find<QPushButton>(page, "messagingPlanAction_1")->text(), "Renew subscription");
    EXPECT_EQ(text(page, "messagingWalletReserved"), "<none>");
    EXPECT_EQ(text(page, "messagingWalletWarningText"), "<none>");

    answerPage([](Json& page) {
        for (Json& plan : page["plans"])
            plan["isCurrent"] = false;
    });
    QTest::keyClick(page, Qt::Key_F5);
    ASSERT_TRUE(waitFor([&] { return !page->isLoading() && text(page, "messagingStatusPlan") == "—"; }));
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        EXPECT_NE(button->text(), "Your current plan");
        EXPECT_NE(button->text(), "Renew subscription");
    }
}

TEST_F(MessagingPlanTest, OnlyTheNewestOfOverlappingLoadsSetsThePage) {
    MessagingSubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    auto gate = std::make_shared<testbackend::AnswerGate>();
    Json older = plans.pageOf(testbackend::RecordedRequest{});
    older["monthlyMessageCount"] = 1;
    testbackend::Answer late = testbackend::Answer::envelope(older);
    late.gate = gate;
    backend.once("GET", Routes::kPagePath, late);
    QCoro::connect(page->load(), page, [] {});
    ASSERT_TRUE(waitFor([&] { return gate->waiting() == 1; }));
    QCoro::connect(page->load(), page, [] {});
    ASSERT_TRUE(waitFor([&] { return !page->isLoading(); }));
    gate->release();
    finishRequests();
    settleEvents();
    EXPECT_FALSE(page->isLoading());
    EXPECT_EQ(page->pageRecord()->monthlyMessageCount, 1240);
}

TEST_F(MessagingPlanTest, TheAutoRenewSwitchWaitsForTheServerAndAViewerCannotMoveIt) {
    MessagingSubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    auto* toggle = find<CustomSwitch>(page, "messagingAutoRenew");
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->value());
    QTest::keyClick(toggle, Qt::Key_Space);
    EXPECT_TRUE(toggle->value());
    ASSERT_TRUE(waitFor([&] {
        auto* shown = find<CustomSwitch>(page, "messagingAutoRenew");
        return !page->isLoading() && shown && !shown->value();
    }));
    EXPECT_EQ(backend.lastRequestTo(Routes::kAutoRenewPath)->query, "enabled=false");
    EXPECT_EQ(text(page, "messagingWalletBalance"), "<none>");

    signInAsMember({{"messaging.subscription", 1}});
    SessionRights::instance().setCurrentRoutePageId(QStringLiteral("messaging_subscription"));
    page = openPage();
    ASSERT_TRUE(page);
    EXPECT_LT(find<CustomSwitch>(page, "messagingAutoRenew")->tileOpacity(), 1.0);
    EXPECT_FALSE(find<QPushButton>(page, "messagingPlanAction_2")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(page, "messagingPlanAction_0")->isEnabled());
}

TEST_F(MessagingPlanTest, ASavedCardPaysThroughTheCheckoutAndANewOneOnlySaysWhetherToKeepIt) {
    plans.stateOf(testbackend::RecordedRequest{})["planType"] = Routes::kPayAsYouGo;
    MessagingSubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    for (const bool saved : {true, false}) {
        if (!saved) {
            cards() = Json::array();
            payments.setBalance(testbackend::AuthRoutes::kDemoMerchantId, 0);
            QCoro::connect(page->load(), page, [] {});
            ASSERT_TRUE(waitFor([&] { return !page->isLoading(); }));
        }
        backend.clearRequests();
        opener.opened.clear();
        find<QPushButton>(page, "messagingPlanAction_1")->click();
        ASSERT_TRUE(waitFor([&] { return shownDialog("messagingSubscribeContent"); }));
        AlertDialog* dialog = shownDialog("messagingSubscribeContent");
        if (saved) {
            EXPECT_EQ(dialog->findChild<QLabel*>("paymentCardLabel_501")->toolTip(), "VISA  •••• 1234");
            EXPECT_TRUE(dialog->findChild<QRadioButton*>("paymentCard_502Radio")->isChecked());
            dialog->findChild<QRadioButton*>("paymentCard_501Radio")->click();
        } else {
            // No card and a wallet that cannot pay: a new card, ticked to be kept; the wallet dimmed.
            EXPECT_TRUE(dialog->findChild<QRadioButton*>("paymentNewCardRadio")->isChecked());
            EXPECT_TRUE(dialog->findChild<QCheckBox*>("paymentSaveCard")->isChecked());
            EXPECT_TRUE(
                dialog->findChild<QLabel*>("paymentWalletText")->toolTip().endsWith(" · Not enough balance"));
            EXPECT_FALSE(dialog->findChild<QRadioButton*>("paymentWalletRadio")->isEnabled());
            dialog->findChild<QCheckBox*>("paymentSaveCard")->click();
        }
        dialog->findChild<QPushButton*>("messagingSubscribe")->click();
        ASSERT_TRUE(waitFor([&] { return !opener.opened.isEmpty(); }));
        EXPECT_EQ(backend.lastRequestTo(Routes::kViaCardPath)->query,
                  saved ? "saveCard=false&savedCardId=501" : "saveCard=false");
        const Json main = backend.lastRequestTo(testbackend::PaymentRoutes::kPaymentMainPath)->json();
        EXPECT_TRUE(main["Text"].get<std::string>().starts_with("wa-"));
        EXPECT_TRUE(opener.opened[0].path().endsWith("/checkout/pay"));
        ASSERT_TRUE(waitFor([&] { return !LoadingOverlay::instance().isShown(); }));
    }
}

TEST_F(MessagingPlanTest, AnUnusableCheckoutAddressOpensNothingAndSaysNothing) {
    plans.stateOf(testbackend::RecordedRequest{})["planType"] = Routes::kPayAsYouGo;
    backend.setAnswer("POST", testbackend::PaymentRoutes::kPaymentMainPath,
                      testbackend::Answer::envelope("file:///x"));
    MessagingSubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    find<QPushButton>(page, "messagingPlanAction_1")->click();
    ASSERT_TRUE(waitFor([&] { return shownDialog("messagingSubscribeContent"); }));
    shownDialog("messagingSubscribeContent")->findChild<QPushButton*>("messagingSubscribe")->click();
    ASSERT_TRUE(waitFor([&] {
        return !backend.requestsTo(testbackend::PaymentRoutes::kPaymentMainPath).isEmpty() &&
               !LoadingOverlay::instance().isShown();
    }));
    finishRequests();
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_TRUE(backend.requestsTo(kReportPath).isEmpty());
    EXPECT_FALSE(page->toastBar()->isVisible());
}

TEST_F(MessagingPlanTest, TheWalletPaysAtOnceAndDeletingTheChosenCardFallsBackOnANewCard) {
    plans.stateOf(testbackend::RecordedRequest{})["planType"] = Routes::kPayAsYouGo;
    payments.setBalance(testbackend::AuthRoutes::kDemoMerchantId, 100);
    MessagingSubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    find<QPushButton>(page, "messagingPlanAction_1")->click();
    ASSERT_TRUE(waitFor([&] { return shownDialog("messagingSubscribeContent"); }));
    AlertDialog* dialog = shownDialog("messagingSubscribeContent");
    EXPECT_TRUE(
        dialog->findChild<QRadioButton*>("paymentCard_502Radio")->isChecked()); // even with the wallet
    dialog->findChild<QAbstractButton*>("paymentCardDelete_502")->click();
    ASSERT_TRUE(
        waitFor([&] { return dialog->findChild<QRadioButton*>("paymentNewCardRadio")->isChecked(); }));
    EXPECT_TRUE(dialog->findChild<QWidget*>("paymentSaveCardRow")->isVisible());
    EXPECT_EQ(backend.lastRequestTo(testbackend::PaymentRoutes::kDeleteSavedCardPath)->query, "id=502");
    dialog->findChild<QRadioButton*>("paymentWalletRadio")->click();
    dialog->findChild<QPushButton*>("messagingSubscribe")->click();
    ASSERT_TRUE(waitFor([&] { return page->toastBar()->isVisible() && !page->isLoading(); }));
    EXPECT_EQ(page->toastBar()->text(), "Subscribed.");
    EXPECT_EQ(backend.requestsTo(Routes::kViaWalletPath).size(), 1);
    EXPECT_EQ(text(page, "messagingStatusPlan"), "Subscription");
    EXPECT_DOUBLE_EQ(payments.walletAvailable(testbackend::AuthRoutes::kDemoMerchantId), 91);
}

TEST_F(MessagingPlanTest, TheDialogShowsWhatTheChosenPlanChargesAndThePurchaseNamesThatPlan) {
    struct Case {
        qint64 currentPlan;
        int card; // the plan card pressed
        const char* cost;
        const char* query;
        double charged;
        const char* planAfter;
    };
    // On Pay As You Go the Subscription costs its fee; on the Subscription, Enterprise costs its own fee,
    // not the current bill, and is named in the call.
    const Case cases[] = {{Routes::kPayAsYouGo, 1, "9.000 OMR", "", 9, "Subscription"},
                          {Routes::kSubscription, 2, "49.000 OMR", "planType=3", 49, "Enterprise"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planAfter);
        plans.stateOf(testbackend::RecordedRequest{})["planType"] = c.currentPlan;
        payments.setBalance(testbackend::AuthRoutes::kDemoMerchantId, 100);
        cards() = Json::array();
        MessagingSubscriptionView* page = openPage();
        ASSERT_TRUE(page);
        find<QPushButton>(page, QStringLiteral("messagingPlanAction_%1").arg(c.card))->click();
        ASSERT_TRUE(waitFor([&] { return shownDialog("messagingSubscribeContent"); }));
        AlertDialog* dialog = shownDialog("messagingSubscribeContent");
        EXPECT_EQ(dialog->findChild<QLabel*>("messagingDialogCost")->text(), c.cost);
        ASSERT_TRUE(dialog->findChild<QRadioButton*>("paymentWalletRadio")->isChecked());
        dialog->findChild<QPushButton*>("messagingSubscribe")->click();
        ASSERT_TRUE(waitFor([&] { return page->toastBar()->isVisible() && !page->isLoading(); }));
        EXPECT_EQ(backend.lastRequestTo(Routes::kViaWalletPath)->query, c.query);
        EXPECT_DOUBLE_EQ(payments.walletAvailable(testbackend::AuthRoutes::kDemoMerchantId), 100 - c.charged);
        EXPECT_EQ(text(page, "messagingStatusPlan"), c.planAfter);
    }
}

TEST_F(MessagingPlanTest, OnAnArabicPageTheDialogsValuesStandAtThePageSide) {
    S::load("ar");
    SessionFacts::setCurrentLocale(QStringLiteral("ar"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    payments.setBalance(testbackend::AuthRoutes::kDemoMerchantId, 100);
    MessagingSubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    find<QPushButton>(page, QStringLiteral("messagingPlanAction_2"))->click();
    ASSERT_TRUE(waitFor([&] { return shownDialog("messagingSubscribeContent"); }));
    AlertDialog* dialog = shownDialog("messagingSubscribeContent");
    test::settleEvents();
    // The plan's name, in Arabic, and its cost, which reads left to right, end on one line at the right.
    auto* plan = dialog->findChild<QLabel*>("messagingDialogPlan");
    auto* cost = dialog->findChild<QLabel*>("messagingDialogCost");
    ASSERT_TRUE(plan && cost);
    const int planEnd = inkRightEdge(plan, dialog);
    ASSERT_GT(planEnd, dialog->width() / 2) << "the name ends at the right";
    EXPECT_NEAR(inkRightEdge(cost, dialog), planEnd, 4) << cost->text().toStdString();
}

TEST_F(MessagingPlanTest, ACardPaymentAsksForTheMissingPhoneFirst) {
    plans.stateOf(testbackend::RecordedRequest{})["planType"] = Routes::kPayAsYouGo;
    plans.stateOf(testbackend::RecordedRequest{}).erase("phone");
    MessagingSubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    find<QPushButton>(page, "messagingPlanAction_1")->click();
    ASSERT_TRUE(waitFor([&] { return shownDialog("messagingSubscribeContent"); }));
    shownDialog("messagingSubscribeContent")->findChild<QPushButton*>("messagingSubscribe")->click();
    ASSERT_TRUE(waitFor([&] { return shownDialog("messagingPhoneStep"); }));
    AlertDialog* step = shownDialog("messagingPhoneStep");
    EXPECT_FALSE(step->options().canBeDismissed);
    auto* phone = step->findChild<QLineEdit*>("messagingPhone");
    phone->setText(QStringLiteral("  "));
    step->findChild<QPushButton*>("messagingPhoneSave")->click();
    EXPECT_TRUE(step->findChild<QLabel*>("messagingPhoneError")->isVisible());
    EXPECT_TRUE(backend.requestsTo(Routes::kDetailsPath).isEmpty());
    phone->setText(QStringLiteral(" 91234567 "));
    step->findChild<QPushButton*>("messagingPhoneSave")->click();
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(Routes::kViaCardPath).isEmpty(); }));
    EXPECT_EQ(backend.lastRequestTo(Routes::kDetailsPath)->json(), (Json{{"phoneNo", "91234567"}}));
}

// The refund reads with the places the page writes its prices in that currency with (the rial's three),
// in a currency none of its prices is in with two.
TEST_F(MessagingPlanTest, TheSwitchsRefundReadsWithTheDecimalsOfThePagesPrices) {
    struct Case {
        double refund;
        const char* currency;
        const char* line;
    };
    const Case cases[] = {{9.114, "OMR", "You get back 9.114 OMR to your wallet."},
                          {9.114, "USD", "You get back 9.11 USD to your wallet."}};
    answerPage([](Json&) {});
    MessagingSubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        backend.setAnswer(
            "GET", Routes::kPreviewPath,
            testbackend::Answer::envelope(
                Json{{"canDowngrade", true}, {"refundAmount", c.refund}, {"currencyCode", c.currency}}));
        find<QPushButton>(page, "messagingPlanAction_0")->click();
        ASSERT_TRUE(waitFor([&] { return shownDialog("messagingSwitchContent"); }));
        AlertDialog* dialog = shownDialog("messagingSwitchContent");
        EXPECT_EQ(dialog->findChild<QLabel*>("messagingSwitchLine_0")->text(), c.line);
        dialog->findChild<QPushButton*>("noButton")->click();
        ASSERT_TRUE(waitFor([&] { return !shownDialog("messagingSwitchContent"); }));
    }
}

TEST_F(MessagingPlanTest, TheSwitchToPayAsYouGoShowsItsTermsAndSwitches) {
    answerPage([](Json&) {});
    backend.setAnswer("GET", Routes::kPreviewPath,
                      testbackend::Answer::envelope(
                          Json{{"canDowngrade", true}, {"refundAmount", 0}, {"currencyCode", "OMR"}}));
    MessagingSubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    find<QPushButton>(page, "messagingPlanAction_0")->click();
    ASSERT_TRUE(waitFor([&] { return shownDialog("messagingSwitchContent"); }));
    AlertDialog* dialog = shownDialog("messagingSwitchContent");
    EXPECT_EQ(dialog->findChild<QLabel*>("messagingSwitchLine_0")->text(),
              "You get back 0.000 OMR to your wallet.");
    EXPECT_EQ(dialog->findChild<QLabel*>("messagingSwitchLine_1")->text(),
              "You can only do this once a year.");
    EXPECT_FALSE(dialog->findChild<QLabel*>("messagingSwitchLine_2"));
    dialog->findChild<QPushButton*>("yesButton")->click();
    ASSERT_TRUE(waitFor([&] { return page->toastBar()->isVisible(); }));
    EXPECT_EQ(page->toastBar()->text(), "Switched to Pay As You Go.");
    EXPECT_EQ(backend.requestsTo(Routes::kSwitchPath).size(), 1);

    // A trial with paid seats: the two trial lines, then the seats.
    backend.setAnswer("GET", Routes::kPreviewPath,
                      testbackend::Answer::envelope(
                          Json{{"canDowngrade", true}, {"isTrial", true}, {"paidExtraSeats", 2}}));
    ASSERT_TRUE(waitFor([&] { return !page->isLoading(); }));
    find<QPushButton>(page, "messagingPlanAction_0")->click();
    ASSERT_TRUE(waitFor([&] { return shownDialog("messagingSwitchContent"); }));
    dialog = shownDialog("messagingSwitchContent");
    EXPECT_TRUE(dialog->findChild<QLabel*>("messagingSwitchLine_0")
                    ->text()
                    .startsWith("Your free trial will end now."));
    EXPECT_EQ(dialog->findChild<QLabel*>("messagingSwitchLine_1")->text(),
              "This does not use your once-a-year switch.");
    EXPECT_TRUE(
        dialog->findChild<QLabel*>("messagingSwitchLine_2")->text().startsWith("Your extra team places"));
}

} // namespace messaging_plan_test
} // namespace velmora::test
