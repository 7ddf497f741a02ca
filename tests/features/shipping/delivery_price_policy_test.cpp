// The delivery price policy page against the demo store's delivery routes: the loads, the save and its
// refusals, adding and editing countries and options, rules through the dialog, copy and paste, and the
// price tester's request and result.

#include "auth_routes.h"
#include "catalog_routes.h"
#include "core/clock.h"
#include "features/shipping/delivery_price_policy_view.h"
#include "features/shipping/shipping_rule_dialog.h"
#include "features/shipping/shipping_screens.h"
#include "location_routes.h"
#include "session/signed_in_session.h"
#include "shipping_routes.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/expansion_tile.h"
#include "ui/icon_font.h"
#include "ui/look.h"
#include "ui/toasts.h"
#include "ui/wizard_dropdown.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

namespace velmora::test {
namespace delivery_price_policy_test {

using shipping::DeliveryPricePolicyView;
const QString kSavePath = QString::fromLatin1(testbackend::ShippingRoutes::kSavePath);
const QString kSimulatePath = QString::fromLatin1(testbackend::ShippingRoutes::kSimulatePath);
const QString kCitiesPath = QString::fromLatin1(testbackend::LocationRoutes::kCitiesPath);
const QString kDigitalPath = QString::fromLatin1(testbackend::ShippingRoutes::kDigitalPath);

class DeliveryPricePolicyTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        shipping::registerShippingScreens();
        app->resize(1200, 800);
        signInAsOwner(QStringLiteral("ecommerce"));
        installTeamRights();
        SessionFacts::setStoreCountryCode(QStringLiteral("OM"));
    }

    DeliveryPricePolicyView* openLoaded(const QVariant& argument = {}) {
        auto* view = open<DeliveryPricePolicyView>(QStringLiteral("/settings/delivery-policies"), argument);
        EXPECT_TRUE(view);
        if (!view) return nullptr;
        EXPECT_TRUE(waitFor([view] { return !view->loading(); }));
        return view;
    }

    static QString toastMessage() { return toastText(); }

    // A widget of the tab's current content (the content is built again at every change).
    template <class W> static W* named(QWidget* root, const char* name) {
        return root->findChild<W*>(QLatin1String(name));
    }

    testbackend::ShippingRoutes routes{backend};
    testbackend::LocationRoutes locations{backend};
    testbackend::CatalogRoutes catalog{backend};
};

TEST_F(DeliveryPricePolicyTest, TheBackArrowShowsOnlyForATrueFlag) {
    const auto hasBack = [this](const QVariant& argument) {
        DeliveryPricePolicyView* view = openLoaded(argument);
        QWidget* back = view ? view->frame()->backArrow() : nullptr;
        return back && back->isVisibleTo(app.get());
    };
    EXPECT_FALSE(hasBack({}));
    EXPECT_TRUE(hasBack(QVariantMap{{"showBackButton", true}}));
    EXPECT_FALSE(hasBack(QVariantMap{{"showBackButton", QStringLiteral("true")}}));
}

TEST_F(DeliveryPricePolicyTest, SubmitSendsTheTreeNumberedAndTakesLocalDeliveryFromCourierCountries) {
    DeliveryPricePolicyView* view = openLoaded();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->countries().size(), 3);
    // Saudi Arabia is priced by Aramex but stored as local; Oman's last rule goes to the top.
    view->countries()[1].isLocal = true;
    view->moveRule(0, 2, 0);
    view->moveCountry(0, 3);
    QCoro::waitFor(view->save());
    const auto sent = backend.lastRequestTo(kSavePath);
    ASSERT_TRUE(sent);
    const Json body = sent->json();
    ASSERT_EQ(body["Countries"].size(), 3);
    EXPECT_EQ(body["Countries"][0]["countryCode"], "SA");
    EXPECT_EQ(body["Countries"][0]["isLocal"], false);
    EXPECT_EQ(body["Countries"][2]["countryCode"], "OM");
    EXPECT_EQ(body["Countries"][2]["isLocal"], true);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(body["Countries"][k]["displayOrder"], k);
    const Json rules = body["Countries"][2]["options"][0]["overrides"];
    EXPECT_EQ(rules[0]["id"], 403);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(rules[k]["priority"], k);
    EXPECT_EQ(body["DigitalAllCountries"], false);
    EXPECT_EQ(body["DigitalPhonePolicy"], 2);
    EXPECT_EQ(toastMessage(), "Delivery settings saved successfully");
    expectNoStaleTexts(view);
    expectNoLatinText(view);
}

TEST_F(DeliveryPricePolicyTest, SubmitRefusesWithoutAnActiveCountry) {
    DeliveryPricePolicyView* view = openLoaded();
    ASSERT_TRUE(view);
    for (ShippingCountryEntity& country : view->countries())
        country.isActive = false;
    QCoro::waitFor(view->save());
    EXPECT_EQ(toastMessage(), "Keep at least one active country");
    view->countries().clear();
    view->redraw();
    EXPECT_TRUE(named<QWidget>(view->pricingContent(), "noCountries"));
    QCoro::waitFor(view->save());
    EXPECT_EQ(toastMessage(), "Keep at least one active country");
    EXPECT_TRUE(backend.requestsTo(kSavePath).isEmpty());
}

TEST_F(DeliveryPricePolicyTest, WithoutTheDigitalSettingTheSaveSendsOnlyTheCountries) {
    backend.setAnswer("GET", kDigitalPath, testbackend::Answer::envelope(nullptr, false, "No"));
    DeliveryPricePolicyView* view = openLoaded();
    ASSERT_TRUE(view);
    EXPECT_FALSE(named<QWidget>(view->pricingContent(), "digitalAll"));
    QCoro::waitFor(view->save());
    const auto sent = backend.lastRequestTo(kSavePath);
    ASSERT_TRUE(sent);
    EXPECT_FALSE(sent->json().contains("DigitalAllCountries"));
    EXPECT_FALSE(sent->json().contains("DigitalPhonePolicy"));
}

TEST_F(DeliveryPricePolicyTest, ACountryListThatFailedIsNeverOverwritten) {
    backend.once("GET", QString::fromLatin1(testbackend::ShippingRoutes::kCountriesPath),
                 testbackend::Answer::envelope(nullptr, false, "Down"));
    DeliveryPricePolicyView* view = openLoaded();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->countries().isEmpty());
    QCoro::waitFor(view->save());
    EXPECT_EQ(toastMessage(), "Sorry, an error occurred, please try again later");
    EXPECT_TRUE(backend.requestsTo(kSavePath).isEmpty());
    // The refusal loads again, and the list comes back.
    EXPECT_TRUE(waitFor([view] { return !view->loading() && view->countries().size() == 3; }));
}

TEST_F(DeliveryPricePolicyTest, AnAddedCountryIsActiveLastAndAsksItsCitiesOnce) {
    DeliveryPricePolicyView* view = openLoaded();
    ASSERT_TRUE(view);
    AlertDialog* dialog = view->showAddCountryDialog();
    ASSERT_TRUE(dialog);
    // Only the platform countries not yet configured are offered.
    const QList<QPushButton*> rows = dialog->findChildren<QPushButton*>(QStringLiteral("countryRow"));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0]->text(), "Kuwait");
    rows[0]->click();
    ASSERT_EQ(view->countries().size(), 4);
    const ShippingCountryEntity& added = view->countries().last();
    EXPECT_EQ(added.countryCode, "KW");
    EXPECT_EQ(added.isActive, true);
    EXPECT_EQ(added.options->first().nameEn, "Standard");
    EXPECT_EQ(added.options->first().basePrice, 0.0);
    view->ensureCities(QStringLiteral("KW"));
    EXPECT_TRUE(waitFor([view] { return !view->citiesByCountry().value("KW").isEmpty(); }));
    int asked = 0;
    for (const auto& request : backend.requestsTo(kCitiesPath))
        asked += request.query.contains(QStringLiteral("KW"));
    EXPECT_EQ(asked, 1);
}

TEST_F(DeliveryPricePolicyTest, ChoosingACourierPriceStartsTheFallbackFromTheBasePrice) {
    DeliveryPricePolicyView* view = openLoaded();
    ASSERT_TRUE(view);
    view->countries()[0].options->first().basePrice = 5.0;
    view->redraw();
    auto* pricing = named<WizardDropdown>(view->pricingContent(), "pricingType");
    ASSERT_TRUE(pricing);
    pricing->choose(1);
    QCoreApplication::processEvents();
    auto* fallback = named<CustomTextField>(view->pricingContent(), "fallbackPrice");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->text(), "5.000");
    auto* companies = named<WizardDropdown>(view->pricingContent(), "deliveryCompany");
    ASSERT_TRUE(companies);
    QStringList names;
    for (const DropdownItem& item : companies->items())
        names << item.text;
    EXPECT_EQ(names, (QStringList{"Aramex", "Swift Couriers"}));
    // Typed text that is no number leaves the price absent, and the field shows what was typed.
    fallback->input()->setText(QStringLiteral("5,5"));
    EXPECT_FALSE(view->countries()[0].options->first().fallbackPrice);
    EXPECT_EQ(fallback->text(), "5,5");
}

TEST_F(DeliveryPricePolicyTest, TheStoreCountryIsLocalAndAnotherTurnsLocalByItsSwitch) {
    DeliveryPricePolicyView* view = openLoaded();
    ASSERT_TRUE(view);
    view->countries()[2].isActive = true;
    view->redraw();
    const QList<QLabel*> scopes =
        view->pricingContent()->findChildren<QLabel*>(QStringLiteral("countryScope"));
    ASSERT_EQ(scopes.size(), 3);
    EXPECT_EQ(scopes[0]->text(), "(local)");         // Oman, the store's country
    EXPECT_EQ(scopes[1]->text(), "(international)"); // Saudi Arabia, priced by a courier
    EXPECT_EQ(scopes[2]->text(), "(international)");
    view->countries()[2].isLocal = true;
    view->redraw();
    EXPECT_EQ(view->pricingContent()->findChildren<QLabel*>(QStringLiteral("countryScope"))[2]->text(),
              "(local)");
}

TEST_F(DeliveryPricePolicyTest, RulesAreAddedEditedCopiedAndPastedWithFreshIds) {
    DeliveryPricePolicyView* view = openLoaded();
    ASSERT_TRUE(view);
    EXPECT_FALSE(named<QWidget>(view->pricingContent(), "pasteRule"));
    view->copyRule(0, 1); // Oman's Muscat rule
    EXPECT_EQ(toastMessage(), "Rule copied");
    EXPECT_TRUE(named<QWidget>(view->pricingContent(), "pasteRule"));
    // Into the same country: no city question, two independent copies.
    QCoro::waitFor(view->pasteRule(0));
    QCoro::waitFor(view->pasteRule(0));
    const QList<ShippingOverrideEntity>& rules = *view->countries()[0].options->first().overrides;
    ASSERT_EQ(rules.size(), 5);
    EXPECT_FALSE(rules[3].id);
    EXPECT_FALSE(rules[3].conditions->first().values->first().id);
    EXPECT_EQ(rules[4].conditions->first().values->first().cityCode, "MCT");

    // Editing through the dialog keeps the rule's id and place.
    QCoro::connect(view->addOrEditRule(0, 0), view, [] {});
    auto* form = app->findChild<shipping::EditShippingOverrideDialog*>();
    ASSERT_TRUE(form);
    form->draft().price = 7.0;
    form->draft().showProgress = false;
    auto* submit = app->findChild<QPushButton*>(QStringLiteral("submit"));
    ASSERT_TRUE(submit);
    submit->click();
    EXPECT_TRUE(waitFor(
        [view] { return view->countries()[0].options->first().overrides->first().outcomePrice == 7.0; }));
    const ShippingOverrideEntity& edited = view->countries()[0].options->first().overrides->first();
    EXPECT_EQ(edited.id, 401);
    EXPECT_FALSE(edited.conditions->first().id);
    view->deleteRule(0, 0);
    EXPECT_EQ(view->countries()[0].options->first().overrides->size(), 4);
}

// A condition's box ticked or cleared, with the mouse or the keyboard, keeps the keyboard while the dialog
// is drawn again with the condition's fields: it went on to Cancel, and the next Enter dropped the edit.
TEST_F(DeliveryPricePolicyTest, TickingAConditionKeepsTheKeyboardOnItsBox) {
    DeliveryPricePolicyView* view = openLoaded();
    ASSERT_TRUE(view);
    QCoro::connect(view->addOrEditRule(0, 1), view, [] {}); // Oman's Muscat rule
    auto* form = app->findChild<shipping::EditShippingOverrideDialog*>();
    ASSERT_TRUE(form);
    const auto box = [form](const char* name) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return form->findChild<QCheckBox*>(QLatin1String(name));
    };
    struct Case {
        const char* name;
        bool byKeyboard;
        bool ticked; // after the change
    };
    const Case cases[] = {{"cartCondition", false, true},
                          {"weightCondition", true, true},
                          {"cartCondition", true, false},
                          {"classificationCondition", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.byKeyboard ? ", Space" : ", click"));
        QCheckBox* before = box(c.name);
        ASSERT_TRUE(before);
        ASSERT_NE(before->isChecked(), c.ticked);
        before->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitFor([before] { return before->hasFocus(); }));
        if (c.byKeyboard)
            QTest::keyClick(before, Qt::Key_Space);
        else
            QTest::mouseClick(before, Qt::LeftButton, {}, QPoint(8, before->height() / 2));
        const QPointer<QCheckBox> old(before); // the content is built anew: the box is a new one
        QCheckBox* after = nullptr;
        ASSERT_TRUE(waitFor([&] { return (after = box(c.name)) && !old && after->isVisible(); }));
        EXPECT_EQ(after->isChecked(), c.ticked);
        EXPECT_EQ(QApplication::focusWidget(), after);
    }
    EXPECT_TRUE(form->draft().weightOn);
    EXPECT_FALSE(form->draft().cartOn);
    app->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
}

// After the rule dialog's Apply the page is drawn again, and the keyboard is back on what opened the
// dialog there (the rule's pencil, or its country's add-rule button): it was left on the country's on/off
// switch, where a Space turned the country off. The open country still shows its open chevron.
TEST_F(DeliveryPricePolicyTest, AfterTheRuleDialogTheKeyboardIsBackOnWhatOpenedIt) {
    DeliveryPricePolicyView* view = openLoaded();
    ASSERT_TRUE(view);
    const auto omanCard = [view] {
        return view->pricingContent()->findChildren<QWidget*>(QStringLiteral("countryCard")).value(0);
    };
    ASSERT_TRUE(omanCard());
    auto* tile = omanCard()->findChild<CustomExpansionTile*>(QStringLiteral("countryTile"));
    ASSERT_TRUE(tile);
    if (!tile->isExpanded()) QTest::mouseClick(tile->header(), Qt::LeftButton);
    struct Case {
        const char* name;
        std::optional<int> rule;
    };
    const Case cases[] = {{"the Muscat rule's pencil", 1}, {"add rule", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto opener = [&]() -> QWidget* {
            QWidget* card = omanCard();
            if (!card) return nullptr;
            if (!c.rule) return card->findChild<QWidget*>(QStringLiteral("addRule"));
            const QList<QWidget*> rows = card->findChildren<QWidget*>(QStringLiteral("ruleRow"));
            return *c.rule < rows.size() ? rows[*c.rule]->findChild<QWidget*>(QStringLiteral("editRule"))
                                         : nullptr;
        };
        QWidget* before = opener();
        ASSERT_TRUE(before);
        before->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitFor([before] { return before->hasFocus(); }));
        QCoro::connect(view->addOrEditRule(0, c.rule), view, [] {});
        auto* form = app->findChild<shipping::EditShippingOverrideDialog*>();
        ASSERT_TRUE(form);
        form->draft().price = 3.0;
        app->findChild<QPushButton*>(QStringLiteral("submit"))->click();
        const QPointer<QWidget> old(before);
        EXPECT_TRUE(waitFor([&] { return !old && QApplication::focusWidget() == opener(); }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                            : "none");
        auto* open = omanCard()->findChild<CustomExpansionTile*>(QStringLiteral("countryTile"));
        EXPECT_TRUE(open->isExpanded());
        EXPECT_EQ(open->chevron()->color(), look::dangerText);
    }
}

TEST_F(DeliveryPricePolicyTest, PastingACityRuleIntoAnotherCountryAsksForItsCities) {
    DeliveryPricePolicyView* view = openLoaded();
    ASSERT_TRUE(view);
    view->copyRule(0, 1);
    bool done = false;
    QCoro::connect(view->pasteRule(1), view, [&done] { done = true; });
    ASSERT_TRUE(waitFor([this] { return app->findChild<QCheckBox*>(QStringLiteral("cityRow")) != nullptr; }));
    QList<QCheckBox*> cities = app->findChildren<QCheckBox*>(QStringLiteral("cityRow"));
    ASSERT_GE(cities.size(), 2);
    cities[0]->setChecked(true);
    cities[1]->setChecked(true);
    cities[0]->setChecked(false);
    app->findChild<QPushButton*>(QStringLiteral("confirm"))->click();
    ASSERT_TRUE(waitFor([&done] { return done; }));
    const QList<ShippingOverrideEntity>& rules = *view->countries()[1].options->first().overrides;
    ASSERT_EQ(rules.size(), 1);
    const QList<ShippingConditionValueEntity> values = *rules[0].conditions->first().values;
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values[0].cityCode, "JED");
}

TEST_F(DeliveryPricePolicyTest, TheTesterPostsTheNumberedTreeAndShowsTheSteps) {
    ScopedClockScale fast(0.1);
    DeliveryPricePolicyView* view = openLoaded();
    ASSERT_TRUE(view);
    view->selectTab(1);
    EXPECT_FALSE(view->submitButton()->isVisibleTo(view));
    EXPECT_FALSE(view->readinessContent()->isVisibleTo(view));
    EXPECT_EQ(view->testCountryCode(), "OM");
    auto* city = named<WizardDropdown>(view->testerContent(), "testCity");
    ASSERT_TRUE(city);
    ASSERT_TRUE(waitFor([city] { return city->items().size() > 1; })); // the policy's cities of Oman
    EXPECT_EQ(city->items().first().text, "Any city");
    EXPECT_EQ(city->selectedIndex(), 0);
    auto* remove = named<ActionButton>(view->testerContent(), "removeItem");
    ASSERT_TRUE(remove);
    EXPECT_FALSE(remove->isActive());
    named<CustomTextField>(view->testerContent(), "testQuantity")->input()->setText(QString());
    named<CustomTextField>(view->testerContent(), "testPrice")->input()->setText(QString());
    view->moveRule(0, 2, 0); // the weight rule first, as the merchant sees it
    const qint64 started = Clock::nowMs();
    QCoro::waitFor(view->runTest());
    EXPECT_GE(Clock::nowMs() - started, 450);
    const auto sent = backend.lastRequestTo(kSimulatePath);
    ASSERT_TRUE(sent);
    const Json body = sent->json();
    QStringList keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys, (QStringList{"CountryCode", "CityCode", "OptionId", "Items", "Countries"}));
    EXPECT_TRUE(body["CityCode"].is_null());
    EXPECT_TRUE(body["Items"][0]["quantity"].is_null());
    EXPECT_EQ(body["Items"][0]["linePrice"], 0.0);
    const Json rules = body["Countries"][0]["options"][0]["overrides"];
    EXPECT_EQ(rules[0]["id"], 403);
    EXPECT_EQ(rules[0]["priority"], 0);
    ASSERT_TRUE(view->testResult());
    QStringList lines;
    for (QLabel* line : view->testerContent()->findChildren<QLabel*>(QStringLiteral("traceLine")))
        lines << line->text();
    EXPECT_EQ(lines.first(), "Destination country: Oman");
    EXPECT_TRUE(lines.contains("Rule skipped — weight out of range (rule price: 3.500 OMR)"))
        << lines.join('\n').toStdString();
    EXPECT_EQ(lines.last(), "Total delivery price  •  2.000 OMR"); // no rule holds: the base price
    expectNoStaleTexts(view);
    expectNoLatinText(view);
}

TEST_F(DeliveryPricePolicyTest, TheTesterNeedsACountryAndShowsOnlyTheErrorOfARefusedCart) {
    routes.countries = Json::array();
    DeliveryPricePolicyView* view = openLoaded();
    ASSERT_TRUE(view);
    view->selectTab(1);
    QCoro::waitFor(view->runTest());
    EXPECT_EQ(toastMessage(), "Select a destination country");
    EXPECT_TRUE(backend.requestsTo(kSimulatePath).isEmpty());
    view->chooseTestCountry(QStringLiteral("QA"));
    EXPECT_FALSE(view->testCityCode());
    QCoro::waitFor(view->runTest());
    ASSERT_TRUE(view->testResult());
    EXPECT_TRUE(named<QLabel>(view->testerContent(), "testError"));
    EXPECT_FALSE(named<QLabel>(view->testerContent(), "testPriceResult"));
    // A failed call after it removes the result.
    backend.once("POST", kSimulatePath, testbackend::Answer::envelope(nullptr, false, "Down"));
    QCoro::waitFor(view->runTest());
    EXPECT_FALSE(view->testResult());
}

TEST_F(DeliveryPricePolicyTest, AViewOnlyMemberCannotSubmitAndTheStoreRefusesTheSave) {
    const QString viewer = QStringLiteral("viewer@muscat-perfumes.example");
    backend.addViewOnlyMember(viewer);
    signIn(testbackend::AuthRoutes::makeJwt(
        Json{{"sub", viewer}, {"MerchantID", std::to_string(testbackend::AuthRoutes::kDemoMerchantId)}}));
    signInAsMember({{QStringLiteral("ecommerce.delivery"), qint64(PermissionLevel::view)}},
                   QStringLiteral("ecommerce"));
    DeliveryPricePolicyView* view = openLoaded();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->submitButton()->isEnabled());
    QCoro::waitFor(view->save());
    const auto sent = backend.lastRequestTo(kSavePath);
    ASSERT_TRUE(sent);
    EXPECT_EQ(view->countries()[0].options->first().overrides->first().id, 401); // kept as it was
}

} // namespace delivery_price_policy_test
} // namespace velmora::test
