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
#include <QApplication>
#include <QCoroSignal>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <vector>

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
    // The tag form's rows: a note, then the name.
    std::function<FormCheck<Tag>(FormDialog&)> tagForm() {
        return [this](FormDialog& form) -> FormCheck<Tag> {
            note = new QLineEdit;
            name = new QLineEdit;
            name->setObjectName(QStringLiteral("tagName"));
            form.addRow([] { return QStringLiteral("Note"); }, note);
            form.addRow([] { return QStringLiteral("Name"); }, name);
            return [this] { return checkTag(name, note); };
        };
    }
    // Opens the tag form; its answer lands in `answers`.
    void open() {
        QCoro::connect(
            showFormDialog<Tag>(
                window.get(),
                [] { return l10n::arabicInterface() ? QStringLiteral("وسم") : QStringLiteral("Tag"); },
                tagForm()),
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

// Where a form's keyboard starts: hidden and disabled inputs are passed over; for typing, read-only fields,
// buttons and drop-downs are too, and a field after a list does not count (the form itself: none).
TEST_F(FormDialogTest, TheKeyboardStartsInTheFirstInputThatTakesIt) {
    enum Kind { line, readOnlyLine, hiddenLine, disabledLine, button, list, readOnlyText, number };
    const struct {
        FocusStart start;
        std::vector<Kind> inputs;
        int expected; // the input's place, -1 for the form itself
    } cases[] = {
        {FocusStart::anyInput, {hiddenLine, disabledLine, button, line}, 2},
        {FocusStart::typedInput, {readOnlyLine, button, hiddenLine, line}, 3},
        {FocusStart::typedInput, {readOnlyText, number}, 1},
        {FocusStart::typedInput, {button, list, line}, -1},
        {FocusStart::anyInput, {button, list, line}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        QWidget form;
        QList<QWidget*> made;
        for (const Kind kind : c.inputs) {
            QWidget* input = nullptr;
            switch (kind) {
            case line:
            case readOnlyLine:
            case hiddenLine:
            case disabledLine: {
                auto* edit = new QLineEdit(&form);
                edit->setReadOnly(kind == readOnlyLine);
                edit->setHidden(kind == hiddenLine);
                edit->setEnabled(kind != disabledLine);
                input = edit;
                break;
            }
            case button:
                input = new QPushButton(&form);
                break;
            case list:
                input = new QListWidget(&form);
                break;
            case readOnlyText: {
                auto* text = new QPlainTextEdit(&form);
                text->setReadOnly(true);
                input = text;
                break;
            }
            case number:
                input = new QSpinBox(&form);
                break;
            }
            made << input;
        }
        QWidget* expected = c.expected < 0 ? &form : made[c.expected];
        EXPECT_EQ(form_dialogs::focusTarget(&form, c.start), expected);
    }
}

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

// A Save the form has shut (Confirm with nothing chosen) is drawn grey, not in its blue; enabled again it
// is blue again.
TEST_F(FormDialogTest, ASaveThatCannotActYetIsDrawnGrey) {
    open();
    QAbstractButton* save = button("formSave");
    ASSERT_TRUE(save);
    settle();
    const auto bluePixels = [save] {
        const QImage drawn = save->grab().toImage();
        int blue = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                blue += c.blue() > c.red() + 60 ? 1 : 0;
            }
        return blue;
    };
    EXPECT_GT(bluePixels(), 0);
    save->setEnabled(false);
    EXPECT_EQ(bluePixels(), 0);
    save->setEnabled(true);
    EXPECT_GT(bluePixels(), 0);
    button("formCancel")->click();
    settle();
}

// An action of the form's own (a removal) stands before Cancel, closes without the check and returns
// nothing, the form knowing from its press; its text follows the language.
TEST_F(FormDialogTest, AnOwnActionClosesWithoutTheCheckAndFollowsTheLanguage) {
    bool removed = false;
    const std::function<FormCheck<Tag>(FormDialog&)> build = [&](FormDialog& form) -> FormCheck<Tag> {
        FormCheck<Tag> check = tagForm()(form);
        QPushButton* remove = form.addAction(
            [] { return l10n::arabicInterface() ? QStringLiteral("إزالة") : QStringLiteral("Remove"); },
            QStringLiteral("formRemove"), Qt::red);
        QObject::connect(remove, &QPushButton::clicked, remove, [&removed] { removed = true; });
        return check;
    };
    QCoro::connect(showFormDialog<Tag>(
                       window.get(), [] { return QStringLiteral("Tag"); }, build),
                   window.get(), [this](std::optional<Tag> tag) { answers << tag; });
    ASSERT_TRUE(dialog());
    const auto buttons = dialog()->findChildren<QPushButton*>();
    EXPECT_LT(buttons.indexOf(qobject_cast<QPushButton*>(button("formRemove"))),
              buttons.indexOf(qobject_cast<QPushButton*>(button("formCancel"))));
    S::load("ar");
    EXPECT_EQ(button("formRemove")->text(), "إزالة");
    S::load("en");
    EXPECT_EQ(button("formRemove")->text(), "Remove");
    button("formRemove")->click(); // the name is empty: no check stops it
    settle();
    EXPECT_FALSE(dialog());
    EXPECT_TRUE(removed);
    ASSERT_EQ(answers.size(), 1);
    EXPECT_FALSE(answers[0]);
    EXPECT_FALSE(currentToast());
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

// A form that saves before it closes: the send runs with the dialog open and idle, a refusal keeps it
// open with what was typed, an accepted send closes it with the send's value.
TEST_F(FormDialogTest, ASendKeepsTheDialogOpenUntilItIsAccepted) {
    QPushButton gate; // each click answers the send that waits
    bool accept = false;
    QList<QString> sent;
    QList<std::optional<int>> saved;
    const FormSend<Tag, int> send = [&gate, &accept, &sent](Tag tag) -> QCoro::Task<std::optional<int>> {
        sent << tag.name;
        co_await qCoro(&gate, &QPushButton::clicked);
        if (!accept) co_return std::nullopt;
        co_return int(tag.name.size());
    };
    QCoro::connect(showFormDialog<Tag, int>(
                       window.get(), [] { return QStringLiteral("Tag"); }, tagForm(), send),
                   window.get(), [&saved](std::optional<int> value) { saved << value; });
    ASSERT_TRUE(dialog());
    button("formSave")->click(); // the check stops it before any send
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(name->hasFocus());

    name->setText(QStringLiteral("Follow up"));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(sent, QList<QString>{"Follow up"});
    EXPECT_FALSE(button("formSave")->isEnabled());
    EXPECT_TRUE(button("formSave")->text().isEmpty()); // a ring in its place
    EXPECT_FALSE(button("formCancel")->isEnabled());
    QTest::keyClick(dialog(), Qt::Key_Escape); // no dismissal while it is on the way
    QTest::keyClick(name, Qt::Key_Return);     // nor a second send
    settle();
    ASSERT_TRUE(dialog());
    EXPECT_EQ(sent.size(), 1);

    gate.click(); // refused
    settle();
    ASSERT_TRUE(dialog());
    EXPECT_TRUE(name->hasFocus()); // the keyboard is back where it was
    EXPECT_TRUE(button("formSave")->isEnabled());
    EXPECT_EQ(button("formSave")->text(), "Save");
    EXPECT_TRUE(button("formCancel")->isEnabled());
    EXPECT_EQ(name->text(), "Follow up");
    EXPECT_TRUE(saved.isEmpty());

    // Sent from "Save" itself, refused: the keyboard comes back to "Save", not to the first field with its
    // text selected, where the next key would replace it.
    button("formSave")->setFocus(Qt::MouseFocusReason);
    button("formSave")->click();
    gate.click();
    settle();
    ASSERT_TRUE(dialog());
    EXPECT_TRUE(button("formSave")->hasFocus())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    EXPECT_FALSE(note->hasSelectedText());
    EXPECT_FALSE(name->hasSelectedText());

    accept = true;
    button("formSave")->click();
    gate.click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !saved.isEmpty(); }, test::kWaitBoundMs));
    EXPECT_FALSE(dialog());
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0], 9);
}

// A form whose entries must not be lost closes only by its buttons, before a send and after a refused one.
TEST_F(FormDialogTest, AFormThatMayNotBeDismissedStaysAfterARefusedSend) {
    QPushButton gate;
    const FormSend<Tag, int> send = [&gate](Tag) -> QCoro::Task<std::optional<int>> {
        co_await qCoro(&gate, &QPushButton::clicked);
        co_return std::nullopt;
    };
    QList<std::optional<int>> saved;
    QCoro::connect(showFormDialog<Tag, int>(window.get(), [] { return QStringLiteral("Tag"); }, tagForm(),
                                            send, {.dismissable = false}),
                   window.get(), [&saved](std::optional<int> value) { saved << value; });
    ASSERT_TRUE(dialog());
    EXPECT_FALSE(dialog()->closeCross());
    QTest::keyClick(dialog(), Qt::Key_Escape);
    settle();
    ASSERT_TRUE(dialog());
    name->setText(QStringLiteral("Follow up"));
    button("formSave")->click();
    gate.click(); // refused
    settle();
    QTest::keyClick(dialog(), Qt::Key_Escape);
    settle();
    ASSERT_TRUE(dialog());
    EXPECT_EQ(name->text(), "Follow up");
    button("formCancel")->click();
    settle();
    EXPECT_FALSE(dialog());
    ASSERT_EQ(saved.size(), 1);
    EXPECT_FALSE(saved[0]);
}

} // namespace form_dialog_test
} // namespace velmora
