#include "ai_routes.h"
#include "auth_routes.h"
#include "features/ai/ai_console_qa_tab.h"
#include "features/ai/ai_console_references_tab.h"
#include "features/ai/ai_console_shared.h"
#include "features/ai/ai_console_view.h"
#include "features/ai/ai_screens.h"
#include "net/layer_hooks.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>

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
    EXPECT_EQ(std::get<QString>(ai::checkQaDraft(draft, 3, 5)), "Write the customer question.");
    draft.mode = QaDraft::Mode::anotherWording;
    EXPECT_EQ(std::get<QString>(ai::checkQaDraft(draft, 3, 5)), "Write the other wording of the question.");
    draft.question = QStringLiteral(" Open? ");
    draft.answer = QStringLiteral(" ");
    EXPECT_EQ(std::get<QString>(ai::checkQaDraft(draft, 3, 5)), "Write the answer.");
    draft.answer = QStringLiteral(" At nine ");
    const auto another = std::get<api::AiQaRequest>(ai::checkQaDraft(draft, 3, 5));
    EXPECT_EQ(another.toJson().dump(),
              R"({"question":"Open?","answer":"At nine","groupId":3,"displayOrder":0,"isActive":true})");
    draft.mode = QaDraft::Mode::newQuestion;
    EXPECT_FALSE(std::get<api::AiQaRequest>(ai::checkQaDraft(draft, 3, 5)).groupId);
    draft.mode = QaDraft::Mode::edit;
    EXPECT_EQ(std::get<api::AiQaRequest>(ai::checkQaDraft(draft, 3, 5)).displayOrder, 5);
}

TEST(AiTermRules, LanguagesAndTerms) {
    S::load("en");
    EXPECT_EQ(ai::termLanguages({}, std::nullopt), QStringList{"ar"});
    AiReferenceEntity entry;
    entry.terms = QStringLiteral(R"({"fr":"livraison","ar":"توصيل"})");
    EXPECT_EQ(ai::termLanguages({"en", "ar"}, entry), QStringList({"ar", "en", "fr"}));
    const auto blank = ai::checkTerms({"ar", "en"}, {" ", ""}, true, std::nullopt);
    EXPECT_EQ(std::get<QString>(blank), "Fill in at least one language.");
    const auto terms =
        std::get<api::AiReferenceRequest>(ai::checkTerms({"ar", "en"}, {" توصيل ", ""}, false, 4));
    EXPECT_EQ(terms.toJson().dump(),
              R"({"terms":"{\"ar\":\"توصيل\",\"en\":\"\"}","displayOrder":4,"isActive":false})");
    EXPECT_EQ(ai::languageCode(QStringLiteral(" UR ")), "ur");
    EXPECT_EQ(ai::languageCodeError(QStringLiteral("  ")), "Enter a language code.");
    EXPECT_EQ(ai::removeLanguageTitle(QStringLiteral("ur")), "Remove \"ur\"?");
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
    auto* question = static_cast<ai::AiField*>(dialog()->findChild<QWidget*>(QStringLiteral("aiQaQuestion")));
    auto* answer = static_cast<ai::AiField*>(dialog()->findChild<QWidget*>(QStringLiteral("aiQaAnswer")));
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
    auto* code = static_cast<ai::AiField*>(dialog()->findChild<QWidget*>(QStringLiteral("aiLanguageCode")));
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
}

} // namespace
} // namespace velmora::test
