// The homepage's own editors (the FAQ questions): their checks, and typed work asking the
// discard question once before the back arrow leaves while a save does not.
#include "core/session_facts.h"
#include "features/storefront/homepage/faq_editor.h"
#include "features/storefront/homepage/homepage_editors.h"
#include "features/storefront/storefront_screens.h"
#include "navigation/router.h"
#include "storefront_routes.h"
#include "support/leave_questions.h"
#include "support/screen_test.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/title_widget.h"

#include <QLineEdit>
#include <QTest>

namespace velmora::test {
namespace {

using storefront::homepage::AddEditHomeFaq;
using storefront::homepage::FaqQuestion;

class HomepageEditorsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        storefront::registerStorefrontScreens();
        app->resize(1200, 800);
        signInAsOwner(QStringLiteral("ecommerce"));
        installTeamRights();
        SessionFacts::setStoreLanguages(QStringLiteral("ar"), QStringLiteral("en"));
        router().replaceAll(QStringLiteral("/theme/footer-links")); // a page to come back to
    }
    static void back(QWidget* editor) {
        QTest::mouseClick(editor->findChild<TitleWidget*>()->backArrow(), Qt::LeftButton);
    }

    testbackend::StorefrontRoutes routes{backend};
};

TEST_F(HomepageEditorsTest, APartlyWrittenQuestionIsNamedAndTheRestGoesAsCompactJson) {
    const FaqQuestion whole{.questionEn = "Ship?", .questionAr = "شحن؟", .answerEn = " Yes ", .answerAr = "نعم"};
    const FaqQuestion partly{.questionEn = "Gift?", .questionAr = "هدية؟", .answerEn = "Yes"};
    const auto refused = storefront::homepage::checkQuestions({whole, FaqQuestion{}, partly});
    EXPECT_EQ(refused.error(), S::current().HOMEFAQ_fillQuestion({.position = 3}));
    const auto kept = storefront::homepage::checkQuestions({FaqQuestion{}, whole});
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept,
              QStringLiteral(R"([{"questionEn":"Ship?","questionAr":"شحن؟","answerEn":" Yes ","answerAr":"نعم"}])"));
    const auto none = storefront::homepage::checkQuestions({FaqQuestion{}});
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, QString());
}

TEST_F(HomepageEditorsTest, TypedWorkAsksOnceBeforeTheBackArrowLeaves) {
    const struct {
        const char* what;
        std::function<void()> open;
        std::function<QWidget*()> editor;
        std::function<QLineEdit*(QWidget*)> field;
    } cases[] = {
        {"the FAQ questions",
         [&] { QCoro::connect(storefront::homepage::openFaqEditor(app.get(), QString()), app.get(), [](auto) {}); },
         [&]() -> QWidget* { return waitForScreen<AddEditHomeFaq>(); },
         [](QWidget* e) { return e->findChild<QLineEdit*>(QStringLiteral("faqField0")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        QPointer<QWidget> editor = c.editor();
        ASSERT_TRUE(editor);
        back(editor); // nothing typed: it leaves at once
        ASSERT_TRUE(waitFor([&] { return !editor; }));
        EXPECT_TRUE(questionsOver(app.get()).isEmpty());

        c.open();
        editor = c.editor();
        ASSERT_TRUE(editor);
        QLineEdit* field = c.field(editor);
        ASSERT_TRUE(field);
        QTest::keyClicks(field, QStringLiteral(" typed"));
        const QString typed = field->text();
        back(editor);
        back(editor); // a second press while the question is open asks nothing more
        ASSERT_TRUE(waitFor([&] { return !questionsOver(app.get()).isEmpty(); }));
        EXPECT_EQ(questionsOver(app.get()).size(), 1);
        answerQuestion(app.get(), "noButton");
        EXPECT_TRUE(router().currentPage()->isAncestorOf(editor));
        EXPECT_EQ(field->text(), typed);
        back(editor);
        answerQuestion(app.get(), "yesButton");
        EXPECT_TRUE(waitFor([&] { return !editor; }));
        EXPECT_TRUE(waitFor([&] { return questionsOver(app.get()).isEmpty(); }));
    }
}

TEST_F(HomepageEditorsTest, TheFaqSubmitRefusesAHalfWrittenQuestionAndClosesWithTheValueAskingNothing) {
    std::optional<std::optional<QString>> result;
    QCoro::connect(storefront::homepage::openFaqEditor(app.get(), QString()), app.get(),
                   [&](std::optional<QString> value) { result = value; });
    AddEditHomeFaq* editor = waitForScreen<AddEditHomeFaq>();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("faqField0")), QStringLiteral("Ship?"));
    EXPECT_TRUE(editor->hasChanges());
    auto* submit = editor->findChild<SubmitButton*>(QStringLiteral("faqSubmit"));
    submit->click();
    EXPECT_EQ(toastText(), S::current().HOMEFAQ_fillQuestion({.position = 1}));
    EXPECT_EQ(shownScreen<AddEditHomeFaq>(), editor);
    for (int field = 1; field < 4; ++field)
        editor->setRowText(0, field, QStringLiteral("x"));
    submit->click();
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    ASSERT_TRUE(*result);
    EXPECT_TRUE((*result)->contains(u"Ship?"));
    EXPECT_TRUE(questionsOver(app.get()).isEmpty());
}

} // namespace
} // namespace velmora::test
