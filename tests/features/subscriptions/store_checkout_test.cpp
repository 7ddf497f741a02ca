#include "auth_routes.h"
#include "features/media/foreground_return.h"
#include "features/subscriptions/saved_cards.h"
#include "features/subscriptions/store_checkout.h"
#include "features/subscriptions/subscription_view.h"
#include "features/subscriptions/subscriptions_screens.h"
#include "frame/user_details.h"
#include "location_routes.h"
#include "payment_routes.h"
#include "plan_routes.h"
#include "platform/url_opener.h"
#include "session_routes.h"
#include "subscription_routes.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace velmora::test {
namespace store_checkout_test {

using subscriptions::CheckoutFigures;
using subscriptions::SubscriptionView;
using Plans = testbackend::PlanRoutes;

CurrencyEntity currency(qint64 id, const char* code, double rate, qint64 decimals) {
    CurrencyEntity c;
    c.currencyID = id;
    c.currencyCode = QString::fromLatin1(code);
    c.exchangeRate = rate;
    c.decimalPlaces = decimals;
    return c;
}

TEST(StoreCheckout, TheQuoteIsShownInItsCurrencyWithTheRialEquivalentAndTheDowngradeRules) {
    SubscriptionPlanEntity growth;
    growth.id = 2;
    growth.level = 1;
    SubscriptionPlanEntity starter;
    starter.id = 1;
    starter.level = 0;
    MerchantSubscriptionEntity sub;
    sub.currentSubscriptionPlan = growth;
    sub.endDate = QDateTime::currentDateTimeUtc().addDays(30).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    NewSubscriptionPriceEntity quote;
    quote.price = 1188;
    quote.discount = 188;
    quote.cashback = 120;
    quote.currencyId = 2;
    const QList<CurrencyEntity> both{currency(1, "omr", 0.385, 3), currency(2, "SAR", 3.75, 2)};
    subscriptions::CheckoutInputs in{.plan = growth,
                                     .subscription = sub,
                                     .quote = quote,
                                     .currencies = both,
                                     .yearly = true,
                                     .storeCurrency = QStringLiteral("SAR"),
                                     .storeDecimals = 2,
                                     .storeCountry = QStringLiteral("SA")};
    CheckoutFigures f = subscriptions::checkoutFigures(in);
    EXPECT_EQ(f.net.toString(), "1000");
    EXPECT_EQ(f.code, "SAR");
    EXPECT_EQ(f.decimals, 2);
    EXPECT_TRUE(f.chargedInOmr);
    EXPECT_TRUE(f.approximation);
    EXPECT_EQ(f.omrNet.toStringAsFixed(3), "102.667"); // 1000 / 3.75 × 0.385
    EXPECT_FALSE(f.isDowngrade);
    EXPECT_TRUE(f.showCashback);
    EXPECT_TRUE(f.canSubscribe);
    EXPECT_EQ(f.width, 450);

    // Rials in a Saudi store: the note alone. Monthly or not eligible: no cashback.
    in.quote.currencyId = 1;
    in.yearly = false;
    f = subscriptions::checkoutFigures(in);
    EXPECT_TRUE(f.chargedInOmr);
    EXPECT_FALSE(f.approximation);
    EXPECT_FALSE(f.showCashback);
    in.storeCountry = QStringLiteral("om");
    in.yearly = true;
    in.subscription.cashbackEligible = false;
    f = subscriptions::checkoutFigures(in);
    EXPECT_FALSE(f.chargedInOmr);
    EXPECT_FALSE(f.showCashback);
    // A currency the list lacks reads as the store's, and cannot be converted.
    in.quote.currencyId = 9;
    f = subscriptions::checkoutFigures(in);
    EXPECT_EQ(f.code, "SAR");
    EXPECT_FALSE(f.approximation);
    EXPECT_EQ(f.omrNet, f.net);

    // Requirements shut "Subscribe" and widen the dialog; they are listed only for a downgrade.
    in.quote.requirements = QStringList{QStringLiteral("Keep one inventory only")};
    f = subscriptions::checkoutFigures(in);
    EXPECT_FALSE(f.canSubscribe);
    EXPECT_EQ(f.width, 600);
    EXPECT_FALSE(f.listRequirements);
    in.plan = starter;
    f = subscriptions::checkoutFigures(in);
    EXPECT_TRUE(f.isDowngrade);
    EXPECT_TRUE(f.listRequirements);
    EXPECT_FALSE(f.currentExpired);
    // A zone-less end date is universal time.
    in.subscription.endDate =
        QDateTime::currentDateTimeUtc().addSecs(-60).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    EXPECT_TRUE(subscriptions::checkoutFigures(in).currentExpired);
    // Without levels the ids compare.
    starter.level.reset();
    growth.level.reset();
    in.plan = starter;
    in.subscription.currentSubscriptionPlan = growth;
    EXPECT_TRUE(subscriptions::checkoutFigures(in).isDowngrade);
    EXPECT_EQ(subscriptions::checkoutReportDetails(7, true), "plan=7, yearly=true");
}

class StoreCheckoutTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        platform::UrlOpener::setCurrent(&opener);
        backend.setAnswer(QStringLiteral("POST"), QLatin1String(kReportPath),
                          testbackend::Answer::envelope(nullptr));
        signInAsOwner();
        subscriptions::registerSubscriptionScreens();
        SessionFacts::setStoreCountryCode(QStringLiteral("OM"));
        SessionFacts::setStoreCurrencyCode(QStringLiteral("OMR"));
        SessionFacts::setStoreCurrencyDecimals(3);
        app->resize(1200, 800);
    }
    void TearDown() override {
        ScreenTest::TearDown();
        platform::UrlOpener::setCurrent(nullptr);
    }
    SubscriptionView* openPage() {
        auto* page = open<SubscriptionView>(QStringLiteral("/subscriptions"));
        EXPECT_TRUE(page);
        EXPECT_TRUE(waitFor([&] { return page && page->loaded(); }));
        return page;
    }
    static SubscriptionPlanEntity planWithId(qint64 id) {
        for (const Json& plan : Plans::mainPlans())
            if (plan.value("id", Json()) == Json(id)) return SubscriptionPlanEntity::fromJson(plan);
        return {};
    }
    // Opens the dialog of a plan and waits for it.
    AlertDialog* openDialog(SubscriptionView* page, qint64 planId) {
        QCoro::connect(page->showDialogCalculation(planWithId(planId)), page, [] {});
        EXPECT_TRUE(waitFor([&] { return shownDialog("checkoutContent"); }));
        return shownDialog("checkoutContent");
    }
    AlertDialog* shownDialog(const char* content) const {
        for (AlertDialog* shown : app->findChildren<AlertDialog*>())
            if (shown->isVisible() && shown->findChild<QWidget*>(content)) return shown;
        return nullptr;
    }
    Json& cards() { return payments.savedCardsOf(testbackend::AuthRoutes::kDemoMerchantId); }
    Json& record() { return additions.recordOf(testbackend::RecordedRequest{}); }
    QList<Json> reports() const {
        QList<Json> bodies;
        for (const auto& request : backend.requestsTo(QLatin1String(kReportPath)))
            bodies.append(request.json());
        return bodies;
    }

    static constexpr const char* kReportPath = "/api/Core/ClientLog/Report";
    platform::FakeUrlOpener opener;
    testbackend::SessionRoutes session{backend};
    testbackend::LocationRoutes locations{backend};
    testbackend::PaymentRoutes payments{backend};
    testbackend::SubscriptionRoutes additions{backend, payments};
    Plans plans{backend, session, additions, &payments};
};

TEST_F(StoreCheckoutTest, OpeningAsksThePriceThenTheCardsAndPrefersTheDefaultCard) {
    cards() = Json::array(
        {Json{{"id", 41}, {"maskedCard", "4111********1234"}, {"expiryMonth", 3}, {"expiryYear", 2028}},
         Json{{"id", 42}, {"isDefault", true}}});
    payments.setBalance(testbackend::AuthRoutes::kDemoMerchantId,
                        1000); // the wallet could pay: the default card still comes first
    SubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    backend.clearRequests();
    AlertDialog* dialog = openDialog(page, 3);
    ASSERT_TRUE(dialog);
    QStringList asked;
    for (const auto& request : backend.requests())
        if (request.path.startsWith(u"/api/Subscription/") || request.path.startsWith(u"/api/Payment/"))
            asked << request.target();
    EXPECT_EQ(asked, (QStringList{"/api/Subscription/CalculateNewSubscriponPlanPrice?planid=3&periodID=2",
                                  "/api/Payment/GetSavedPaymentMethods?paymentGatewayId=2"}));
    EXPECT_TRUE(dialog->findChild<QRadioButton*>("paymentCard_42Radio")->isChecked());
    EXPECT_FALSE(dialog->findChild<QRadioButton*>("paymentWalletRadio")->isChecked());
    const auto label = [&](const char* name) { return dialog->findChild<QLabel*>(name)->toolTip(); };
    EXPECT_EQ(label("paymentCardLabel_41"), "•••• 1234");
    EXPECT_EQ(label("paymentCardLabel_42"), "Card");
    EXPECT_EQ(dialog->findChild<QLabel*>("paymentCardDetail_41")->text(), "Expires 03/2028");
    // 300 + branches 24 + team members 12
    EXPECT_EQ(dialog->findChild<QLabel*>("checkoutPrice")->text(), "336.000");
    EXPECT_EQ(dialog->findChild<QLabel*>("checkoutAddition_0")->text(), "Includes Branches (1): 24.000 OMR");
    EXPECT_EQ(dialog->findChild<QLabel*>("checkoutAddition_1")->text(),
              "Includes Team members (1): 12.000 OMR");
    EXPECT_EQ(dialog->findChild<QLabel*>("checkoutCashback")->text(), "30.000");
    EXPECT_FALSE(dialog->findChild<QWidget*>("checkoutChargedInOmr"));
    dialog->findChild<QPushButton*>("checkoutCancel")->click();
    ASSERT_TRUE(waitFor([&] { return !shownDialog("checkoutContent"); }));

    // Deleting the chosen card asks first, then falls back on the first card left.
    dialog = openDialog(page, 3);
    ASSERT_TRUE(dialog);
    dialog->findChild<QAbstractButton*>("paymentCardDelete_42")->click();
    AlertDialog* question = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (AlertDialog* shown : app->findChildren<AlertDialog*>())
            if (shown != dialog && shown->isVisible()) question = shown;
        return question != nullptr;
    }));
    EXPECT_TRUE(backend.requestsTo(testbackend::PaymentRoutes::kDeleteSavedCardPath).isEmpty());
    QPushButton* yes = nullptr;
    for (QPushButton* button : question->findChildren<QPushButton*>())
        if (button->text() == S::current().yes()) yes = button;
    ASSERT_TRUE(yes);
    yes->click();
    ASSERT_TRUE(waitFor([&] {
        return !dialog->findChild<QWidget*>("paymentCard_42") ||
               !dialog->findChild<QWidget*>("paymentCard_42")->isVisible();
    }));
    EXPECT_EQ(backend.lastRequestTo(testbackend::PaymentRoutes::kDeleteSavedCardPath)->query, "id=42");
    EXPECT_TRUE(dialog->findChild<QRadioButton*>("paymentCard_41Radio")->isChecked());
    EXPECT_EQ(cards().size(), 1u);
}

TEST_F(StoreCheckoutTest, AWindowWithRoomShowsTheWholeDialogWithoutScrolling) {
    cards() = Json::array(
        {Json{{"id", 41}, {"maskedCard", "4111********1234"}, {"expiryMonth", 3}, {"expiryYear", 2028}},
         Json{{"id", 42},
              {"maskedCard", "5111********0071"},
              {"expiryMonth", 8},
              {"expiryYear", 2027},
              {"isDefault", true}}});
    for (const char* language : {"en", "ar"}) {
        S::load(language);
        QApplication::setLayoutDirection(qstrcmp(language, "ar") == 0 ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(1400, 900);
        SubscriptionView* page = openPage();
        ASSERT_TRUE(page);
        AlertDialog* dialog = openDialog(page, 3);
        ASSERT_TRUE(dialog);
        test::settleEvents();
        auto* scroll = dialog->findChild<QScrollArea*>();
        ASSERT_TRUE(scroll);
        // Every payment choice is in sight, the last one too, without scrolling the dialog.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << language;
        dialog->closeDialog();
    }
}

TEST_F(StoreCheckoutTest, AStoreWithoutAPlanOpensNothing) {
    Json subscription = testbackend::SessionRoutes::demoSubscription();
    session.subscriptionDetails = {};
    backend.setAnswer("GET", testbackend::SessionRoutes::kSubscriptionPath,
                      testbackend::Answer::envelope(subscription));
    SubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    backend.clearRequests();
    QCoro::connect(page->showDialogCalculation(planWithId(3)), page, [] {});
    passProgramTime(0);
    finishRequests();
    EXPECT_TRUE(backend.requestsTo(Plans::kQuotePath).isEmpty());
    EXPECT_FALSE(shownDialog("checkoutContent"));
}

TEST_F(StoreCheckoutTest, PayingFromTheWalletChargesItOnceAndRestartsAtTheStart) {
    cards() = Json::array();
    payments.setBalance(testbackend::AuthRoutes::kDemoMerchantId, 400);
    SubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    QStringList shownRoutes;
    QObject watch;
    QObject::connect(&router(), &Router::currentPageChanged, &watch,
                     [&] { shownRoutes << router().currentRouteName(); });
    AlertDialog* dialog = openDialog(page, 3);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->findChild<QRadioButton*>("paymentWalletRadio")->isChecked());
    EXPECT_FALSE(dialog->findChild<QWidget*>("paymentSaveCardRow")->isVisible());
    auto* subscribe = dialog->findChild<QPushButton*>("checkoutSubscribe");
    subscribe->click();
    subscribe->click(); // a second press reaches nothing
    ASSERT_TRUE(waitFor([&] {
        return LoadingOverlay::instance().text() == "Subscribed successfully — your plan is active.";
    }));
    EXPECT_EQ(backend.requestsTo(Plans::kViaWalletPath).size(), 1);
    EXPECT_EQ(backend.lastRequestTo(Plans::kViaWalletPath)->json(), (Json{{"planID", 3}, {"periodID", 2}}));
    EXPECT_DOUBLE_EQ(payments.walletAvailable(testbackend::AuthRoutes::kDemoMerchantId), 64); // 400 - 336
    EXPECT_EQ(record()["planId"], Json(3));
    passProgramTime(1700);
    EXPECT_FALSE(shownRoutes.contains("/"));
    ASSERT_TRUE(waitFor([&] { return shownRoutes.contains("/"); }));
}

TEST_F(StoreCheckoutTest, ANewCardIsHandedToTheCheckoutAndAMissingAddressIsReported) {
    cards() = Json::array();
    payments.setBalance(testbackend::AuthRoutes::kDemoMerchantId, 0);
    SubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    for (const bool withAddress : {true, false}) {
        payments.noCheckoutAddress = !withAddress;
        backend.clearRequests();
        AlertDialog* dialog = openDialog(page, 3);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->findChild<QRadioButton*>("paymentNewCardRadio")->isChecked());
        EXPECT_TRUE(
            dialog->findChild<QLabel*>("paymentWalletText")->toolTip().endsWith(" · Not enough balance"));
        dialog->findChild<QPushButton*>("checkoutSubscribe")->click();
        ASSERT_TRUE(waitFor(
            [&] { return !backend.requestsTo(testbackend::PaymentRoutes::kPaymentMainPath).isEmpty(); }));
        ASSERT_TRUE(waitFor(
            [&] { return !backend.requestsTo(testbackend::SessionRoutes::kSubscriptionPath).isEmpty(); }));
        const Json generated = backend.lastRequestTo(Plans::kGeneratePath)->json();
        EXPECT_EQ(generated, (Json{{"PlanID", 3},
                                   {"PeriodID", 2},
                                   {"comments", nullptr},
                                   {"SaveCard", true},
                                   {"SavedCardId", nullptr}}));
        const Json main = backend.lastRequestTo(testbackend::PaymentRoutes::kPaymentMainPath)->json();
        EXPECT_TRUE(main["Text"].get<std::string>().starts_with("plan-"));
        if (withAddress) {
            ASSERT_EQ(opener.opened.size(), 1);
            EXPECT_TRUE(opener.opened[0].path().endsWith("/checkout/pay"));
            EXPECT_TRUE(reports().isEmpty());
        } else {
            ASSERT_TRUE(waitFor([&] { return !reports().isEmpty(); }));
            EXPECT_EQ(opener.opened.size(), 1);
            EXPECT_EQ(reports()[0]["Message"], "Payment/Main returned no checkout URL");
            EXPECT_EQ(reports()[0]["Details"], "plan=3, yearly=true");
            EXPECT_EQ(reports()[0]["Source"], "Subscription");
        }
        ASSERT_TRUE(waitFor([&] { return !LoadingOverlay::instance().isShown(); }));
    }
}

// The plan paid for in the browser is the page's and the header's once the merchant is back, without a
// restart; the header names the plan the page shows from the first load on.
TEST_F(StoreCheckoutTest, APlanPaidInTheBrowserIsTheHeadersOnceTheMerchantIsBack) {
    cards() = Json::array();
    payments.setBalance(testbackend::AuthRoutes::kDemoMerchantId, 0);
    session::signedIn().currentStoreSubscription.reset();
    UserDetails header(true, nullptr);
    EXPECT_EQ(header.planText(), QString());
    SubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(header.planText(), QStringLiteral("Growth"));
    AlertDialog* dialog = openDialog(page, 3);
    ASSERT_TRUE(dialog);
    dialog->findChild<QPushButton*>("checkoutSubscribe")->click();
    ASSERT_TRUE(waitFor([&] { return opener.opened.size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return !LoadingOverlay::instance().isShown(); }));
    // Paid in the browser.
    ASSERT_EQ(payments.checkoutActions.size(), 1);
    const auto pay = payments.checkoutActions.begin().value();
    payments.checkoutActions.clear();
    pay();
    EXPECT_EQ(header.planText(), QStringLiteral("Growth")); // nothing told the dashboard yet
    media::ForegroundReturn::instance().notifyReturned();
    ASSERT_TRUE(waitFor([&] { return header.planText() == QLatin1String("Pro"); }))
        << header.planText().toStdString();
    ASSERT_TRUE(waitFor([&] {
        auto* name = page->findChild<QLabel*>(QStringLiteral("currentPlanName"));
        return name && name->text() == QLatin1String("Pro");
    }));
    // A later return (no checkout handed off) reads nothing again.
    backend.clearRequests();
    media::ForegroundReturn::instance().notifyReturned();
    passProgramTime(50);
    EXPECT_TRUE(backend.requestsTo(testbackend::SessionRoutes::kSubscriptionPath).isEmpty());
}

TEST_F(StoreCheckoutTest, MissingInvoiceDetailsAreAskedBeforeTheCardPayment) {
    cards() = Json::array({Json{{"id", 41}, {"cardBrand", "VISA"}, {"maskedCard", "4111 11** **** 1234"}}});
    SubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    Json billing = plans.billingOf(testbackend::RecordedRequest{});
    billing["missingDetails"] = Json::array({"phone"});
    backend.once("GET", Plans::kBillingPath, testbackend::Answer::envelope(billing));
    AlertDialog* dialog = openDialog(page, 3);
    ASSERT_TRUE(dialog);
    dialog->findChild<QPushButton*>("checkoutSubscribe")->click();
    ASSERT_TRUE(waitFor([&] { return shownDialog("completeDetails"); }));
    AlertDialog* details = shownDialog("completeDetails");
    EXPECT_FALSE(details->findChild<QLineEdit*>("detailsName"));
    auto* phone = details->findChild<QLineEdit*>("detailsPhone");
    ASSERT_TRUE(phone);
    EXPECT_FALSE(details->options().canBeDismissed);
    phone->setText(QStringLiteral("   "));
    details->findChild<QPushButton*>("detailsSave")->click();
    EXPECT_TRUE(details->findChild<QLabel*>("detailsPhoneError")->isVisible());
    EXPECT_EQ(details->findChild<QLabel*>("detailsPhoneError")->text(), "Required");
    EXPECT_TRUE(backend.requestsTo(Plans::kCompleteDetailsPath).isEmpty());
    phone->setText(QStringLiteral(" +968 9123 4567 "));
    QTest::keyClick(phone, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(Plans::kGeneratePath).isEmpty(); }));
    EXPECT_EQ(backend.lastRequestTo(Plans::kCompleteDetailsPath)->json(),
              (Json{{"name", nullptr}, {"phoneNo", "+968 9123 4567"}}));
    EXPECT_EQ(backend.lastRequestTo(Plans::kGeneratePath)->json()["SavedCardId"], Json(41));
    EXPECT_EQ(backend.lastRequestTo(Plans::kGeneratePath)->json()["SaveCard"], Json(false));
}

TEST_F(StoreCheckoutTest, ANameAndAPhoneAskedTogetherAreSentUnderTheirOwnKeys) {
    cards() = Json::array({Json{{"id", 41}, {"cardBrand", "VISA"}, {"maskedCard", "4111 11** **** 1234"}}});
    SubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    Json billing = plans.billingOf(testbackend::RecordedRequest{});
    billing["missingDetails"] = Json::array({"name", "phone"});
    backend.once("GET", Plans::kBillingPath, testbackend::Answer::envelope(billing));
    AlertDialog* dialog = openDialog(page, 3);
    ASSERT_TRUE(dialog);
    dialog->findChild<QPushButton*>("checkoutSubscribe")->click();
    ASSERT_TRUE(waitFor([&] { return shownDialog("completeDetails"); }));
    AlertDialog* details = shownDialog("completeDetails");
    auto* name = details->findChild<QLineEdit*>("detailsName");
    auto* phone = details->findChild<QLineEdit*>("detailsPhone");
    ASSERT_TRUE(name && phone);
    details->findChild<QPushButton*>("detailsSave")->click();
    EXPECT_TRUE(details->findChild<QLabel*>("detailsNameError")->isVisible());
    EXPECT_TRUE(details->findChild<QLabel*>("detailsPhoneError")->isVisible());
    name->setText(QStringLiteral(" Sea Shop "));
    phone->setText(QStringLiteral("+968 9123 4567"));
    details->findChild<QPushButton*>("detailsSave")->click();
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(Plans::kGeneratePath).isEmpty(); }));
    EXPECT_EQ(backend.lastRequestTo(Plans::kCompleteDetailsPath)->json(),
              (Json{{"name", "Sea Shop"}, {"phoneNo", "+968 9123 4567"}}));
}

TEST_F(StoreCheckoutTest, AViewOnlyMemberMayLookButNeitherSubscribeNorDeleteACard) {
    signInAsMember({{"ecommerce.subscription", 1}});
    SessionRights::instance().setCurrentRoutePageId(QStringLiteral("subscriptions"));
    SubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    AlertDialog* dialog = openDialog(page, 3);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->findChild<QPushButton*>("checkoutSubscribe")->isEnabled());
    EXPECT_FALSE(dialog->findChild<QAbstractButton*>("paymentCardDelete_502")->isEnabled());
}

} // namespace store_checkout_test
} // namespace velmora::test
