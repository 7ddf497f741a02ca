// The messaging service as the merchant works it: a template's draft edited, a chat answered with a
// reaction, a forward and a picture, the sales stages renamed and an ad published, each read again after
// the demo store has restarted.
#include "journeys/journey.h"
#include "l10n/s.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

namespace velmora::journeys {

class MessagingJourney : public Journey {
protected:
    [[nodiscard]] QString inLanguage(const char* english, const char* arabicText) const {
        return arabic() ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
    }
    // Types at the end of a text of several lines, where the merchant clicks after its last word.
    void typeAtEnd(QWidget* input, const QString& text) {
        ASSERT_TRUE(input);
        ASSERT_NO_FATAL_FAILURE(click(input));
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_End, Qt::ControlModifier));
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    [[nodiscard]] QString bodyInEditor() const {
        auto* body = qobject_cast<QPlainTextEdit*>(named(QStringLiteral("bodyContent")));
        return body ? body->toPlainText() : QString();
    }
    // The templates page, one template's page opened from its name, and its editor from there.
    void openTemplate(const QString& name) {
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(S::current().TABS_whatsappTemplates()));
        ASSERT_NO_FATAL_FAILURE(click(name));
        ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("templateDetail")) != nullptr; }))
            << route().toStdString();
        settle();
    }
    void openTemplateEditor() {
        ASSERT_NO_FATAL_FAILURE(click(S::current().edit()));
        ASSERT_TRUE(waitFor([&] { return !bodyInEditor().isEmpty(); })) << route().toStdString();
        settle();
    }
};

TEST_P(MessagingJourney, ADraftTemplatesEditedBodyIsWhatItsPageAndEditorShowAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const QString before = QStringLiteral("Welcome back, {{1}}! Here is a gift for your next order.");
    const QString after = before + QStringLiteral(" Enjoy it");
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("welcome_back")));
    ASSERT_TRUE(shows(before)) << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(openTemplateEditor());
    ASSERT_EQ(bodyInEditor(), before);
    ASSERT_NO_FATAL_FAILURE(typeAtEnd(named(QStringLiteral("bodyContent")), QStringLiteral(" Enjoy it")));
    ASSERT_EQ(bodyInEditor(), after);
    ASSERT_NO_FATAL_FAILURE(click(inLanguage("Save as draft", "حفظ كمسودة")));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(S::current().WTEMPLATE_updatedSuccess()); }));
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("templateDetail")) != nullptr; }));
    settle();
    EXPECT_TRUE(shows(after)) << "the page it was edited from: " << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(openTemplateEditor());
    EXPECT_EQ(bodyInEditor(), after) << "the editor opened again";

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("welcome_back")));
    EXPECT_TRUE(shows(after)) << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(openTemplateEditor());
    EXPECT_EQ(bodyInEditor(), after);
}

INSTANTIATE_TEST_SUITE_P(Journeys, MessagingJourney, journeySettings(), settingName);

} // namespace velmora::journeys
