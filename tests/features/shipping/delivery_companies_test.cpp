// The delivery companies page, the Aramex settings and the Aramex price calculator against the demo
// store's delivery routes: switching a company, activating an account without ever showing a stored
// secret, and the calculator's checks and request.

#include "api/shipping_endpoints.h"
#include "aramex_routes.h"
#include "auth_routes.h"
#include "features/shipping/aramex_activate_view.h"
#include "features/shipping/aramex_price_calculator_view.h"
#include "features/shipping/delivery_companies_view.h"
#include "features/shipping/shipping_screens.h"
#include "location_routes.h"
#include "session/signed_in_session.h"
#include "shipping_routes.h"
#include "support/screen_test.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/responsive_table.h"
#include "ui/toasts.h"

#include <QLineEdit>
#include <QTableView>

namespace velmora::test {
namespace delivery_companies_test {

using namespace velmora::shipping;

class DeliveryCompaniesTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        shipping::registerShippingScreens();
        app->resize(1200, 800);
        signInAsOwner(QStringLiteral("ecommerce"));
        installTeamRights();
    }
    static QString toastMessage() { return toastText(); }
    template <class Screen> Screen* pushed(Screen* screen) {
        router().replaceAll(QStringLiteral("/overview"));
        RoutePage* page = router().pushBuilt(screen);
        return page ? page->findChild<Screen*>() : nullptr;
    }

    testbackend::ShippingRoutes routes{backend};
    testbackend::AramexRoutes aramex{backend};
    testbackend::LocationRoutes locations{backend};
};

TEST_F(DeliveryCompaniesTest, OnlyAnActivatedCompanySwitchesAndOnlyAramexHasTheCalculator) {
    auto* view = open<DeliveryCompaniesView>(QStringLiteral("/settings/delivery-companies"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([view] { return view->answered(); }));
    ASSERT_EQ(view->rows().size(), 3);
    QTableView* table = view->table()->table();
    const auto actions = [table](int row, const char* name) {
        QWidget* cell = table->indexWidget(table->model()->index(row, 4));
        return cell ? cell->findChild<ActionButton*>(QLatin1String(name)) : nullptr;
    };
    EXPECT_FALSE(actions(0, "edit")->isActive()); // the store's own delivery
    EXPECT_FALSE(actions(0, "calculator"));
    EXPECT_TRUE(actions(1, "calculator"));
    EXPECT_FALSE(actions(2, "calculator"));
    EXPECT_TRUE(actions(1, "switch")->isActive());
    EXPECT_FALSE(actions(2, "switch")->isActive()); // not activated

    QCoro::waitFor(view->enableDeliveryCompany(2, false));
    const auto sent = backend.lastRequestTo(QStringLiteral("/api/Delivery/UpdateMerchantDeliveryCompany"));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->json().dump(), R"({"DeliveryCompanyID":2,"IsEnabled":false,"IsActivated":null})");
    EXPECT_EQ(toastMessage(), "Deactivated Successfully");
    EXPECT_EQ(view->rows()[1].isEnabled, false); // reloaded
    QCoro::waitFor(view->enableDeliveryCompany(2, true));
    EXPECT_EQ(toastMessage(), "Activated Successfully");
    expectNoStaleTexts(view);
    expectNoLatinText(view);

    // The Aramex row opens its pages by their routes, under the companies' page id.
    actions(1, "calculator")->click();
    ASSERT_TRUE(waitForScreen<AramexPriceCalculatorView>());
    EXPECT_EQ(router().currentPage()->pattern(), "/settings/delivery-companies/price-calculator");
    EXPECT_EQ(SessionRights::instance().currentRoutePageId(), QStringLiteral("delivery_companies"));
    router().back();
    actions(1, "edit")->click();
    ASSERT_TRUE(waitForScreen<AramexActivateView>());
    EXPECT_EQ(router().currentPage()->pattern(), "/settings/delivery-companies/aramex");
}

TEST_F(DeliveryCompaniesTest, TheOwnAccountNeedsEveryFieldAndNeverShowsAStoredSecret) {
    EXPECT_EQ(checkOwnAccount({"", "p", "1", "2", "E"}).error(), "Email is required");
    EXPECT_EQ(checkOwnAccount({"a@b.c", "  ", "1", "2", "E"}).error(), "Password is required");
    EXPECT_EQ(checkOwnAccount({"a@b.c", "  ", "1", "2", "E"}).problem().field, "password");
    ASSERT_TRUE(checkOwnAccount({"a@b.c", "p", "1", "2", "E"}));
    EXPECT_EQ(checkOwnAccount({"a@b.c", "p", "1", "2", "E"})->accountPin, "2");

    aramex.account = Json{{"id", 1},
                          {"isPlatformAccount", false},
                          {"accountNumber", "778"},
                          {"accountPin", "4321"},
                          {"username", "shop@aramex.test"},
                          {"password", "s3cret"},
                          {"countryCode", "OM"},
                          {"accountEntity", "MCT"}};
    auto* view = pushed(new AramexActivateView(std::nullopt));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([view] { return view->loaded(); }));
    EXPECT_EQ(view->tabIndex(), 0);
    EXPECT_EQ(view->field(0)->text(), "shop@aramex.test");
    EXPECT_EQ(view->field(1)->text(), "");
    EXPECT_EQ(view->field(3)->text(), "");
    EXPECT_EQ(view->field(3)->input()->echoMode(), QLineEdit::Password);
    for (QLineEdit* input : view->findChildren<QLineEdit*>())
        EXPECT_FALSE(input->text().contains("s3cret") || input->text().contains("4321"));
    EXPECT_FALSE(view->submitButton()->isEnabled()); // "Activated": nothing stored goes out again
    EXPECT_EQ(view->submitButton()->text(), "Activated");
    EXPECT_FALSE(view->hasChanges());
    view->field(3)->setText(QStringLiteral("1234")); // a PIN typed: leaving now asks first
    EXPECT_TRUE(view->hasChanges());
    view->selectTab(1);
    EXPECT_TRUE(view->submitButton()->isEnabled());
    expectNoStaleTexts(view);
    expectNoLatinText(view);
}

// An answer that does not say the account was taken is refused: the general error, everything typed
// kept and still counted as a change, nothing loaded again.
TEST_F(DeliveryCompaniesTest, AnOwnAccountTheServerDoesNotTakeKeepsWhatWasTyped) {
    auto* view = pushed(new AramexActivateView(std::nullopt));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([view] { return view->loaded(); }));
    const QStringList typed{"shop@aramex.test", "p4ss", "778", "4321", "MCT"};
    for (int i = 0; i < typed.size(); ++i)
        view->field(i)->setText(typed[i]);
    backend.setAnswer("POST", QString::fromLatin1(testbackend::AramexRoutes::kUpdateAccountPath),
                      testbackend::Answer::json(Json{{"message", nullptr}, {"returnedValue", nullptr}}));
    const qsizetype loads =
        backend.requestsTo(QString::fromLatin1(testbackend::AramexRoutes::kAccountPath)).size();
    QCoro::waitFor(view->activateAramexAccount());
    EXPECT_EQ(toastMessage(), "Sorry, an error occurred, please try again later");
    for (int i = 0; i < typed.size(); ++i)
        EXPECT_EQ(view->field(i)->text(), typed[i]) << i;
    EXPECT_TRUE(view->hasChanges());
    EXPECT_EQ(backend.requestsTo(QString::fromLatin1(testbackend::AramexRoutes::kAccountPath)).size(), loads);
}

// On the Arabic page the own-account form stands on the page's side, the typed Latin values run left to
// right inside their fields, and the country is the store's, named in the page's language.
TEST_F(DeliveryCompaniesTest, TheOwnAccountFormFollowsTheArabicPageAndNamesTheStoresCountry) {
    S::load("ar");
    SessionFacts::setCurrentLocale(QStringLiteral("ar"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    CompanyEntity store;
    store.country = CountryEntity{.countryCode = "om", .countryNameEn = "Oman", .countryNameAr = "عُمان"};
    session::signedIn().currentCompany = store;
    auto* view = pushed(new AramexActivateView(std::nullopt));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([view] { return view->loaded(); }));
    EXPECT_EQ(view->countryField()->text(), "عُمان");
    view->field(0)->setText("shop@aramex.test");
    EXPECT_EQ(view->field(0)->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(view->field(0)->input()->layoutDirection(), Qt::LeftToRight);
    session::signedIn().currentCompany.reset();
}

TEST_F(DeliveryCompaniesTest, ThePlatformServiceWaitsForAnApprovedIdentity) {
    aramex.identityState = 1;
    auto* view = pushed(new AramexActivateView(std::nullopt));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([view] { return view->loaded(); }));
    view->selectTab(1);
    QCoro::waitFor(view->activateAramexAccountFromPlatform());
    EXPECT_EQ(toastMessage(), "Activate Velmora Aramex Service Waiting for Approval");
    EXPECT_EQ(platformRefusal(3), "Send Identity Approval Request is required");
    EXPECT_EQ(platformRefusal(std::nullopt), "Send Identity Approval Request is required");
    EXPECT_TRUE(
        backend.requestsTo(QString::fromLatin1(testbackend::AramexRoutes::kUpdateAccountPath)).isEmpty());

    aramex.identityState = 2;
    auto* approved = pushed(new AramexActivateView(std::nullopt));
    ASSERT_TRUE(waitFor([approved] { return approved->loaded(); }));
    approved->selectTab(1);
    QCoro::waitFor(approved->activateAramexAccountFromPlatform());
    const auto sent =
        backend.lastRequestTo(QString::fromLatin1(testbackend::AramexRoutes::kUpdateAccountPath));
    ASSERT_TRUE(sent);
    EXPECT_EQ(
        sent->json().dump(),
        R"({"IsPlatformAccount":true,"AccountNumber":null,"AccountPin":null,"Username":null,"Password":null,"AccountEntity":null})");
    EXPECT_TRUE(waitFor([approved] { return approved->submitButton()->text() == "Activated"; }));
}

TEST_F(DeliveryCompaniesTest, TheCalculatorChecksInOrderAndSendsTheParcel) {
    const AramexAvailableAccountEntity account{.id = 11, .countryCode = "OM", .displayLabel = "My Account"};
    EXPECT_EQ(accountLabel(account), "My Account");
    struct Case {
        const char* name;
        CalculatorEntries entries;
        QString refusal;
    };
    const CalculatorEntries ready{.account = account, .fromCity = "MCT", .toCity = "SLL", .weight = "1.5"};
    const auto with = [&ready](auto edit) {
        CalculatorEntries e = ready;
        edit(e);
        return e;
    };
    const QList<Case> cases{
        {"no account", with([](CalculatorEntries& e) { e.account.reset(); }),
         "Please select an Aramex account."},
        {"no from city", with([](CalculatorEntries& e) { e.fromCity.reset(); }), "Please select from city"},
        {"no to city", with([](CalculatorEntries& e) { e.toCity.reset(); }), "Please select to city"},
        {"abroad without destination", with([](CalculatorEntries& e) { e.domestic = false; }),
         "Please select destination country"},
        {"blank weight", with([](CalculatorEntries& e) { e.weight = "  "; }), "Please enter weight in kg"},
        {"zero weight", with([](CalculatorEntries& e) { e.weight = "0"; }), "Please enter a valid weight"},
        {"letters", with([](CalculatorEntries& e) { e.weight = "abc"; }), "Please enter a valid weight"},
        {"a missing dimension",
         with([](CalculatorEntries& e) { e.dimensions = true, e.length = "2", e.width = "3"; }),
         "Please enter all dimensions (Length, Width, Height)"},
        {"a zero dimension", with([](CalculatorEntries& e) {
             e.dimensions = true, e.length = "2", e.width = "3", e.height = "0";
         }),
         "Please enter valid dimensions"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkCalculator(c.entries).error(), c.refusal) << c.name;

    // Dimensions typed but switched off are not sent.
    const api::AramexPriceRequest request =
        *checkCalculator(with([](CalculatorEntries& e) { e.length = "9"; }));
    EXPECT_EQ(request.accountId, 11);
    EXPECT_FALSE(request.length || request.width || request.height);
    EXPECT_EQ(request.sourceCityCode, "MCT");
    EXPECT_FALSE(request.sourceCountryCode);
    EXPECT_EQ(calculatedPriceText({.currencyCode = "OMR", .value = 12.5}), "12.500 OMR");

    aramex.account = Json{{"id", 1}, {"isPlatformAccount", false}, {"countryCode", "OM"}};
    auto* view = pushed(new AramexPriceCalculatorView);
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([view] { return view->loaded(); }));
    QCoro::waitFor(view->calculatePrice());
    EXPECT_EQ(toastMessage(), "Please select an Aramex account.");
    view->chooseAccount(0);
    ASSERT_TRUE(waitFor([view] { return !view->cities().isEmpty(); }));
    view->entries().fromCity = "MCT";
    view->entries().toCity = "SLL";
    // The weight typed and Enter pressed in its field: the price is asked at once.
    auto* weight = view->findChild<CustomTextField*>(QStringLiteral("weight"));
    ASSERT_TRUE(weight);
    QTest::keyClicks(weight->input(), QStringLiteral("2"));
    QTest::keyClick(weight->input(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([view] { return view->price().has_value(); }));
    EXPECT_EQ(calculatedPriceText(*view->price()), "5.000 OMR");
    EXPECT_EQ(toastMessage(), "Price calculated successfully");
    view->chooseDomestic(false); // a change drops the shown price
    EXPECT_FALSE(view->price());
    EXPECT_FALSE(view->entries().toCity);
    EXPECT_EQ(view->entries().fromCity, "MCT");
    expectNoStaleTexts(view);
    expectNoLatinText(view);
}

TEST_F(DeliveryCompaniesTest, WithoutAccountsTheCalculatorOffersNothing) {
    backend.setAnswer("GET", QString::fromLatin1(testbackend::AramexRoutes::kCalculatorAccountsPath),
                      testbackend::Answer::envelope(Json::array()));
    auto* view = pushed(new AramexPriceCalculatorView);
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([view] { return view->loaded(); }));
    EXPECT_TRUE(view->findChild<QWidget*>(QStringLiteral("noAccounts")));
    EXPECT_FALSE(view->findChild<QWidget*>(QStringLiteral("calculatorForm")));
}

} // namespace delivery_companies_test
} // namespace velmora::test
