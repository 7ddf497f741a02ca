#include "ai_routes.h"
#include "auth_routes.h"
#include "features/ai/ai_console_aggregators_tab.h"
#include "features/ai/ai_console_qa_tab.h"
#include "features/ai/ai_console_references_tab.h"
#include "features/ai/ai_console_rules_tab.h"
#include "features/ai/ai_console_shared.h"
#include "features/ai/ai_console_tools_tab.h"
#include "features/ai/ai_console_view.h"
#include "features/ai/ai_screens.h"
#include "navigation/permissions.h"
#include "net/layer_hooks.h"
#include "support/leave_questions.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/text_area.h"
#include "ui/wizard_dropdown.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace velmora::test {
namespace {

using ai::QaDraft;
using testbackend::AiRoutes;

constexpr qint64 kTabsMerchant = 1001;

AiQaGroupEntity qaGroup(const Json& json) {
    return *net::decodeAs<AiQaGroupEntity>(json);
}

TEST(AiQaRules, HeadingsMarksAndChecks) {
    S::load("en");
    const AiQaGroupEntity mine =
        qaGroup({{"groupId", 3},
                 {"variants", Json::array({Json{{"id", 1},
                                                {"merchantId", kTabsMerchant},
                                                {"question", " When do you open? "},
                                                {"answer", "At nine."}},
                                           Json{{"id", 2}, {"merchantId", kTabsMerchant}, {"question", "  "}},
                                           Json{{"id", 4},
                                                {"merchantId", kTabsMerchant},
                                                {"question", "متى تفتحون؟"},
                                                {"isActive", true}}})}});
    EXPECT_EQ(ai::qaHeading(mine), "When do you open?  |  متى تفتحون؟");
    EXPECT_FALSE(ai::qaIsPlatform(mine));
    EXPECT_FALSE(ai::qaSwitchedOff(mine)); // one active wording is enough
    const AiQaGroupEntity platform = qaGroup(
        {{"variants", Json::array({Json{{"id", 9}, {"question", "Refunds?"}, {"isActive", false}}})}});
    EXPECT_TRUE(ai::qaIsPlatform(platform));
    EXPECT_TRUE(ai::qaSwitchedOff(platform));

    AiQaEntity wording;
    wording.answer = QStringLiteral("  At nine. ");
    EXPECT_FALSE(ai::qaDifferentAnswer(wording, QStringLiteral("At nine.")));
    wording.answer = QStringLiteral("   ");
    EXPECT_FALSE(ai::qaDifferentAnswer(wording, QStringLiteral("At nine.")));
    wording.answer = QStringLiteral("في التاسعة");
    EXPECT_EQ(ai::qaDifferentAnswer(wording, QStringLiteral("At nine.")), "في التاسعة");

    QaDraft draft{.question = QStringLiteral("  "), .answer = QStringLiteral("x")};
    EXPECT_EQ(ai::checkQaDraft(draft, 3, 5).error(), "Write the customer question.");
    draft.mode = QaDraft::Mode::anotherWording;
    EXPECT_EQ(ai::checkQaDraft(draft, 3, 5).error(), "Write the other wording of the question.");
    draft.question = QStringLiteral(" Open? ");
    draft.answer = QStringLiteral(" ");
    EXPECT_EQ(ai::checkQaDraft(draft, 3, 5).error(), "Write the answer.");
    draft.answer = QStringLiteral(" At nine ");
    const auto another = ai::checkQaDraft(draft, 3, 5).request();
    EXPECT_EQ(another.toJson().dump(),
              R"({"question":"Open?","answer":"At nine","groupId":3,"displayOrder":0,"isActive":true})");
    draft.mode = QaDraft::Mode::newQuestion;
    EXPECT_FALSE(ai::checkQaDraft(draft, 3, 5)->groupId);
    draft.mode = QaDraft::Mode::edit;
    EXPECT_EQ(ai::checkQaDraft(draft, 3, 5)->displayOrder, 5);
}

TEST(AiTermRules, LanguagesAndTerms) {
    S::load("en");
    EXPECT_EQ(ai::termLanguages({}, std::nullopt), QStringList{"ar"});
    AiReferenceEntity entry;
    entry.terms = QStringLiteral(R"({"fr":"livraison","ar":"توصيل"})");
    EXPECT_EQ(ai::termLanguages({"en", "ar"}, entry), QStringList({"ar", "en", "fr"}));
    const auto blank = ai::checkTerms({"ar", "en"}, {" ", ""}, true, std::nullopt);
    EXPECT_EQ(blank.error(), "Fill in at least one language.");
    const auto terms = ai::checkTerms({"ar", "en"}, {" توصيل ", ""}, false, 4).request();
    EXPECT_EQ(terms.toJson().dump(),
              R"({"terms":"{\"ar\":\"توصيل\",\"en\":\"\"}","displayOrder":4,"isActive":false})");
    EXPECT_EQ(ai::languageCode(QStringLiteral(" UR ")), "ur");
    EXPECT_EQ(ai::checkLanguageCode(QStringLiteral("  ")).problem(),
              (FieldProblem{"aiLanguageCode", "Enter a language code."}));
    EXPECT_EQ(ai::checkLanguageCode(QStringLiteral(" UR ")).request(), "ur");
    EXPECT_EQ(ai::removeLanguageTitle(QStringLiteral("ur")), "Remove \"ur\"?");
}

TEST(AiRuleChoices, SavedPendingAndChanged) {
    S::load("en");
    const auto rules = *net::decodeAs<QList<AiRuleEntity>>(Json::array({
        Json{{"id", 1}, {"ruleText", "Platform tone"}, {"presetCategory", "tone"}, {"presetId", 7}},
        Json{{"id", 2}, {"merchantId", kTabsMerchant}, {"ruleText", "Be brief"}},
        Json{{"id", 3}, {"merchantId", kTabsMerchant}, {"presetCategory", "prices"}, {"presetId", 4}},
        Json{{"id", 4}, {"merchantId", kTabsMerchant}, {"presetCategory", "prices"}, {"presetId", 5}},
        Json{{"id", 5}, {"ruleText", "Never share details"}, {"presetCategory", ""}},
    }));
    EXPECT_EQ(ai::savedPresetIn(rules, "tone"), std::nullopt); // the platform's choice is not the merchant's
    EXPECT_EQ(ai::savedPresetIn(rules, "prices"), 4);          // the first own rule of the category
    const QList<AiRuleEntity> own = ai::customRules(rules);
    ASSERT_EQ(own.size(), 2);
    EXPECT_EQ(own[0].id, 2);
    EXPECT_EQ(own[1].id, 5);

    const auto groups = *net::decodeAs<QList<AiRulePresetGroupEntity>>(Json::array({
        Json{{"category", "prices"}, {"presets", Json::array({Json{{"id", 5}}})}},
        Json{{"category", "tone"}, {"presets", Json::array({Json{{"id", 7}}})}},
        Json{{"categoryDisplayName", "No key"}, {"presets", Json::array({Json{{"id", 9}}})}},
    }));
    ai::PresetChoices pending = ai::savedChoices(groups, rules);
    EXPECT_TRUE(ai::dirtyCategories(groups, pending, rules).isEmpty()); // a saved id not offered is clean
    pending[""] = 9;                                                    // a group without a key never counts
    pending.remove("tone");                                             // a missing choice is none
    EXPECT_TRUE(ai::dirtyCategories(groups, pending, rules).isEmpty());
    pending["tone"] = 7;
    pending["prices"] = std::nullopt;
    EXPECT_EQ(ai::dirtyCategories(groups, pending, rules), QStringList({"prices", "tone"}));

    EXPECT_EQ(ai::checkRule("   ", true, 3).error(), "Write the rule first.");
    EXPECT_EQ(ai::checkRule(" Be brief ", false, 3)->toJson().dump(),
              R"({"ruleText":"Be brief","displayOrder":3,"isActive":false})");
}

TEST(AiToolForm, ChecksInOrder) {
    S::load("en");
    const ai::ToolDraft good{.name = "check_stock", .description = "Stock questions"};
    struct Case {
        const char* what;
        ai::ToolDraft draft;
        std::optional<QString> error;
    };
    const auto with = [&](auto change) {
        ai::ToolDraft draft = good;
        change(draft);
        return draft;
    };
    const QList<Case> cases{
        {"blank name", with([](auto& d) { d.name = "  "; }), "Give the tool a name."},
        {"blank description", with([](auto& d) { d.description = " "; }), "Describe when it should be used."},
        {"no scheme", with([](auto& d) { d.address = "shop.example/stock"; }),
         "The address must be a full URL."},
        {"fragment", with([](auto& d) { d.address = "https://shop.example/stock#x"; }),
         "The address must be a full URL."},
        {"http", with([](auto& d) { d.address = "http://shop.example/stock"; }),
         "The address must use https."},
        {"upper-case https", with([](auto& d) { d.address = " HTTPS://shop.example/stock "; }), std::nullopt},
        {"spaces only", with([](auto& d) { d.address = "   "; }), std::nullopt},
        {"inputs cut", with([](auto& d) { d.inputs = "["; }), "Inputs is not valid JSON."},
        {"inputs a number", with([](auto& d) { d.inputs = "42"; }), std::nullopt},
        {"both bad", with([](auto& d) {
             d.inputs = "[";
             d.renameInputs = "{";
         }),
         "Inputs is not valid JSON."},
        {"rename bad", with([](auto& d) { d.renameInputs = "{"; }), "Rename inputs is not valid JSON."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ai::checkTool(c.draft).error(), c.error.value_or(QString())) << c.what;
    // The problem is on the field at fault.
    EXPECT_EQ(ai::checkTool(with([](auto& d) { d.address = "http://shop.example"; })).problem().field,
              "aiToolAddress");
    EXPECT_EQ(ai::checkTool(with([](auto& d) { d.renameInputs = "{"; })).problem().field, "aiToolRename");
    S::load("ar");
    EXPECT_EQ(ai::checkTool(with([](auto& d) { d.inputs = "["; })).problem(),
              (FieldProblem{"aiToolInputs", "المدخلات ليست JSON صالحة."}));
    S::load("en");
}

TEST(AiToolForm, WhatIsSent) {
    const auto stored = *net::decodeAs<AiToolEntity>(Json{{"id", 8},
                                                          {"toolName", "check_stock"},
                                                          {"merchantId", kTabsMerchant},
                                                          {"category", "inventory"},
                                                          {"processingInstructions", "x"},
                                                          {"scope", "all"},
                                                          {"httpMethod", "get"},
                                                          {"displayOrder", 4}});
    ai::ToolDraft draft = ai::toolDraft(stored);
    EXPECT_EQ(draft.method, "GET");
    draft.name = "renamed"; // the disabled field is never read
    draft.description = " Stock ";
    draft.address = " https://shop.example/stock ";
    draft.inputs = "  ";
    const Json body = api::AiConsoleEndpoints::aiToolPayload(ai::toolToSave(draft, stored));
    EXPECT_EQ(body["id"], 8);
    EXPECT_EQ(body["toolName"], "check_stock");
    EXPECT_EQ(body["triggerDescription"], "Stock");
    EXPECT_EQ(body["endpoint"], "https://shop.example/stock");
    EXPECT_EQ(body["httpMethod"], "GET");
    EXPECT_EQ(body["executionType"], "http_service");
    EXPECT_EQ(body["displayOrder"], 4);
    for (const char* blank : {"category", "processingInstructions", "scope", "parameters"})
        EXPECT_TRUE(body[blank].is_null()) << blank;

    ai::ToolDraft fresh{.name = " new_tool ", .description = "d", .address = "   "};
    const AiToolEntity created = ai::toolToSave(fresh, std::nullopt);
    EXPECT_EQ(created.toolName, "new_tool");
    EXPECT_FALSE(created.id);
    EXPECT_FALSE(created.endpoint);
    EXPECT_FALSE(created.httpMethod);
    EXPECT_EQ(ai::toolAddressLine(created), "");
    EXPECT_EQ(ai::toolAddressLine(ai::toolToSave(draft, stored)),
              QStringLiteral("\u2066GET https://shop.example/stock\u2069"));
}

TEST(AiAggregatorForm, StepsPolicyAndChecks) {
    S::load("en");
    for (const auto& [definition, count] :
         QList<QPair<std::optional<QString>, int>>{{std::nullopt, 0},
                                                   {"  ", 0},
                                                   {"{", 0},
                                                   {"[1,2]", 0},
                                                   {R"({"steps":{"a":1}})", 0},
                                                   {R"({"steps":[{"ref":"a"},{"ref":"b"},{"ref":"c"}]})", 3}})
        EXPECT_EQ(ai::aggregatorStepCount(definition), count) << definition.value_or("none").toStdString();

    AiAggregatorEntity aggregator;
    aggregator.aggregatorDefinition = QStringLiteral(R"({"steps":[{"ref":"a"}]})");
    EXPECT_EQ(ai::aggregatorSummary(aggregator), "1 step · in order");
    aggregator.aggregatorDefinition = QStringLiteral(R"({"steps":[1,2,3]})");
    aggregator.executionPolicy = QStringLiteral("agent");
    S::load("ar");
    EXPECT_EQ(ai::aggregatorSummary(aggregator), "3 خطوات · المساعد يقرر");
    S::load("en");
    aggregator.executionPolicy = QStringLiteral("Agent"); // compared exactly
    EXPECT_EQ(ai::aggregatorSummary(aggregator), "3 steps · in order");

    const ai::AggregatorDraft fresh = ai::aggregatorDraft(std::nullopt);
    EXPECT_EQ(fresh.steps, "{\n  \"steps\": []\n}");
    EXPECT_EQ(fresh.policy, "sequence");
    const auto with = [&](auto change) {
        ai::AggregatorDraft draft = fresh;
        draft.name = "quote";
        draft.description = "Shipping";
        change(draft);
        return draft;
    };
    const QList<QPair<ai::AggregatorDraft, std::optional<QString>>> cases{
        {with([](auto& d) { d.name = " "; }), "Give it a name."},
        {with([](auto& d) { d.description = ""; }), "Describe when it should be used."},
        {with([](auto& d) {
             d.inputs = "[";
             d.steps = "{";
         }),
         "Inputs is not valid JSON."},
        {with([](auto& d) { d.steps = "{"; }), "Steps is not valid JSON."},
        {with([](auto& d) { d.steps = "[]"; }), "Steps must be an object with a \"steps\" list."},
        {with([](auto& d) { d.steps = R"({"steps":{}})"; }),
         "Steps must be an object with a \"steps\" list."},
        {with([](auto& d) { d.steps = R"({"other":[]})"; }),
         "Steps must be an object with a \"steps\" list."},
        {with([](auto& d) { d.steps = " "; }), std::nullopt},
        {with([](auto&) {}), std::nullopt},
    };
    for (const auto& [draft, error] : cases)
        EXPECT_EQ(ai::checkAggregator(draft).error(), error.value_or(QString())) << draft.steps.toStdString();
    EXPECT_EQ(ai::checkAggregator(with([](auto& d) { d.steps = "[]"; })).problem().field,
              "aiAggregatorSteps");

    // A stored policy the drop-down does not offer goes back as it was; a blank steps text is not sent.
    auto stored = *net::decodeAs<AiAggregatorEntity>(
        Json{{"id", 3}, {"toolName", "quote"}, {"executionPolicy", "Parallel"}, {"category", "shipping"}});
    ai::AggregatorDraft draft = ai::aggregatorDraft(stored);
    EXPECT_EQ(draft.steps, fresh.steps);
    draft.steps = " ";
    const Json body = api::AiConsoleEndpoints::aiAggregatorPayload(ai::aggregatorToSave(draft, stored));
    EXPECT_EQ(body["executionPolicy"], "parallel");
    EXPECT_TRUE(body["aggregatorDefinition"].is_null());
    EXPECT_TRUE(body["category"].is_null());

    const auto subtools = *net::decodeAs<QList<AiSubtoolEntity>>(
        Json::array({Json{{"name", "rate"}}, Json{{"name", ""}}, Json{{"kind", "tool"}},
                     Json{{"name", "city"}}, Json{{"name", "rate"}}}));
    EXPECT_EQ(ai::subtoolNames(subtools), QStringList({"city", "rate", "rate"}));
}

class AiQaTabTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn(testbackend::AuthRoutes::makeJwt(Json::object({{"MerchantID", "1001"}})));
        net::layerHooks().currentMerchantId = [this] { return merchant; };
        ai::registerAiScreens();
        app->resize(1100, 760);
        signInAsOwner();
        routes.setAnswer(QStringLiteral("Qa/List"),
                         Json::array({Json{{"groupId", 3},
                                           {"variants", Json::array({Json{{"id", 1},
                                                                          {"merchantId", kTabsMerchant},
                                                                          {"question", "When do you open?"},
                                                                          {"answer", "At nine."},
                                                                          {"isActive", true},
                                                                          {"embedded", true}},
                                                                     Json{{"id", 2},
                                                                          {"merchantId", kTabsMerchant},
                                                                          {"question", "Opening hours?"},
                                                                          {"answer", "At nine."},
                                                                          {"isActive", true}}})}},
                                      Json{{"groupId", 4}, {"variants", Json::array()}},
                                      Json{{"groupId", 5},
                                           {"variants", Json::array({Json{{"id", 7},
                                                                          {"question", "Do you ship abroad?"},
                                                                          {"answer", "Not yet."},
                                                                          {"isActive", true},
                                                                          {"embedded", true}}})}}}));
    }

    ai::AiConsoleQaTab* openTab() {
        auto* view = open<ai::AiConsoleView>(QStringLiteral("/whatsapp/ai"));
        EXPECT_TRUE(view);
        if (!view) return nullptr;
        view->selectTab(1);
        auto* tab = qobject_cast<ai::AiConsoleQaTab*>(view->tabContent());
        EXPECT_TRUE(tab);
        if (tab) {
            EXPECT_TRUE(waitFor([&] { return !tab->loading(); }));
        }
        return tab;
    }
    static ai::AiTabBody* bodyOf(QWidget* tab) { return tab ? tab->findChild<ai::AiTabBody*>() : nullptr; }
    template <class Tab> Tab* openListTab(int index) {
        auto* view = open<ai::AiConsoleView>(QStringLiteral("/whatsapp/ai"));
        EXPECT_TRUE(view);
        if (!view) return nullptr;
        view->selectTab(index);
        auto* tab = qobject_cast<Tab*>(view->tabContent());
        EXPECT_TRUE(tab && bodyOf(tab));
        if (tab && bodyOf(tab)) {
            EXPECT_TRUE(waitFor([&] { return !bodyOf(tab)->loading(); }));
        }
        return tab;
    }
    // Runs the press and waits until the tab has loaded again after it.
    template <class Tab> bool reloadsAfter(Tab* tab, const std::function<void()>& press) {
        bool reloaded = false;
        ai::AiTabBody* body = bodyOf(tab);
        const auto connection =
            QObject::connect(body, &ai::AiTabBody::reloaded, tab, [&] { reloaded = true; });
        press();
        const bool done = waitFor([&] { return reloaded && !body->loading(); });
        QObject::disconnect(connection);
        return done;
    }
    // A form's field, one line or several, found by its name in the open dialog.
    struct FormField {
        CustomTextField* line = nullptr;
        TextArea* area = nullptr;
        explicit operator bool() const { return line || area; }
        const FormField* operator->() const { return this; }
        QString text() const { return line ? line->text() : area->text(); }
        void setText(const QString& text) const { line ? line->setText(text) : area->setText(text); }
        QLineEdit* lineEdit() const { return line ? line->input() : nullptr; }
    };
    FormField field(const char* name) const {
        if (!dialog()) return {};
        return {dialog()->findChild<CustomTextField*>(QLatin1String(name)),
                dialog()->findChild<TextArea*>(QLatin1String(name))};
    }
    AlertDialog* dialog() const { return app->findChild<AlertDialog*>(); }
    static QAbstractButton* saveOf(AlertDialog* dialog) {
        for (auto* button : dialog->findChildren<QAbstractButton*>())
            if (button->text() == "Save") return button;
        return nullptr;
    }

    std::optional<qint64> merchant = kTabsMerchant;
    AiRoutes routes{backend};
};

TEST_F(AiQaTabTest, ListsTheGroupsAndSavesANewQuestion) {
    ai::AiConsoleQaTab* tab = openTab();
    ASSERT_TRUE(tab);
    const auto list = backend.lastRequestTo(QStringLiteral("/api/VelmoraAi/Qa/List"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->target(), "/api/VelmoraAi/Qa/List?channelTypeId=4&merchantId=1001");
    ASSERT_EQ(tab->cards().size(), 2); // the group without wordings shows nothing
    tab->cards()[0]->header()->click();
    EXPECT_TRUE(tab->cards()[0]->findChild<QAbstractButton*>(QStringLiteral("aiQaAnother")));
    EXPECT_FALSE(tab->cards()[1]->findChild<QAbstractButton*>(QStringLiteral("aiQaAnother")));

    tab->findChild<QAbstractButton*>(QStringLiteral("aiQaNew"))->click();
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    const FormField question = field("aiQaQuestion");
    const FormField answer = field("aiQaAnswer");
    ASSERT_TRUE(question && answer);
    question->setText(QStringLiteral("   "));
    answer->setText(QStringLiteral("Two days."));
    saveOf(dialog())->click();
    EXPECT_EQ(toastText(), "Write the customer question.");
    ASSERT_TRUE(dialog());
    EXPECT_EQ(answer->text(), "Two days.");

    // Without the merchant nothing is sent and the dialog stays.
    question->setText(QStringLiteral(" How long is delivery? "));
    merchant.reset();
    saveOf(dialog())->click();
    EXPECT_TRUE(dialog());
    EXPECT_TRUE(backend.requestsTo(QStringLiteral("/api/VelmoraAi/Qa/Create")).isEmpty());

    merchant = kTabsMerchant;
    backend.clearRequests();
    saveOf(dialog())->click();
    ASSERT_TRUE(
        waitFor([&] { return !backend.requestsTo(QStringLiteral("/api/VelmoraAi/Qa/List")).isEmpty(); }));
    const auto created = backend.lastRequestTo(QStringLiteral("/api/VelmoraAi/Qa/Create"));
    ASSERT_TRUE(created);
    EXPECT_EQ(
        QString::fromUtf8(created->body),
        R"({"channelTypeId":4,"merchantId":1001,"question":"How long is delivery?","answer":"Two days.",)"
        R"("groupId":null,"displayOrder":0,"isActive":true})");
    EXPECT_EQ(toastText(), "Saved. The AI will use it right away.");
    ASSERT_TRUE(waitFor([&] { return !tab->loading(); }));
    expectNoStaleTexts(tab);
    expectNoLatinText(
        tab, {QStringLiteral("When do you open? Opening hours? At nine. Do you ship abroad? Not yet."),
              QStringLiteral("How long is delivery? Two days.")});
}

// The new-question dialog on a wide window shows all of its form: the "Active" row under the answer, its
// switch and its line, lie inside what the dialog shows, with nothing left to scroll to.
TEST_F(AiQaTabTest, TheNewQuestionDialogShowsItsLastRowWhole) {
    for (const char* language : {"ar", "en"}) {
        S::load(language);
        QApplication::setLayoutDirection(qstrcmp(language, "ar") == 0 ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(1400, 900);
        ai::AiConsoleQaTab* tab = openTab();
        ASSERT_TRUE(tab);
        tab->findChild<QAbstractButton*>(QStringLiteral("aiQaNew"))->click();
        ASSERT_TRUE(waitFor([&] { return dialog() && dialog()->isVisible(); }));
        QScrollArea* scroll = dialog()->scrollArea();
        ASSERT_TRUE(scroll);
        auto* active = dialog()->findChild<QWidget*>(QStringLiteral("aiQaActive"));
        ASSERT_TRUE(active);
        ASSERT_TRUE(waitFor([&] { return active->height() > 0; })); // the form laid out in the open dialog
        const QString line = l10n::InlineText{.en = "Inactive questions are never retrieved.",
                                              .ar = "الأسئلة غير المفعّلة لا تُستخدم أبدًا."}
                                 .text();
        QLabel* hint = nullptr;
        for (QLabel* label : dialog()->findChildren<QLabel*>())
            if (label->text() == line) hint = label;
        ASSERT_TRUE(hint);
        const QRect shown = scroll->viewport()->rect();
        for (QWidget* part : {active, static_cast<QWidget*>(hint)})
            EXPECT_TRUE(shown.contains(QRect(part->mapTo(scroll->viewport(), QPoint(0, 0)), part->size())))
                << language << " " << part->metaObject()->className() << " lies outside the dialog's "
                << shown.height() << " px";
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << language;
        QTest::keyClick(dialog(), Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return dialog() == nullptr; }));
    }
}

// At a phone's width the questions take the tab's width: a card whose answer is longer than one line of
// the window stays inside the tab, shut and open, its text cut rather than the card.
TEST_F(AiQaTabTest, ALongAnswerStaysInsideTheTabAtAPhonesWidth) {
    const QString answer = QStringLiteral("Orders placed before 2 pm arrive the same day; elsewhere in Oman "
                                          "within two working days, and in the "
                                          "other Gulf countries within five.");
    routes.setAnswer(
        QStringLiteral("Qa/List"),
        Json::array({Json{{"groupId", 3},
                          {"variants", Json::array({Json{{"id", 1},
                                                         {"merchantId", kTabsMerchant},
                                                         {"question", "How long does delivery take?"},
                                                         {"answer", answer.toStdString()},
                                                         {"isActive", true},
                                                         {"embedded", true}},
                                                    Json{{"id", 2},
                                                         {"merchantId", kTabsMerchant},
                                                         {"question", "كم يستغرق التوصيل؟"},
                                                         {"answer", answer.toStdString()},
                                                         {"isActive", true},
                                                         {"embedded", true}}})}}}));
    for (const char* language : {"ar", "en"}) {
        SCOPED_TRACE(language);
        S::load(language);
        QApplication::setLayoutDirection(qstrcmp(language, "ar") == 0 ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(460, 800);
        ai::AiConsoleQaTab* tab = openTab();
        ASSERT_TRUE(tab);
        ASSERT_EQ(tab->cards().size(), 1);
        QScrollArea* scroll = nullptr;
        for (QScrollArea* area : tab->findChildren<QScrollArea*>())
            if (area->isVisible()) scroll = area;
        ASSERT_TRUE(scroll && scroll->widget());
        for (const bool open : {false, true}) {
            tab->cards()[0]->setExpanded(open);
            ASSERT_TRUE(waitFor([&] { return scroll->widget()->width() <= scroll->viewport()->width(); }))
                << (open ? "open: " : "shut: ") << scroll->widget()->width() << " in "
                << scroll->viewport()->width();
            const QRect card(tab->cards()[0]->mapTo(scroll->viewport(), QPoint(0, 0)),
                             tab->cards()[0]->size());
            EXPECT_TRUE(scroll->viewport()->rect().contains(card)) << open;
            // The header is as tall as its wrapped lines, none drawn over another.
            QAbstractButton* header = tab->cards()[0]->header();
            EXPECT_GE(header->height(), header->heightForWidth(header->width())) << open;
        }
    }
}

TEST_F(AiQaTabTest, RulesApplyEveryChangedGroupInOrder) {
    // The store's saved choice for "tone" is preset 1; it does not know preset 99 and refuses it.
    routes.setAnswer(
        QStringLiteral("Qa/ListRulePresets"),
        Json::array({Json{{"category", "tone"},
                          {"categoryDisplayName", "Tone of voice"},
                          {"presets", Json::array({Json{{"id", 1}, {"displayName", "Warm"}},
                                                   Json{{"id", 99}, {"displayName", "Gone"}}})}},
                     Json{{"category", "emoji"},
                          {"categoryDisplayName", "Emoji"},
                          {"presets", Json::array({Json{{"id", 5}, {"displayName", "Now and then"}},
                                                   Json{{"id", 6}, {"displayName", "Never"}}})}}}));
    auto* tab = openListTab<ai::AiConsoleRulesTab>(2);
    ASSERT_TRUE(tab);
    const auto radio = [&](const char* name) {
        return tab->findChild<QRadioButton*>(QStringLiteral("aiPreset_") + QLatin1String(name));
    };
    ASSERT_TRUE(radio("tone_1") && radio("tone_none") && radio("emoji_5"));
    EXPECT_TRUE(radio("tone_1")->isChecked());
    EXPECT_TRUE(radio("emoji_none")->isChecked());
    EXPECT_FALSE(tab->applyButton()->isEnabled());
    EXPECT_FALSE(tab->discardButton()->isVisibleTo(tab));
    for (const AiRuleEntity& own : ai::customRules(tab->rules()))
        EXPECT_TRUE(own.presetCategory.value_or(QString()).isEmpty());

    radio("tone_99")->click();
    EXPECT_TRUE(tab->applyButton()->isEnabled());
    radio("tone_1")->click(); // the saved choice again: nothing to apply
    EXPECT_FALSE(tab->applyButton()->isEnabled());
    radio("tone_99")->click();
    radio("emoji_5")->click();
    EXPECT_TRUE(tab->discardButton()->isVisibleTo(tab));
    tab->discardButton()->click();
    EXPECT_TRUE(radio("tone_1")->isChecked());
    EXPECT_TRUE(tab->dirty().isEmpty());
    radio("tone_99")->click();
    radio("emoji_5")->click();

    // Without the merchant nothing is sent.
    merchant.reset();
    tab->applyButton()->click();
    EXPECT_TRUE(backend.requestsTo(QStringLiteral("/api/VelmoraAi/Qa/SetRulePreset")).isEmpty());
    merchant = kTabsMerchant;

    ASSERT_TRUE(reloadsAfter(tab, [&] { tab->applyButton()->click(); }));
    const auto sent = backend.requestsTo(QStringLiteral("/api/VelmoraAi/Qa/SetRulePreset"));
    ASSERT_EQ(sent.size(), 2); // the second also after the first was refused
    EXPECT_EQ(QString::fromUtf8(sent[0].body),
              R"({"channelTypeId":4,"merchantId":1001,"category":"tone","presetId":99})");
    EXPECT_EQ(QString::fromUtf8(sent[1].body),
              R"({"channelTypeId":4,"merchantId":1001,"category":"emoji","presetId":5})");
    EXPECT_NE(toastText(), "Applied. Your assistant is using them now.");
    // What the server kept: tone as before, emoji as applied.
    EXPECT_TRUE(radio("tone_1")->isChecked());
    EXPECT_TRUE(radio("emoji_5")->isChecked());

    backend.clearRequests();
    radio("tone_none")->click();
    ASSERT_TRUE(reloadsAfter(tab, [&] { tab->applyButton()->click(); }));
    const auto cleared = backend.requestsTo(QStringLiteral("/api/VelmoraAi/Qa/SetRulePreset"));
    ASSERT_EQ(cleared.size(), 1);
    EXPECT_EQ(QString::fromUtf8(cleared[0].body),
              R"({"channelTypeId":4,"merchantId":1001,"category":"tone","presetId":null})");
    EXPECT_EQ(toastText(), "Applied. Your assistant is using them now.");
    EXPECT_TRUE(radio("tone_none")->isChecked());
    expectNoStaleTexts(tab);
    expectNoLatinText(tab, {QStringLiteral("Tone of voice Warm Gone Emoji Now and then Never"),
                            QStringLiteral("Never promise a delivery date. Say we will confirm it."),
                            QStringLiteral("Never share another customer's details.")});
}

// Choices not applied are dropped with the tab: a menu entry leaves without the discard question.
TEST_F(AiQaTabTest, PendingRuleChoicesAreDroppedWithoutAQuestionWhenAMenuEntryLeaves) {
    auto* tab = openListTab<ai::AiConsoleRulesTab>(2);
    ASSERT_TRUE(tab);
    auto* five = tab->findChild<QRadioButton*>(QStringLiteral("aiPreset_emoji_5"));
    auto* six = tab->findChild<QRadioButton*>(QStringLiteral("aiPreset_emoji_6"));
    ASSERT_TRUE(five && six);
    (five->isChecked() ? six : five)->click();
    ASSERT_TRUE(tab->applyButton()->isEnabled());
    chooseMenuEntry(app.get(), QStringLiteral("/notifications"));
    EXPECT_TRUE(waitFor([this] { return router().currentRouteName() == "/notifications"; }));
    EXPECT_TRUE(questionsOver(app.get()).isEmpty());
}

TEST_F(AiQaTabTest, RuleDialogKeepsABlankRuleAndSavesTrimmed) {
    auto* tab = openListTab<ai::AiConsoleRulesTab>(2);
    ASSERT_TRUE(tab);
    tab->findChild<QAbstractButton*>(QStringLiteral("aiRuleNew"))->click();
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    field("aiRuleText")->setText(QStringLiteral("   "));
    saveOf(dialog())->click();
    EXPECT_EQ(toastText(), "Write the rule first.");
    ASSERT_TRUE(dialog());
    field("aiRuleText")->setText(QStringLiteral(" Answer in the customer's language. "));
    ASSERT_TRUE(reloadsAfter(tab, [&] { saveOf(dialog())->click(); }));
    const auto created = backend.lastRequestTo(QStringLiteral("/api/VelmoraAi/Qa/CreateRule"));
    ASSERT_TRUE(created);
    EXPECT_EQ(QString::fromUtf8(created->body),
              R"({"channelTypeId":4,"merchantId":1001,"ruleText":"Answer in the customer's language.",)"
              R"("displayOrder":0,"isActive":true})");
    EXPECT_EQ(toastText(), "Saved.");
    const QList<AiRuleEntity> own = ai::customRules(tab->rules());
    EXPECT_TRUE(std::any_of(own.begin(), own.end(), [](const AiRuleEntity& rule) {
        return rule.ruleText == QStringLiteral("Answer in the customer's language.");
    }));
}

TEST_F(AiQaTabTest, ADeleteAsksWithTheConsolesAnswersThenDeletesAndReloads) {
    auto* tab = openListTab<ai::AiConsoleRulesTab>(2);
    ASSERT_TRUE(tab);
    const QList<AiRuleEntity> own = ai::customRules(tab->rules());
    ASSERT_FALSE(own.isEmpty());
    // The bin of the first of the merchant's own rules (the platform's have none).
    const auto deleteOf = [&]() -> QAbstractButton* {
        for (QAbstractButton* button : tab->findChildren<QAbstractButton*>())
            if (button->toolTip() == "Delete" && button->isVisibleTo(tab)) return button;
        return nullptr;
    };
    const auto answer = [&](const char* name) {
        EXPECT_TRUE(waitFor([&] { return dialog() != nullptr; }));
        auto* button = dialog()->findChild<QPushButton*>(QLatin1String(name));
        EXPECT_TRUE(button);
        return button;
    };
    // "Cancel" sends nothing.
    ASSERT_TRUE(deleteOf());
    deleteOf()->click();
    QPushButton* cancel = answer("noButton");
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->text(), "Cancel");
    cancel->click();
    ASSERT_TRUE(waitFor([&] { return dialog() == nullptr; }));
    EXPECT_FALSE(backend.lastRequestTo(QStringLiteral("/api/VelmoraAi/Qa/DeleteRule")));
    // "Delete" deletes, says so and loads the list again.
    ASSERT_TRUE(reloadsAfter(tab, [&] {
        deleteOf()->click();
        QPushButton* remove = answer("yesButton");
        ASSERT_TRUE(remove);
        EXPECT_EQ(remove->text(), "Delete");
        remove->click();
    }));
    const auto deleted = backend.lastRequestTo(QStringLiteral("/api/VelmoraAi/Qa/DeleteRule"));
    ASSERT_TRUE(deleted);
    const qint64 id = deleted->query.section(u'=', 1).toLongLong();
    EXPECT_TRUE(std::any_of(own.begin(), own.end(), [id](const AiRuleEntity& r) { return r.id == id; }));
    EXPECT_EQ(ai::customRules(tab->rules()).size(), own.size() - 1);
    EXPECT_EQ(toastText(), "Deleted.");
}

TEST_F(AiQaTabTest, ToolsRefuseABadFormAndEnterSaves) {
    auto* tab = openListTab<ai::AiConsoleToolsTab>(4);
    ASSERT_TRUE(tab);
    const qsizetype before = tab->tools().size();
    tab->findChild<QAbstractButton*>(QStringLiteral("aiToolNew"))->click();
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    // The keyboard starts in the first input, not on the field around it.
    EXPECT_EQ(QApplication::focusWidget(), field("aiToolName")->lineEdit());
    field("aiToolName")->setText(QStringLiteral(" stock_now "));
    // Enter in a one-line input saves, and so checks the form.
    QTest::keyClick(field("aiToolName")->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(toastText(), "Describe when it should be used.");
    field("aiToolDescription")->setText(QStringLiteral("When they ask about stock."));
    field("aiToolAddress")->setText(QStringLiteral("http://shop.example/stock"));
    saveOf(dialog())->click();
    EXPECT_EQ(toastText(), "The address must use https.");
    field("aiToolAddress")->setText(QStringLiteral("https://shop.example/stock"));
    field("aiToolInputs")->setText(QStringLiteral("["));
    saveOf(dialog())->click();
    EXPECT_EQ(toastText(), "Inputs is not valid JSON.");
    ASSERT_TRUE(dialog());
    EXPECT_EQ(field("aiToolAddress")->text(), "https://shop.example/stock"); // nothing typed is lost
    EXPECT_TRUE(backend.requestsTo(QStringLiteral("/api/VelmoraAi/Tool/Create")).isEmpty());

    field("aiToolInputs")->setText(QString());
    ASSERT_TRUE(
        reloadsAfter(tab, [&] { QTest::keyClick(field("aiToolAddress")->lineEdit(), Qt::Key_Return); }));
    const auto created = backend.lastRequestTo(QStringLiteral("/api/VelmoraAi/Tool/Create"));
    ASSERT_TRUE(created);
    const Json body = parseJson(created->body);
    EXPECT_EQ(body["toolName"], "stock_now");
    EXPECT_EQ(body["httpMethod"], "POST");
    EXPECT_EQ(body["executionType"], "http_service");
    EXPECT_EQ(tab->tools().size(), before + 1);
    expectNoStaleTexts(tab);
    expectNoLatinText(tab, {QStringLiteral("check_stock stock_now gift_wrap_note GET POST https api yourshop "
                                           "velmora shop example stock check orders status"),
                            QStringLiteral("When the customer asks whether something is in stock, where "
                                           "their order is. When they ask about stock.")});
}

TEST_F(AiQaTabTest, ALoadShowsOnlyTheSpinnerAndAFailedOneIsAnEmptyList) {
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    testbackend::Answer refused = testbackend::Answer::withStatus(500);
    refused.gate = gate;
    backend.once(QStringLiteral("GET"), QStringLiteral("/api/VelmoraAi/Tool/List"), refused);
    auto* view = open<ai::AiConsoleView>(QStringLiteral("/whatsapp/ai"));
    ASSERT_TRUE(view);
    view->selectTab(4);
    auto* tab = qobject_cast<ai::AiConsoleToolsTab*>(view->tabContent());
    ASSERT_TRUE(tab && bodyOf(tab));
    EXPECT_TRUE(bodyOf(tab)->statePanel()->spinner()->isVisibleTo(tab));
    EXPECT_FALSE(tab->findChild<QAbstractButton*>(QStringLiteral("aiToolNew")));
    gate->release();
    ASSERT_TRUE(waitFor([&] { return !bodyOf(tab)->loading(); }));
    EXPECT_TRUE(tab->tools().isEmpty());
    EXPECT_FALSE(bodyOf(tab)->statePanel()->isVisibleTo(tab));
    const QList<QLabel*> labels = tab->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
        return label->text() == QLatin1String("No tools yet.") && label->isVisibleTo(tab);
    }));
    auto* add = tab->findChild<QAbstractButton*>(QStringLiteral("aiToolNew"));
    ASSERT_TRUE(add);
    EXPECT_TRUE(add->isVisibleTo(tab));
    expectNoStaleTexts(tab);
}

TEST_F(AiQaTabTest, MultiStepChecksTheStepsAndOffersTheSubtools) {
    auto* tab = openListTab<ai::AiConsoleAggregatorsTab>(5);
    ASSERT_TRUE(tab);
    tab->findChild<QAbstractButton*>(QStringLiteral("aiAggregatorNew"))->click();
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    QStringList offered;
    auto* block = dialog()->findChild<QWidget*>(QStringLiteral("aiAggregatorSubtools"));
    ASSERT_TRUE(block);
    for (const QLabel* label : block->findChildren<QLabel*>())
        offered << label->text();
    EXPECT_EQ(offered, ai::subtoolNames(*net::decodeAs<QList<AiSubtoolEntity>>(
                           Json::array({Json{{"name", "check_stock"}}, Json{{"name", "city_lookup"}},
                                        Json{{"name", "order_status"}}, Json{{"name", "parcel_weight"}},
                                        Json{{"name", "shipping_rate"}}}))));
    field("aiAggregatorName")->setText(QStringLiteral("quote_gift"));
    field("aiAggregatorDescription")->setText(QStringLiteral("Gift wrapping prices."));
    const QString startSteps = field("aiAggregatorSteps")->text();
    field("aiAggregatorSteps")->setText(QStringLiteral("[]"));
    saveOf(dialog())->click();
    EXPECT_EQ(toastText(), "Steps must be an object with a \"steps\" list.");
    ASSERT_TRUE(dialog());
    field("aiAggregatorSteps")->setText(startSteps);
    auto* policy = dialog()->findChild<WizardDropdown*>(QStringLiteral("aiAggregatorPolicy"));
    ASSERT_TRUE(policy);
    policy->choose(1);
    ASSERT_TRUE(reloadsAfter(tab, [&] { saveOf(dialog())->click(); }));
    const auto created = backend.lastRequestTo(QStringLiteral("/api/VelmoraAi/Aggregator/Create"));
    ASSERT_TRUE(created);
    const Json body = parseJson(created->body);
    EXPECT_EQ(body["aggregatorDefinition"], startSteps.toStdString());
    EXPECT_EQ(body["executionPolicy"], "agent");
    EXPECT_EQ(body["category"], nullptr);
    expectNoStaleTexts(tab);
}

TEST_F(AiQaTabTest, AViewOnlyMemberCanChangeNoEntry) {
    signInAsMember({{QStringLiteral("messaging.inbox"), qint64(PermissionLevel::view)}});
    installTeamRights();
    for (int index = 1; index <= 5; ++index) {
        auto* tab = openListTab<QWidget>(index);
        ASSERT_TRUE(tab) << index;
        int writes = 0;
        for (QAbstractButton* button : tab->findChildren<QAbstractButton*>()) {
            // Opening a card, picking (or discarding) pending choices and loading the list again change
            // nothing stored.
            if (qobject_cast<QRadioButton*>(button) ||
                dynamic_cast<ai::AiCollapsible*>(button->parentWidget()) ||
                button->objectName() == QLatin1String("aiRulesDiscard") ||
                button->objectName() == QLatin1String("listStateRetry"))
                continue;
            ++writes;
            EXPECT_FALSE(button->isEnabled())
                << index << " " << button->objectName().toStdString() << " " << button->text().toStdString();
        }
        EXPECT_GT(writes, 1) << index;
        if (auto* rules = qobject_cast<ai::AiConsoleRulesTab*>(tab)) {
            rules->findChild<QRadioButton*>(QStringLiteral("aiPreset_emoji_6"))->click();
            EXPECT_FALSE(rules->applyButton()->isEnabled());
            EXPECT_FALSE(rules->applyButton()->toolTip().isEmpty()); // why it is off
        }
    }
}

TEST_F(AiQaTabTest, TermsAddALanguageInLowerCase) {
    auto* view = open<ai::AiConsoleView>(QStringLiteral("/whatsapp/ai"));
    ASSERT_TRUE(view);
    view->selectTab(3);
    auto* tab = qobject_cast<ai::AiConsoleReferencesTab*>(view->tabContent());
    ASSERT_TRUE(tab);
    ASSERT_TRUE(waitFor([&] { return !tab->loading(); }));
    tab->findChild<QAbstractButton*>(QStringLiteral("aiLanguageAdd"))->click();
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    const FormField code = field("aiLanguageCode");
    ASSERT_TRUE(code);
    QAbstractButton* add = nullptr;
    for (auto* button : dialog()->findChildren<QAbstractButton*>())
        if (button->text() == "Add") add = button;
    ASSERT_TRUE(add);
    add->click();
    EXPECT_EQ(toastText(), "Enter a language code.");
    ASSERT_TRUE(dialog());
    code->setText(QStringLiteral(" FR "));
    add->click();
    ASSERT_TRUE(waitFor([&] { return toastText() == "Language added."; }));
    const auto sent = backend.lastRequestTo(QStringLiteral("/api/VelmoraAi/Qa/AddReferenceLanguage"));
    ASSERT_TRUE(sent);
    EXPECT_EQ(QString::fromUtf8(sent->body), R"({"channelTypeId":4,"merchantId":1001,"languageCode":"fr"})");
    ASSERT_TRUE(waitFor([&] { return !tab->loading(); }));
    expectNoStaleTexts(tab);
}

} // namespace
} // namespace velmora::test
