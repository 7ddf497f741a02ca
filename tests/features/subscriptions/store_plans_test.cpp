#include "auth_routes.h"
#include "features/subscriptions/store_plans_rules.h"
#include "features/subscriptions/subscription_features.h"
#include "features/subscriptions/subscription_plan.h"
#include "features/subscriptions/subscription_view.h"
#include "features/subscriptions/subscriptions_look.h"
#include "features/subscriptions/subscriptions_screens.h"
#include "location_routes.h"
#include "payment_routes.h"
#include "plan_routes.h"
#include "session_routes.h"
#include "subscription_routes.h"
#include "support/label_ink.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/custom_switch.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace velmora::test {
namespace store_plans_test {

using subscriptions::SubscriptionPlan;
using subscriptions::SubscriptionView;
using Plans = testbackend::PlanRoutes;

SubscriptionPlanEntity plan(qint64 id, qint64 level) {
    SubscriptionPlanEntity p;
    p.id = id;
    p.level = level;
    p.nameEn = QStringLiteral("Plan %1").arg(id);
    return p;
}

QList<qint64> idsOf(const QList<SubscriptionPlanEntity>& plans) {
    QList<qint64> ids;
    for (const auto& p : plans)
        ids << p.id.value_or(0);
    return ids;
}

TEST(StorePlans, ThePlatformsPlansComeFirstByLevelAndTheLineStandsBeforeTheStoresOwn) {
    const QList<SubscriptionPlanEntity> main{plan(1, 2), plan(2, 1)};
    const QList<SubscriptionPlanEntity> custom{plan(3, 0), plan(1, 2)};
    const auto shown = subscriptions::displayPlans(main, custom, std::nullopt);
    EXPECT_EQ(idsOf(shown), (QList<qint64>{2, 1, 3}));
    EXPECT_EQ(subscriptions::separatorIndex(shown, subscriptions::generalPlanIds(main)), 2);
    // Only the store's own: no line. A current plan in neither list is sorted in among them.
    const auto own = subscriptions::displayPlans({}, {plan(5, 2)}, plan(4, 1));
    EXPECT_EQ(idsOf(own), (QList<qint64>{4, 5}));
    EXPECT_EQ(subscriptions::separatorIndex(own, {}), std::nullopt);
}

TEST(StorePlans, TheTotalsLineNamesThePlanAndItsAddOnsWhenThereAreAny) {
    SessionFacts::setCurrentLocale(QStringLiteral("en"));
    SubscriptionTotalEntity total;
    total.periodId = 2;
    total.total = 120;
    total.currencyCode = QStringLiteral("OMR");
    total.currencyDecimals = 3;
    EXPECT_EQ(subscriptions::totalText(total), "120.000 OMR / Per Year");
    total.periodId = 1;
    EXPECT_EQ(subscriptions::totalText(total), "120.000 OMR / Per Month");
    total.periodId = 2;
    total.baseFee = 100;
    AdditionLineEntity line;
    line.nameEn = QStringLiteral("Branches");
    line.quantity = 2;
    line.amount = 20;
    total.additions = QList<AdditionLineEntity>{line};
    EXPECT_EQ(subscriptions::totalText(total), "plan 100.000 + Branches (2) 20.000 = 120.000 OMR / Per Year");
}

TEST(StorePlans, ACountryPriceFallsBackToTheOmaniRialOnly) {
    SubscriptionPlanEntity p = plan(1, 0);
    SubscriptionPlanCountryPriceEntity om5;
    om5.countryCode = QStringLiteral("OM");
    om5.currencyId = 5;
    om5.monthlyPrice = 4;
    SubscriptionPlanCountryPriceEntity om6 = om5;
    om6.currencyId = 6;
    om6.monthlyPrice = 7;
    p.countryPrices = QList<SubscriptionPlanCountryPriceEntity>{om5, om6};
    EXPECT_EQ(subscriptions::countryPrice(p, QStringLiteral("AE"))->monthlyPrice, 7);
    p.countryPrices = QList<SubscriptionPlanCountryPriceEntity>{om5};
    EXPECT_FALSE(subscriptions::countryPrice(p, QStringLiteral("AE")));
    EXPECT_EQ(subscriptions::countryPrice(p, QStringLiteral("OM"))->monthlyPrice, 4);
    // Shown in the price's currency when supported, else in the store's own.
    CurrencyEntity sar;
    sar.currencyID = 2;
    sar.currencyCode = QStringLiteral("sar");
    EXPECT_EQ(subscriptions::displayCurrency(om5, {sar}, QStringLiteral("SAR"))->currencyID, 2);
    EXPECT_FALSE(subscriptions::displayCurrency(om5, {sar}, QStringLiteral("OMR")));
}

TEST(StorePlans, AZonelessEndIsUniversalTime) {
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    const QString format = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
    EXPECT_TRUE(subscriptions::periodEnded(utc.addSecs(-60).toString(format)));
    EXPECT_FALSE(subscriptions::periodEnded(utc.addSecs(3600).toString(format)));
    EXPECT_FALSE(subscriptions::periodEnded(QStringLiteral("soon")));
    EXPECT_FALSE(subscriptions::periodEnded(std::nullopt));
}

TEST(StorePlans, TheComparisonListsOrdersOnlyWhenSomePlanLimitsThem) {
    EXPECT_EQ(subscriptions::comparisonWidth(3, 1100), 450);
    EXPECT_EQ(subscriptions::comparisonWidth(3, 400), 390);
    SubscriptionPlanEntity limited = plan(1, 0);
    limited.maxMonthlyOrders = 500;
    limited.supportVariants = true;
    const SubscriptionPlanEntity open = plan(2, 1);
    const auto find = [](const QList<subscriptions::ComparisonRow>& rows, const QString& label) {
        for (const auto& row : rows)
            if (row.label == label && row.group.isEmpty()) return std::optional(row);
        return std::optional<subscriptions::ComparisonRow>();
    };
    const auto rows = subscriptions::comparisonRows({limited, open});
    ASSERT_TRUE(find(rows, "Orders per month"));
    EXPECT_EQ(find(rows, "Orders per month")->cells, (QStringList{"500", "Unlimited"}));
    EXPECT_EQ(find(rows, "Admins")->cells, (QStringList{"0", "0"}));
    EXPECT_EQ(find(rows, "Variants")->included, (QList<std::optional<bool>>{true, false}));
    EXPECT_FALSE(find(subscriptions::comparisonRows({open}), "Orders per month"));
}

class StorePlansTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        signInAsOwner();
        subscriptions::registerSubscriptionScreens();
        SessionFacts::setStoreCountryCode(QStringLiteral("OM"));
        SessionFacts::setStoreCurrencyCode(QStringLiteral("OMR"));
        SessionFacts::setStoreCurrencyDecimals(3);
        session::signedIn().currentStoreSubscription =
            MerchantSubscriptionEntity::fromJson(testbackend::SessionRoutes::demoSubscription());
    }
    SubscriptionView* openPage() {
        auto* page = open<SubscriptionView>(QStringLiteral("/subscriptions"));
        EXPECT_TRUE(page);
        EXPECT_TRUE(waitFor([&] { return page && page->loaded(); }));
        EXPECT_FALSE(page->frame()->loadingIndicator()->isVisible());
        return page;
    }
    template <class W = QLabel> W* find(SubscriptionView* page, const QString& name) {
        return page->findChild<W*>(name);
    }
    QString text(SubscriptionView* page, const QString& name) {
        auto* label = find(page, name);
        return label ? label->text() : QString();
    }

    testbackend::SessionRoutes session{backend};
    testbackend::LocationRoutes locations{backend};
    testbackend::PaymentRoutes payments{backend};
    testbackend::SubscriptionRoutes additions{backend, payments};
    Plans plans{backend, session, additions};
};

TEST_F(StorePlansTest, ThePageShowsThePlansTheCurrentPlanAndItsBill) {
    SubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    QList<qint64> shown;
    for (const auto& p : page->shownPlans())
        shown << p.id.value_or(0);
    EXPECT_EQ(shown, (QList<qint64>{1, 2, 3, 7}));
    EXPECT_EQ(text(page, "currentPlanName"), "Growth");
    EXPECT_EQ(text(page, "currentPlanStatus"), "(Active)");
    EXPECT_EQ(text(page, "currentPlanTotal"),
              "plan 120.000 + Branches (1) 24.000 + Team members (1) 12.000 = 156.000 OMR / Per Year");
    // The current plan wears its badge; the others offer their action.
    const auto card = [&](qint64 id) -> SubscriptionPlan* {
        for (SubscriptionPlan* c : page->cards())
            if (c->objectName() == QStringLiteral("planCard_%1").arg(id)) return c;
        return nullptr;
    };
    SubscriptionPlan* growth = card(2);
    ASSERT_TRUE(growth);
    EXPECT_TRUE(growth->findChild<QPushButton*>("planCurrentBadge"));
    EXPECT_EQ(growth->priceText(), "10.000");
    // The card's middle tells what the plan holds.
    EXPECT_EQ(growth->findChild<QLabel*>("planSummary")->text(),
              "Inventories: 4 · Branches: 2\nPOS: 3 · Admins: 3\nOrders per month: Unlimited\n"
              "Features included: 15 of 27");
    EXPECT_TRUE(growth->offersCashback());
    SubscriptionPlan* starter = card(1);
    EXPECT_TRUE(starter->isFree());
    EXPECT_TRUE(starter->findChild<QWidget*>("planFree"));
    EXPECT_FALSE(starter->offersCashback());
    page->setYearly(false);
    EXPECT_FALSE(growth->offersCashback());
    EXPECT_TRUE(page->findChild<QWidget*>("subscriptionAdditionsButton"));
    expectNoStaleTexts(page);
    expectNoLatinText(page, {"OMR"});
}

TEST_F(StorePlansTest, TheBillLineStartsUnderThePlanNameWithOrWithoutAddOns) {
    // A bill without add-ons starts with its figure, which reads left to right on an Arabic page too.
    const struct Case {
        const char* language;
        bool addOns;
    } cases[] = {{"ar", false}, {"ar", true}, {"en", false}, {"en", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.addOns ? " with add-ons" : " without"));
        const bool arabic = QLatin1String(c.language) == QLatin1String("ar");
        S::load(c.language);
        SessionFacts::setCurrentLocale(QLatin1String(c.language));
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        Json record = testbackend::SubscriptionRoutes::demoRecord();
        if (!c.addOns)
            for (Json& addition : record["services"]["ecommerce"]["additions"])
                addition["renewal"] = 0;
        additions.stores[std::to_string(testbackend::AuthRoutes::kDemoMerchantId)] = record;
        SubscriptionView* page = openPage();
        ASSERT_TRUE(page);
        test::settleEvents();
        auto* name = find(page, "currentPlanName");
        auto* bill = find(page, "currentPlanTotal");
        ASSERT_TRUE(name && bill);
        EXPECT_EQ(bill->text().contains(u'+'), c.addOns) << bill->text().toStdString();
        auto* card = page->findChild<QWidget*>("currentPlanCard");
        const auto start = [&](QLabel* label) {
            return arabic ? inkRightEdge(label, card) : inkLeftEdge(label, card);
        };
        EXPECT_NEAR(start(bill), start(name), 4) << bill->text().toStdString();
        // It reads from there too: the amount first, its period after it.
        EXPECT_EQ(bill->text().isRightToLeft(), arabic) << bill->text().toStdString();
    }
}

TEST_F(StorePlansTest, ANarrowWindowShowsTheCurrentPlanInSmallerText) {
    for (const int width : {1300, 460}) {
        SCOPED_TRACE(width);
        app->resize(width, 800);
        SubscriptionView* page = openPage();
        ASSERT_TRUE(page);
        const qreal scale = width < look::breakpointLandscape ? look::plansNarrowTextScale : 1.0;
        auto* name = find(page, "currentPlanName");
        ASSERT_TRUE(name);
        EXPECT_EQ(name->font().pixelSize(), qRound(fontSize(look::plansPlanNameFont()) * scale));
    }
}

TEST_F(StorePlansTest, AFullMonthOfOrdersIsRedAndSaysWhy) {
    Json subscription = testbackend::SessionRoutes::demoSubscription();
    subscription["ordersThisMonth"] = 30;
    Json starter = Plans::mainPlans()[0];
    subscription["currentSubscriptionPlan"] = starter;
    session.subscriptionDetails = {};
    backend.setAnswer("GET", testbackend::SessionRoutes::kSubscriptionPath,
                      testbackend::Answer::envelope(subscription));
    SubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    auto* orders = find(page, "currentPlanOrders");
    ASSERT_TRUE(orders);
    EXPECT_EQ(orders->text(), "30 of 30");
    EXPECT_TRUE(orders->styleSheet().contains(look::css(look::plansExpired)));
    EXPECT_EQ(
        text(page, "currentPlanLimitReached"),
        "Your store used all the orders your plan allows this month, so it stopped taking new orders until "
        "the 1st of next month. Upgrade your plan to take orders now.");
}

TEST_F(StorePlansTest, TheAutoRenewSwitchFollowsTheServerAndWarnsWhenTheWalletFallsShort) {
    payments.setBalance(testbackend::AuthRoutes::kDemoMerchantId, 5);
    payments.walletOf(testbackend::AuthRoutes::kDemoMerchantId)["wallet"]["reservedBalance"] = 2.5;
    SubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    auto* toggle = page->findChild<CustomSwitch*>("autoRenewSwitch");
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->value());
    EXPECT_TRUE(text(page, "autoRenewWarningText")
                    .startsWith("Your wallet does not cover the next renewal. Top up before "));
    EXPECT_EQ(text(page, "autoRenewReserved"), "(2.500 OMR Reserved)");

    // A refusal leaves the switch as the server has it.
    backend.once("POST", Plans::kAutoRenewPath, testbackend::Answer::envelope(nullptr, false, "Not now"));
    QTest::keyClick(toggle, Qt::Key_Space);
    EXPECT_TRUE(toggle->value()); // not before the server says so
    ASSERT_TRUE(waitFor([&] {
        return backend.requestsTo(Plans::kAutoRenewPath).size() == 1 && !LoadingOverlay::instance().isShown();
    }));
    finishRequests();
    EXPECT_EQ(backend.requestsTo(Plans::kAutoRenewPath)[0].json(), (Json{{"enabled", false}}));
    ASSERT_TRUE(waitFor([&] { return page->findChild<CustomSwitch*>("autoRenewSwitch"); }));
    EXPECT_TRUE(page->findChild<CustomSwitch*>("autoRenewSwitch")->value());
    // An accepted change moves it, and an off switch warns of nothing.
    QTest::keyClick(page->findChild<CustomSwitch*>("autoRenewSwitch"), Qt::Key_Space);
    ASSERT_TRUE(waitFor(
        [&] { return page->billing().value && page->billing().value->allowWalletAutoRenew == false; }));
    EXPECT_FALSE(page->findChild<CustomSwitch*>("autoRenewSwitch")->value());
    EXPECT_FALSE(find(page, "autoRenewWarningText"));
}

TEST_F(StorePlansTest, AViewOnlyMemberCanNeitherSubscribeNorSwitch) {
    signInAsMember({{"ecommerce.subscription", 1}});
    SessionRights::instance().setCurrentRoutePageId(QStringLiteral("subscriptions"));
    SubscriptionView* page = openPage();
    ASSERT_TRUE(page);
    for (SubscriptionPlan* card : page->cards())
        if (card->actionButton()) EXPECT_FALSE(card->actionButton()->isEnabled());
    EXPECT_FALSE(page->findChild<QWidget*>("subscriptionAdditionsButton"));
}

} // namespace store_plans_test
} // namespace velmora::test
