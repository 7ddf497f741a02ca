// The one form dialog: the catalog's Cancel and Save in both languages, a problem keeps the dialog and
// focuses its field, the request closes it and is what the wait returns, any other close returns nothing.
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "ui/fit_text_label.h"
#include "ui/form_dialog.h"
#include "ui/orient_row_column.h"
#include "ui/toasts.h"
#include "ui_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace velmora {
namespace form_dialog_test {

struct Tag {
    QString name;
    QString note;
};

Checked<Tag> checkTag(const QLineEdit* name, const QLineEdit* note) {
    if (name->text().trimmed().isEmpty())
        return FieldProblem{QStringLiteral("tagName"), QStringLiteral("Name is required")};
    return Tag{name->text().trimmed(), note->text()};
}

class FormDialogTest : public testing::UiFixture {
protected:
    // Opens the tag form; its answer lands in `answers`.
    void open() {
        QCoro::connect(
            showFormDialog<Tag>(
                window.get(),
                [] { return l10n::arabicInterface() ? QStringLiteral("وسم") : QStringLiteral("Tag"); },
                [this](FormDialog& form) -> FormCheck<Tag> {
                    note = new QLineEdit;
                    name = new QLineEdit;
                    name->setObjectName(QStringLiteral("tagName"));
                    form.addRow([] { return QStringLiteral("Note"); }, note);
                    form.addRow([] { return QStringLiteral("Name"); }, name);
                    return [this] { return checkTag(name, note); };
                }),
            window.get(), [this](std::optional<Tag> tag) { answers << tag; });
    }
    [[nodiscard]] AlertDialog* dialog() const { return window->findChild<AlertDialog*>(); }
    [[nodiscard]] QAbstractButton* button(const char* name) const {
        return dialog()->findChild<QAbstractButton*>(QLatin1String(name));
    }
    void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    QPointer<QLineEdit> name;
    QPointer<QLineEdit> note;
    QList<std::optional<Tag>> answers;
};

TEST_F(FormDialogTest, AProblemKeepsTheDialogAndTheRequestClosesIt) {
    open();
    ASSERT_TRUE(dialog());
    EXPECT_TRUE(note->hasFocus()); // the first input
    note->setText(QStringLiteral("for later"));
    button("formSave")->click();
    EXPECT_TRUE(dialog());
    EXPECT_TRUE(name->hasFocus());
    ASSERT_TRUE(currentToast());
    EXPECT_EQ(currentToast()->message(), "Name is required");
    EXPECT_EQ(note->text(), "for later");
    EXPECT_TRUE(answers.isEmpty());

    name->setText(QStringLiteral(" Follow up "));
    QTest::keyClick(name, Qt::Key_Return); // Enter saves as the button does
    settle();
    EXPECT_FALSE(dialog());
    ASSERT_EQ(answers.size(), 1);
    ASSERT_TRUE(answers[0]);
    EXPECT_EQ(answers[0]->name, "Follow up");
    EXPECT_EQ(answers[0]->note, "for later");
}

TEST_F(FormDialogTest, CancelAndEscapeReturnNothing) {
    open();
    button("formCancel")->click();
    settle();
    open();
    QTest::keyClick(dialog(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(dialog());
    EXPECT_EQ(answers.size(), 2);
    EXPECT_FALSE(answers[0]);
    EXPECT_FALSE(answers[1]);
}

TEST_F(FormDialogTest, TheCatalogsTextsFollowTheLanguageAndRowsStackWhenNarrow) {
    open();
    EXPECT_EQ(button("formCancel")->text(), "Cancel");
    EXPECT_EQ(button("formSave")->text(), "Save");
    S::load("ar");
    EXPECT_EQ(button("formCancel")->text(), "إلغاء");
    EXPECT_EQ(button("formSave")->text(), "حفظ");
    EXPECT_EQ(dialog()->findChild<FitTextLabel*>(QStringLiteral("dialogTitle"))->text(), "وسم");
    S::load("en");

    const auto rows = dialog()->findChildren<OrientRowColumn*>();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0]->isRow());
    resizeWindow(460);
    EXPECT_FALSE(rows[0]->isRow());
    button("formCancel")->click(); // the form's wait ends with the test
    settle();
    EXPECT_EQ(answers.size(), 1);
}

} // namespace form_dialog_test
} // namespace velmora
