#include "customers_fixture.h"

#include "cart_recovery_routes.h"
#include "features/customers/cart_recovery_home.h"
#include "features/customers/cart_recovery_rules.h"
#include "features/customers/cart_recovery_script.h"
#include "features/templates/template_preview.h"
#include "inbox_routes.h"
#include "models/messaging/template_records.h"
#include "navigation/router.h"
#include "ui/custom_text_field.h"
#include "ui/wizard_dropdown.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace velmora::test {
namespace cart_recovery_script_test {

using namespace customers;
using Recovery = testbackend::CartRecoveryRoutes;

CouponDiscountEntity coupon(qint64 id, double percentage, double amount, const char* code = "C") {
    CouponDiscountEntity c;
    c.id = id;
    c.couponCode = QString::fromLatin1(code);
    c.discountPercentage = percentage;
    c.discountAmount = amount;
    return c;
}

TEST(CampaignRules, VariablesBindingsAndCoupons) {
    EXPECT_EQ(bodyPlaceholders(QStringLiteral("{{1}} {{3}} {{1}} and {{10}}, {{2 }}")),
              (QStringList{"1", "3", "10"}));
    EXPECT_TRUE(bodyPlaceholders(std::nullopt).isEmpty());

    // A coupon of 15 % and no amount: only the percentage can be bound.
    const std::optional<CouponDiscountEntity> percent = coupon(1, 15, 0);
    EXPECT_TRUE(cartFieldEnabled(percent, QStringLiteral("discount_percentage")));
    EXPECT_FALSE(cartFieldEnabled(percent, QStringLiteral("discount_amount")));
    EXPECT_FALSE(cartFieldEnabled(std::nullopt, QStringLiteral("discount_percentage")));
    EXPECT_TRUE(cartFieldEnabled(std::nullopt, QStringLiteral("customer_name")));

    CartRecoveryStepEntity step = newCampaignStep(0);
    EXPECT_EQ(step.delayMinutes, 60);
    EXPECT_EQ(newCampaignStep(1).delayMinutes, 1440);
    step.discountId = 1;
    step.parameterBindings =
        TextMap{{{"1", "customer_name"}, {"2", "discount_percentage"}, {"3", "cart_link"}}};
    chooseStepCoupon(step, std::nullopt);
    EXPECT_EQ(step.discountId, std::nullopt);
    EXPECT_EQ(step.parameterBindings, (TextMap{{{"1", "customer_name"}, {"3", "cart_link"}}}));

    // A template with variables 1 and 2 keeps their bindings and drops that of 3.
    chooseStepTemplate(step, {.name = "two", .language = "en", .body = QStringLiteral("{{2}} {{1}}")});
    EXPECT_EQ(step.templateName, "two");
    EXPECT_EQ(step.language, "en");
    EXPECT_EQ(step.templateOwner, 2);
    EXPECT_EQ(step.parameterBindings, (TextMap{{{"1", "customer_name"}}}));

    // Marketing by id or by name in any case; a utility template is not offered.
    const auto templateOf = [](const char* name, std::optional<qint64> id, std::optional<QString> category) {
        WhatsappTemplateEntity t;
        t.templateName = QString::fromLatin1(name);
        t.categoryId = id;
        t.categoryName = category;
        return t;
    };
    const QList<CampaignTemplateOption> options = campaignTemplateOptions(
        {templateOf("a", 2, QStringLiteral("marketing")), templateOf("b", 3, std::nullopt),
         templateOf("c", 2, QStringLiteral("UTILITY")), templateOf("", 3, std::nullopt)});
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(options[0].name, "a");
    EXPECT_EQ(options[0].language, "ar"); // no language counts as Arabic
    EXPECT_EQ(options[1].name, "b");

    CartRecoveryStepEntity mine;
    mine.templateName = QStringLiteral("a");
    EXPECT_TRUE(stepTemplate(mine, options));
    mine.templateOwner = 1; // the platform's template of the same name is not the merchant's
    EXPECT_FALSE(stepTemplate(mine, options));

    CartRecoveryScriptEntity campaign = newCampaign();
    campaign.steps =
        QList<CartRecoveryStepEntity>{newCampaignStep(0), newCampaignStep(1), newCampaignStep(2)};
    campaign.steps->removeAt(1);
    EXPECT_EQ(campaignToSave(campaign, QStringLiteral("   ")).problem().field, "cartScriptName");
    const CartRecoveryScriptEntity saved = *campaignToSave(campaign, QStringLiteral(" Soft nudge "));
    EXPECT_EQ(saved.name, "Soft nudge");
    EXPECT_EQ((*saved.steps)[0].stepOrder, 1);
    EXPECT_EQ((*saved.steps)[1].stepOrder, 2);

    struct Typed {
        const char* text;
        std::optional<double> value;
    };
    for (const Typed& t : {Typed{" 12.5 ", 12.5}, Typed{"", std::nullopt}, Typed{"1.2.3", std::nullopt}})
        EXPECT_EQ(typedDecimal(QString::fromLatin1(t.text)), t.value) << t.text;
    EXPECT_EQ(decimalText(10.0), "10.0");
    EXPECT_EQ(decimalText(12.5), "12.5");
    EXPECT_EQ(decimalText(std::nullopt), "");
}

TEST(CampaignRules, ThePreviewFillsSamplesButtonsAndTheCost) {
    CartRecoveryStepEntity step;
    step.parameterBindings = TextMap{{{"1", "customer_name"}, {"3", "not_a_field"}}};
    EXPECT_EQ(fillPreview(QStringLiteral("Hi {{1}}, {{2}} and {{3}}"), step), "Hi Sara, … and …");
    EXPECT_EQ(fillPreview(std::nullopt, step), S::current().CARTRECOVERY_previewSample());

    EXPECT_EQ(templateButtons(QStringLiteral(R"([{"text":"A"},{"type":"URL"},{"text":"C"}])")),
              (QStringList{"A", "C"}));
    EXPECT_TRUE(templateButtons(QStringLiteral("{\"text\":\"A\"}")).isEmpty());
    EXPECT_TRUE(templateButtons(QStringLiteral("[oops")).isEmpty());

    EXPECT_EQ(costBadgeText(0.05, QStringLiteral("OMR"), 3), "≈ 0.150 OMR");
    EXPECT_EQ(costBadgeText(std::nullopt, std::nullopt, 2), "≈ 2 steps");

    // With the first step off, the second is the one shown.
    CartRecoveryScriptEntity campaign = newCampaign();
    CartRecoveryStepEntity off = newCampaignStep(0);
    off.isActive = false;
    CartRecoveryStepEntity on = newCampaignStep(1);
    on.templateName = QStringLiteral("second");
    campaign.steps = QList<CartRecoveryStepEntity>{off, on};
    EXPECT_EQ(previewedStep(campaign)->templateName, "second");
    EXPECT_EQ(activeStepCount(campaign), 1);
}

class CampaignEditorTest : public CustomersTest {
protected:
    // The editor as the recovery page opens it, over that page.
    CartRecoveryScriptView* openEditor(std::optional<qint64> id) {
        inbox.addMarketingTemplates();
        auto* home = open<CartRecoveryHomeView>(QStringLiteral("/abandoned-carts"));
        EXPECT_TRUE(home);
        if (!home) return nullptr;
        home->openScript(id);
        auto* editor = app->findChild<CartRecoveryScriptView*>();
        EXPECT_TRUE(editor);
        if (editor) {
            EXPECT_TRUE(waitFor([&] { return !editor->loading() && editor->estimated(); }));
        }
        return editor;
    }
    template <class W = QWidget> static W* named(QWidget* view, const char* name) {
        return view->findChild<W*>(QLatin1String(name));
    }
    static QString shownBody(CartRecoveryScriptView* editor) {
        auto* message = editor->previewPane()->findChild<templates::WhatsappTemplatePreview*>();
        return message ? message->bodyLabel()->text() : QString();
    }
    Recovery recovery{backend};
    testbackend::InboxRoutes inbox{backend};
};

TEST_F(CampaignEditorTest, ANewCampaignTakesThreeStepsAndSavesThemNumbered) {
    auto* editor = openEditor(std::nullopt);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->campaign().isEnabled, true);
    EXPECT_TRUE(named<QAbstractButton>(editor, "cartScriptPick0")->isChecked());
    EXPECT_EQ(editor->templateOptions().size(), 4); // the marketing ones only
    // No steps: the sample message with its one button, and the cost of none.
    EXPECT_EQ(shownBody(editor), S::current().CARTRECOVERY_previewSample());
    EXPECT_EQ(named<QLabel>(editor, "cartScriptCostValue")->text(), "≈ 0.000 OMR");

    for (int k = 0; k < 3; ++k)
        named<QPushButton>(editor, "cartScriptAddStep")->click();
    EXPECT_FALSE(named<QPushButton>(editor, "cartScriptAddStep")->isEnabled());
    editor->addStep();
    EXPECT_EQ(toastMessage(), "Maximum 3 steps");
    ASSERT_EQ(editor->campaign().steps->size(), 3);
    EXPECT_EQ((*editor->campaign().steps)[2].delayMinutes, 1440);

    // The first step sends "cart_reminder" with the customer's name in {{1}}.
    editor->chooseTemplate(0, 0);
    const auto bindings = editor->findChildren<WizardDropdown*>(QStringLiteral("cartScriptBinding"));
    ASSERT_EQ(bindings.size(), 3); // {{1}}, {{2}}, {{3}}
    bindings[0]->choose(0);
    EXPECT_TRUE(shownBody(editor).startsWith("Hi Sara, you left … items worth …"));
    editor->removeStep(1);

    named<CustomTextField>(editor, "cartScriptName")->input()->setText(QStringLiteral("   "));
    QCoro::waitFor(editor->save());
    EXPECT_EQ(toastMessage(), "Campaign name is required");
    EXPECT_TRUE(backend.requestsTo(QLatin1String(Recovery::kSaveScriptPath)).isEmpty());

    named<CustomTextField>(editor, "cartScriptName")->input()->setText(QStringLiteral(" Soft nudge "));
    named<CustomTextField>(editor, "cartScriptMinTotal")->input()->setText(QStringLiteral("10"));
    QPointer<CartRecoveryScriptView> alive(editor);
    // An answer that does not say it saved keeps the editor and what was typed.
    backend.once("POST", QLatin1String(Recovery::kSaveScriptPath), testbackend::Answer::json(Json::object()));
    QCoro::waitFor(editor->save());
    EXPECT_EQ(toastMessage(), "Sorry, an error occurred, please try again later");
    ASSERT_TRUE(alive);
    EXPECT_EQ(named<CustomTextField>(editor, "cartScriptName")->input()->text(), " Soft nudge ");
    QCoro::waitFor(editor->save());
    const auto saves = backend.requestsTo(QLatin1String(Recovery::kSaveScriptPath));
    ASSERT_EQ(saves.size(), 2);
    const Json body = saves.last().json();
    EXPECT_EQ(body["name"], "Soft nudge");
    EXPECT_TRUE(body["id"].is_null());
    EXPECT_EQ(body["minCartTotal"], 10.0);
    EXPECT_EQ(body["mode"], 1);
    ASSERT_EQ(body["steps"].size(), 2u);
    EXPECT_EQ(body["steps"][0]["stepOrder"], 1);
    EXPECT_EQ(body["steps"][0]["templateName"], "cart_reminder");
    EXPECT_EQ(body["steps"][0]["parameterBindings"], (Json{{"1", "customer_name"}}));
    EXPECT_EQ(body["steps"][1]["stepOrder"], 2);
    EXPECT_TRUE(waitFor([&] { return alive.isNull(); })); // the editor closed
}

TEST_F(CampaignEditorTest, ACouponDecidesWhichFiguresCanBeBound) {
    auto* editor = openEditor(301);
    ASSERT_TRUE(editor);
    ASSERT_EQ(editor->campaign().steps->size(), 2);
    EXPECT_EQ(named<CustomTextField>(editor, "cartScriptName")->input()->text(), "Gentle reminder");
    // The second step's template has {{3}} for a percentage; with the 15 % coupon it can be chosen.
    editor->chooseTemplate(1, 1);
    editor->chooseCoupon(1, 0);
    const auto bindingItems = [&](int row) {
        return editor->findChildren<WizardDropdown*>(QStringLiteral("cartScriptBinding"))[row]->items();
    };
    const int percentage = int(cartFields().indexOf(QStringLiteral("discount_percentage")));
    const int amount = int(cartFields().indexOf(QStringLiteral("discount_amount")));
    // Step one's template has three variables, step two's four: the third box of step two.
    EXPECT_TRUE(bindingItems(5)[percentage].choosable);
    EXPECT_FALSE(bindingItems(5)[amount].choosable);
    EXPECT_EQ(bindingItems(5)[amount].text, "discount_amount  (pick a coupon first)");
    editor->bindVariable(1, QStringLiteral("3"), QStringLiteral("discount_percentage"));
    editor->bindVariable(1, QStringLiteral("4"), QStringLiteral("discount_amount")); // refused
    EXPECT_EQ((*editor->campaign().steps)[1].parameterBindings->value(QStringLiteral("4")), std::nullopt);
    editor->chooseCoupon(1, -1);
    EXPECT_EQ((*editor->campaign().steps)[1].parameterBindings->value(QStringLiteral("3")), std::nullopt);

    // The previewed step's coupon shows its code; a coupon without one shows no box.
    editor->chooseCoupon(0, 0);
    ASSERT_TRUE(named<QLabel>(editor->previewPane(), "cartScriptCouponBox"));
    EXPECT_EQ(named<QLabel>(editor->previewPane(), "cartScriptCouponBox")->text(), "🎟  BACK15");
    editor->chooseCoupon(0, 2);
    EXPECT_FALSE(named<QLabel>(editor->previewPane(), "cartScriptCouponBox"));
    // The campaign's name and its template's buttons are the merchant's own texts.
    expectNoStaleTexts(editor, {QStringLiteral("Gentle reminder"), QStringLiteral("View cart")});
    // The campaign's template, the merchant's template names with their language, and the cart's fields
    // that a variable is bound to, named as the message reads them.
    QSet<QString> merchantData{
        QStringLiteral("Still thinking it over? Hi Sara, you left items worth in your cart. Complete your "
                       "order now! Reply STOP to opt out Not now")};
    for (const auto& option : editor->templateOptions())
        merchantData << option.name << option.language;
    for (const QString& field : cartFields())
        merchantData << field;
    expectNoLatinText(editor, merchantData);
}

TEST_F(CampaignEditorTest, ACampaignThatDidNotLoadIsNotSavedAsANewOne) {
    auto* editor = openEditor(999);
    ASSERT_TRUE(editor);
    named<CustomTextField>(editor, "cartScriptName")->input()->setText(QStringLiteral("Copy"));
    QCoro::waitFor(editor->save());
    EXPECT_TRUE(backend.requestsTo(QLatin1String(Recovery::kSaveScriptPath)).isEmpty());
    EXPECT_EQ(toastMessage(), "Sorry, an error occurred, please try again later");
}

TEST_F(CampaignEditorTest, TheHomePageOpensTheEditorAndReloadsWhenItCloses) {
    auto* home = open<CartRecoveryHomeView>(QStringLiteral("/abandoned-carts"));
    ASSERT_TRUE(home);
    ASSERT_TRUE(waitFor([&] { return !home->campaigns().isEmpty(); }));
    const qsizetype loads = backend.requestsTo(QLatin1String(Recovery::kScriptsPath)).size();
    named<QToolButton>(home, "cartRecoveryOpenCampaign")->click();
    ASSERT_TRUE(waitFor([&] { return app->findChild<CartRecoveryScriptView*>() != nullptr; }));
    auto* editor = app->findChild<CartRecoveryScriptView*>();
    ASSERT_TRUE(waitFor([&] { return !editor->loading(); }));
    EXPECT_EQ(editor->campaign().id, 301);
    Router::root()->back();
    ASSERT_TRUE(waitFor([&] {
        return backend.requestsTo(QLatin1String(Recovery::kScriptsPath)).size() == loads + 1 &&
               !home->campaigns().isEmpty();
    }));
    // The refresh button loads the page again.
    named<QAbstractButton>(home, "cartRecoveryRefresh")->click();
    ASSERT_TRUE(waitFor([&] {
        return backend.requestsTo(QLatin1String(Recovery::kScriptsPath)).size() == loads + 2 &&
               !home->campaigns().isEmpty();
    }));
    named<QWidget>(home, "cartRecoveryAdd")->setFocus();
    QTest::keyClick(named<QWidget>(home, "cartRecoveryAdd"), Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return app->findChild<CartRecoveryScriptView*>() != nullptr; }));
    EXPECT_FALSE(app->findChild<CartRecoveryScriptView*>()->campaign().id);
}

} // namespace cart_recovery_script_test
} // namespace velmora::test
