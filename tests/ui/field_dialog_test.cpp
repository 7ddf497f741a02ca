#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/field_look.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/question.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace velmora {
namespace {

TEST(FieldDirectionsTest, TextRunsItsOwnWayButStaysOnThePagesSide) {
    const auto rtl = Qt::RightToLeft;
    const auto ltr = Qt::LeftToRight;
    struct Case {
        Qt::LayoutDirection page;
        std::optional<Qt::LayoutDirection> textDirection;
        bool forceLtr;
        std::optional<Qt::LayoutDirection> content;
        Qt::Alignment textAlign;
        FieldDirections expected;
    };
    const Case cases[] = {
        {rtl, {}, false, {}, Qt::AlignLeading, {rtl, rtl, Qt::AlignRight}},    // empty, Arabic page
        {rtl, {}, false, ltr, Qt::AlignLeading, {rtl, ltr, Qt::AlignRight}},   // "abc" on an Arabic page
        {ltr, {}, false, rtl, Qt::AlignLeading, {ltr, rtl, Qt::AlignLeft}},    // Arabic on an English page
        {rtl, {}, true, ltr, Qt::AlignLeading, {ltr, ltr, Qt::AlignRight}},    // phone number: end of LTR
        {rtl, ltr, false, {}, Qt::AlignLeading, {ltr, ltr, Qt::AlignLeft}},    // given direction wins
        {rtl, {}, false, ltr, Qt::AlignHCenter, {rtl, ltr, Qt::AlignHCenter}}, // centre stays centre
        {ltr, {}, false, rtl, Qt::AlignTrailing, {ltr, rtl, Qt::AlignRight}},
    };
    for (const Case& c : cases) {
        const FieldDirections got =
            fieldDirections(c.page, c.textDirection, c.forceLtr, c.content, c.textAlign);
        EXPECT_EQ(got.outer, c.expected.outer);
        EXPECT_EQ(got.input, c.expected.input);
        EXPECT_EQ(got.alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute, c.expected.alignment);
    }
}

class CustomTextFieldTest : public testing::UiFixture {
protected:
    CustomTextField* field(CustomTextField::Options options) {
        auto* layout = new QVBoxLayout(window.get());
        auto* result = new CustomTextField(std::move(options));
        layout->addWidget(result);
        layout->addStretch();
        QCoreApplication::processEvents();
        return result;
    }
};

TEST_F(CustomTextFieldTest, ArabicPageFieldFollowsTheTypedTextButStaysRightAligned) {
    window->setLayoutDirection(Qt::RightToLeft);
    CustomTextField* f = field({.label = QStringLiteral("Name")});
    EXPECT_EQ(f->input()->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(f->input()->alignment() & Qt::AlignRight);
    QTest::keyClicks(f->input(), QStringLiteral("abc"));
    EXPECT_EQ(f->input()->layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(f->input()->alignment() & Qt::AlignRight);
    EXPECT_EQ(f->layoutDirection(), Qt::RightToLeft);
    f->setText({});
    EXPECT_EQ(f->input()->layoutDirection(), Qt::RightToLeft);
    // The icon column is on the page's start side.
    EXPECT_GT(f->icon()->mapTo(f, QPoint()).x(), f->width() / 2);
}

TEST_F(CustomTextFieldTest, ForcedLeftToRightPutsTheIconOnTheLeftOfAnArabicPage) {
    QApplication::setLayoutDirection(Qt::RightToLeft);
    CustomTextField* f = field({.forceLtr = true, .text = QStringLiteral("+968 9123 4567")});
    EXPECT_EQ(f->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(f->input()->layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(f->input()->alignment() & Qt::AlignRight);
    EXPECT_LT(f->icon()->mapTo(f, QPoint()).x(), f->width() / 2);
}

TEST_F(CustomTextFieldTest, ReadOnlyFieldIsDimmedButItsCaptionIsNot) {
    CustomTextField* f =
        field({.label = QStringLiteral("Price"), .readOnly = true, .text = QStringLiteral("12.5")});
    EXPECT_DOUBLE_EQ(f->areaOpacity(), 0.4);
    EXPECT_FALSE(f->caption()->graphicsEffect() && f->caption()->parentWidget() == f->area());
    EXPECT_TRUE(f->input()->isReadOnly());
    f->input()->selectAll();
    EXPECT_EQ(f->input()->selectedText(), QStringLiteral("12.5"));
    EXPECT_EQ(f->input()->font().family(), QStringLiteral("Roboto"));
    EXPECT_EQ(f->height(), 83);
}

TEST_F(CustomTextFieldTest, ADisabledFieldLooksDisabledAndFollowsBeingEnabledAgain) {
    CustomTextField* f = field({.label = QStringLiteral("Phone"),
                                .icon = std::nullopt,
                                .enabled = false,
                                .text = QStringLiteral("912345678")});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const auto boxColour = [f] {
        // A point inside the box, clear of the text.
        const QWidget* input = f->input();
        const QImage shot = f->grab().toImage();
        return shot.pixelColor(input->mapTo(f, QPoint(input->width() - 4, 4)));
    };
    EXPECT_EQ(boxColour(), look::fieldDisabledFill);
    EXPECT_EQ(f->input()->palette().color(QPalette::Disabled, QPalette::Text), look::fieldDisabledText);
    EXPECT_DOUBLE_EQ(f->areaOpacity(), 1.0); // not the read-only fade
    f->input()->setEnabled(true);
    f->update();
    EXPECT_EQ(boxColour(), look::white);
}

TEST_F(CustomTextFieldTest, AnOutlinedFieldHasItsCaptionAboveAnOutlineThatShowsTheKeyboard) {
    window->setLayoutDirection(Qt::RightToLeft);
    CustomTextField* f = field(outlinedField(QStringLiteral("Name"), QStringLiteral("e.g. Spring sale")));
    auto* after = new QLineEdit(window.get());
    window->layout()->addWidget(after);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->icon(), nullptr);
    EXPECT_EQ(f->input()->placeholderText(), QStringLiteral("e.g. Spring sale"));
    ASSERT_TRUE(f->caption());
    EXPECT_LE(f->caption()->geometry().bottom(), f->area()->y());
    EXPECT_EQ(f->height(), look::outlinedFieldCaptionRoom + look::outlinedFieldHeight);
    // The caption starts on the page's side, over the box's start.
    EXPECT_GT(f->caption()->mapTo(f, QPoint(f->caption()->width(), 0)).x(), f->width() - 10);

    const auto edgeColour = [f] {
        const QImage shot = f->area()->grab().toImage();
        return shot.pixelColor(0, shot.height() / 2);
    };
    after->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(edgeColour(), look::outlinedFieldBorder);
    f->input()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(edgeColour(), QColor(AppTheme::palette().color1));

    // Without a caption no room is kept above the box.
    auto* bare = new CustomTextField(outlinedField(), window.get());
    EXPECT_EQ(bare->sizeHint().height(), look::outlinedFieldHeight);
    EXPECT_EQ(bare->caption(), nullptr);
}

// A refused value outlines the box in red, over the keyboard's colour, in both styles, until it is cleared.
TEST_F(CustomTextFieldTest, AnErrorOutlinesEitherBoxInRedUntilItIsCleared) {
    CustomTextField* outlined = field(outlinedField(QStringLiteral("Link")));
    auto* raised = new CustomTextField({.label = QStringLiteral("Name")}, window.get());
    window->layout()->addWidget(raised);
    QCoreApplication::processEvents();
    const auto pixel = [](CustomTextField* f, int x) {
        const QImage shot = f->area()->grab().toImage();
        return shot.pixelColor(x, shot.height() / 2);
    };
    const int raisedEdge = look::fieldMarginStart; // where the box starts inside the shadow's room
    const QColor raisedPlain = pixel(raised, raisedEdge);
    EXPECT_NE(raisedPlain, look::fieldErrorBorder);

    outlined->setError(true);
    raised->setError(true);
    EXPECT_EQ(pixel(outlined, 0), look::fieldErrorBorder);
    EXPECT_EQ(pixel(raised, raisedEdge), look::fieldErrorBorder);
    outlined->input()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(pixel(outlined, 1), look::fieldErrorBorder); // the keyboard's thicker line, still red

    outlined->setError(false);
    raised->setError(false);
    EXPECT_FALSE(outlined->hasError());
    EXPECT_EQ(pixel(outlined, 0), QColor(AppTheme::palette().color1));
    EXPECT_EQ(pixel(raised, raisedEdge), raisedPlain);
}

TEST_F(CustomTextFieldTest, LabelDoublesAsHintAndNoIconRemovesTheColumn) {
    CustomTextField* f = field({.label = QStringLiteral("Name"), .icon = std::nullopt});
    EXPECT_EQ(f->input()->placeholderText(), QStringLiteral("Name"));
    EXPECT_EQ(f->icon(), nullptr);
    QString submitted;
    CustomTextField* g =
        new CustomTextField({.onSubmitted = [&](const QString& t) { submitted = t; }}, window.get());
    EXPECT_TRUE(g->input()->placeholderText().isEmpty());
    EXPECT_EQ(g->caption(), nullptr);
    g->setText(QStringLiteral("go"));
    QTest::keyClick(g->input(), Qt::Key_Return);
    EXPECT_EQ(submitted, QStringLiteral("go"));
}

TEST_F(CustomTextFieldTest, AFilledFieldShowsTheStartOfALongTextUntilItIsTypedIn) {
    const QString title = QStringLiteral("Royal Oud perfume oil 25 g | Muscat Perfumes, the house of oud");
    CustomTextField* f = field({.label = QStringLiteral("Page title"), .text = title});
    window->resize(220, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->input()->cursorPosition(), 0);
    f->setText(title + QStringLiteral(" and amber"));
    EXPECT_EQ(f->input()->cursorPosition(), 0);
    // While it is typed in, a text put there keeps the caret at its end.
    f->input()->setFocus();
    f->setText(title);
    EXPECT_EQ(f->input()->cursorPosition(), title.size());
    // Left for another field, it shows its start again; a menu over it gives it back as it was.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(f->input(), &popup);
    EXPECT_EQ(f->input()->cursorPosition(), title.size());
    auto* other = new CustomTextField({.label = QStringLiteral("Price")});
    window->layout()->addWidget(other);
    QCoreApplication::processEvents();
    other->input()->setFocus(Qt::TabFocusReason);
    velmora::test::settleEvents();
    EXPECT_EQ(f->input()->cursorPosition(), 0);
    // A length limit set after the text puts the caret at the end; the field is shown with its start.
    auto* limited = new CustomTextField({.label = QStringLiteral("Account holder"), .text = title});
    limited->input()->setMaxLength(100);
    ASSERT_EQ(limited->input()->cursorPosition(), title.size());
    window->layout()->addWidget(limited);
    velmora::test::settleEvents();
    EXPECT_TRUE(limited->isVisible());
    EXPECT_EQ(limited->input()->cursorPosition(), 0);
}

// A page that draws itself anew around a field it keeps hides the field, puts it back and gives it the
// keyboard again between two keys: the typing goes on at the caret.
TEST_F(CustomTextFieldTest, AFieldKeptAcrossARedrawKeepsItsCaret) {
    CustomTextField* f = field({.label = QStringLiteral("Fee"), .text = QStringLiteral("1.25")});
    auto* next = new CustomTextField({.label = QStringLiteral("Price")});
    window->layout()->addWidget(next);
    auto* keep = new QWidget(window.get());
    keep->hide();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    f->input()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(f->input(), Qt::Key_End);
    QTest::keyClick(f->input(), Qt::Key_5);
    f->setParent(keep);
    ASSERT_FALSE(f->input()->hasFocus());
    static_cast<QVBoxLayout*>(window->layout())->insertWidget(0, f);
    f->show();
    f->input()->setFocus(Qt::OtherFocusReason);
    velmora::test::settleEvents();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("00"));
    EXPECT_EQ(f->input()->text(), QStringLiteral("1.25500"));
    EXPECT_EQ(f->input()->cursorPosition(), 7);
}

class AlertDialogTest : public testing::UiFixture {};

TEST_F(AlertDialogTest, TypedWordEnablesYesIgnoringCaseAndSurroundingSpaces) {
    int confirmed = 0;
    AlertDialog* dialog = customAlertDialogConfirmText(
        QStringLiteral("Delete"), window.get(), QStringLiteral("Type Delete to confirm"),
        QStringLiteral("Sure?"), [&] { ++confirmed; }, QStringLiteral("Deregister number"));
    QPointer<AlertDialog> alive = dialog;
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("confirmField"));
    auto* yes = dialog->findChild<QPushButton*>(QStringLiteral("yesButton"));
    EXPECT_EQ(dialog->panel()->width(), 440);
    QTest::keyClicks(field, QStringLiteral("Delet"));
    EXPECT_FALSE(yes->isEnabled());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(confirmed, 0);
    field->setText(QStringLiteral("  DELETE "));
    EXPECT_TRUE(yes->isEnabled());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(confirmed, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());

    EXPECT_TRUE(confirmTextMatches(QStringLiteral("delete\t"), QStringLiteral(" Delete")));
    EXPECT_FALSE(confirmTextMatches(QStringLiteral("De lete"), QStringLiteral("Delete")));
}

// Tab from a question's comment goes to the answer it was typed for, then to the other one, whichever
// of the area's layouts the answers take.
TEST_F(AlertDialogTest, TabFromTheCommentReachesYesBeforeNo) {
    const ConfirmWords layouts[] = {{}, {.yesFill = look::infoText, .noColour = look::black}};
    for (const ConfirmWords& words : layouts) {
        AlertDialog* dialog = openQuestion(window.get(),
                                           {.icon = icons::check,
                                            .title = QStringLiteral("Change state"),
                                            .words = words,
                                            .field = QuestionField{.lines = true}},
                                           {});
        ASSERT_TRUE(dialog);
        auto* comment = dialog->findChild<QPlainTextEdit*>(QStringLiteral("confirmField"));
        auto* yes = dialog->findChild<QPushButton*>(QStringLiteral("yesButton"));
        auto* no = dialog->findChild<QPushButton*>(QStringLiteral("noButton"));
        ASSERT_TRUE(comment && yes && no);
        comment->setFocus();
        QTest::keyClick(comment, Qt::Key_Tab);
        EXPECT_EQ(window->focusWidget(), yes);
        QTest::keyClick(yes, Qt::Key_Tab);
        EXPECT_EQ(window->focusWidget(), no);
        dialog->closeDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AlertDialogTest, AFocusedPartThatGoesAwayLeavesTheKeyboardInTheDialog) {
    // A removed line's button had the focus: the window was left with none, and the next Tab went to
    // the page behind the dialog.
    auto* behind = new QPushButton(QStringLiteral("Behind"), window.get());
    behind->show();
    QList<QWidget*> body;
    for (const char* text : {"One", "Two"})
        body << dialogTextButton(QLatin1String(text), look::accentBlue, QFont(), false);
    AlertDialog* dialog =
        customAlertDialog(body, window.get(), icons::check, QStringLiteral("Lines"), {.scrollable = true});
    QCoreApplication::processEvents();
    body.first()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), body.first());
    delete body.first();
    EXPECT_TRUE(QTest::qWaitFor([dialog] { return QApplication::focusWidget() == dialog; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget()));
    dialog->closeDialog();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A body that grows while the dialog is open (search results that arrive) takes the dialog with it: a
// scrolling dialog up to its maximum height, where its own scroll bar starts; a plain one as tall as it.
// The dialog keeps its top edge meanwhile, so that the search field above the results stays where it is
// typed in, as they grow and as they filter away; only a window too short for the grown dialog takes
// its top up, as far as its bottom needs.
TEST_F(AlertDialogTest, TheDialogGrowsWithItsBodyUpToItsMaximum) {
    struct Case {
        const char* name;
        AlertDialogOptions options;
    };
    const Case cases[] = {{"scrolling, at most 300", {.maxHeight = 300}}, {"plain", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* results = new QWidget;
        results->setFixedSize(200, 40);
        AlertDialog* dialog =
            customAlertDialog({results}, window.get(), icons::check, QStringLiteral("Search"), c.options);
        QCoreApplication::processEvents();
        QWidget* panel = dialog->panel();
        const int empty = panel->height();
        const int top = panel->y();
        EXPECT_EQ(top, (window->height() - empty) / 2); // shown centred
        results->setFixedHeight(240);
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel->height() == empty + 200; }))
            << panel->height() << " after " << empty;
        EXPECT_EQ(panel->y(), top) << "grown downward";
        if (QScrollArea* scroll = dialog->scrollArea()) {
            EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0); // all of it shows, nothing to scroll
            results->setFixedHeight(500);
            EXPECT_TRUE(QTest::qWaitFor([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
            EXPECT_EQ(panel->height(), empty - 40 + 300 - 2 * look::dialogPadding);
            EXPECT_EQ(panel->y(), top);
        }
        results->setFixedHeight(40); // filtered down to one row
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel->height() == empty; })) << panel->height();
        EXPECT_EQ(panel->y(), top) << "shrunk from its bottom";
        if (!dialog->scrollArea()) {
            // Grown past the window's bottom: up by as much, no more.
            const int bottom = window->height() - dialog->options().insetPadding.bottom();
            results->setFixedHeight(bottom - top - empty + 100);
            EXPECT_TRUE(QTest::qWaitFor([&] { return panel->geometry().bottom() + 1 == bottom; }))
                << panel->geometry().bottom();
            EXPECT_EQ(panel->y(), top - 60);
        }
        dialog->closeDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AlertDialogTest, NarrowWindowGetsADialogAsWideAsTheWindowLessTen) {
    resizeWindow(400);
    AlertDialog* dialog =
        customAlertDialogConfirmText(QStringLiteral("Delete"), window.get(), {}, {}, {}, {});
    EXPECT_EQ(dialog->panel()->width(), 380);
}

// A dialog keeps the width it is given while its title fits it, shrunk or not; a title that would be cut
// widens it, as far as the window allows. A question's text keeps its own width, centred in a wider
// sheet, and is measured there whole.
TEST_F(AlertDialogTest, ALongTitleWidensANarrowDialogAsFarAsTheWindowAllows) {
    const QString longTitle = QStringLiteral("THIS ACTION CANNOT BE UNDONE LATER, DELETE?");
    const QString longArabic = QStringLiteral("لا يمكن التراجع عن هذا الإجراء لاحقًا، هل تريد الحذف؟");
    const QString warning = QStringLiteral("Please write 'delete' word in the field below");
    const struct {
        QString title;
        int window;
        int width;
        bool widens;
    } cases[] = {
        {QStringLiteral("Delete"), 1000, 230, false},
        {QStringLiteral("Payment Methods Order"), 1000, 250, false}, // shrinks to fit
        {longTitle, 1000, 230, true},
        {longArabic, 1000, 230, true},
        {longTitle, 460, 230, true}, // to the window's room, shrunk there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString() + " at " + std::to_string(c.window));
        resizeWindow(c.window);
        window->setLayoutDirection(c.title == longArabic ? Qt::RightToLeft : Qt::LeftToRight);
        AlertDialog* dialog =
            openQuestion(window.get(),
                         {.icon = icons::check,
                          .title = c.title,
                          .text = warning,
                          .words = {.textWidth = c.width - 2 * look::dialogPadding},
                          .field = QuestionField{.matches = [](const QString&) { return true; }}},
                         {});
        ASSERT_TRUE(dialog);
        QCoreApplication::processEvents();
        auto* title = dialog->findChild<FitTextLabel*>(QStringLiteral("dialogTitle"));
        auto* text = dialog->findChild<QLabel*>(QStringLiteral("questionText"));
        ASSERT_TRUE(title && text);
        EXPECT_FALSE(title->isElided());
        const QRect panel = dialog->panel()->geometry();
        const int room = c.window - 2 * look::dialogInsetSide;
        if (!c.widens)
            EXPECT_EQ(panel.width(), c.width);
        else if (c.window < 500)
            EXPECT_EQ(panel.width(), room);
        else {
            EXPECT_GT(panel.width(), c.width);
            EXPECT_LT(panel.width(), room);
        }
        // The text: its own width, in the sheet's middle, all its lines shown.
        EXPECT_EQ(text->width(), c.width - 2 * look::dialogPadding);
        EXPECT_LE(std::abs(text->mapTo(dialog, text->rect().center()).x() - panel.center().x()), 1);
        EXPECT_GE(text->height(), text->heightForWidth(text->width()));
        dialog->closeDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AlertDialogTest, UndismissibleDialogIgnoresEscapeAndBarrierAndHasNoCross) {
    QPointer<AlertDialog> dialog = customAlertDialog({new QWidget}, window.get(), icons::check,
                                                     QStringLiteral("Wait"), {.canBeDismissed = false});
    EXPECT_EQ(dialog->closeCross(), nullptr);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTest::mouseClick(dialog, Qt::LeftButton, {}, {2, 2});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());

    // With an onXClicked the cross shows and calls it; the dialog stays until the caller closes it.
    int crossed = 0;
    QPointer<AlertDialog> second =
        customAlertDialog({new QWidget}, window.get(), icons::check, QStringLiteral("Wait"),
                          {.canBeDismissed = false, .onXClicked = [&] { ++crossed; }});
    ASSERT_NE(second->closeCross(), nullptr);
    QTest::mouseClick(second->closeCross(), Qt::LeftButton);
    EXPECT_EQ(crossed, 1);
    EXPECT_TRUE(second->isVisible());
    dialog->closeDialog();
    second->closeDialog();
}

TEST_F(AlertDialogTest, DismissibleDialogClosesOnEscapeBarrierAndCross) {
    int closes = 0;
    for (int way = 0; way < 3; ++way) {
        QPointer<AlertDialog> dialog =
            customAlertDialog({new QWidget}, window.get(), icons::check, QStringLiteral("Hi"));
        QObject::connect(dialog, &AlertDialog::closed, [&] { ++closes; });
        if (way == 0) QTest::keyClick(dialog, Qt::Key_Escape);
        if (way == 1) QTest::mouseClick(dialog, Qt::LeftButton, {}, {2, 2});
        if (way == 2) QTest::mouseClick(dialog->closeCross(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull()) << way;
    }
    EXPECT_EQ(closes, 3);
}

TEST_F(AlertDialogTest, YesClosesTheDialogBeforeOnYesRuns) {
    QPointer<AlertDialog> dialog;
    bool closedFirst = false;
    dialog = customAlertDialogYesNo(
        window.get(), icons::check, QStringLiteral("Sure?"),
        [&] { closedFirst = dialog && !dialog->isVisible(); }, QStringLiteral("Confirm"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("yesButton")), Qt::LeftButton);
    EXPECT_TRUE(closedFirst);
    EXPECT_EQ(customAlertDialogYesNo(nullptr, icons::check, {}, {}, {}), nullptr);

    AlertDialog* theming = themingAlertDialogYesNo(window.get(), QStringLiteral("Save?"), {});
    EXPECT_EQ(theming->findChild<FitTextLabel*>(QStringLiteral("dialogTitle"))->text(),
              QStringLiteral("Theming"));
    QTest::mouseClick(theming->findChild<QPushButton*>(QStringLiteral("noButton")), Qt::LeftButton);
}

TEST_F(AlertDialogTest, ConfirmAnswersYesOnlyForYes) {
    // 0: "Yes", 1: "No", 2: Escape, 3: the window goes while the question is open.
    for (int way : {0, 1, 2, 3}) {
        auto host = std::make_unique<QWidget>(window.get());
        QCoro::Task<bool> answer =
            confirm(host.get(), icons::check, QStringLiteral("Sure?"), QStringLiteral("Confirm"));
        auto* dialog = window->findChild<AlertDialog*>();
        ASSERT_TRUE(dialog) << way;
        if (way == 0)
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("yesButton")), Qt::LeftButton);
        if (way == 1)
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("noButton")), Qt::LeftButton);
        if (way == 2) QTest::keyClick(dialog, Qt::Key_Escape);
        if (way == 3) delete dialog;
        EXPECT_EQ(QCoro::waitFor(std::move(answer)), way == 0) << way;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(QCoro::waitFor(confirm(nullptr, icons::check, {}, {})));
}

// A question that must be answered stays through Escape and a click outside; its answers still close it.
TEST_F(AlertDialogTest, AQuestionThatMustBeAnsweredClosesOnlyOnItsAnswers) {
    for (const char* answerWith : {"yesButton", "noButton"}) {
        QCoro::Task<QuestionAnswer> answer = ask(window.get(), {.icon = icons::check,
                                                                .title = QStringLiteral("Leave"),
                                                                .text = QStringLiteral("Sure?"),
                                                                .dismissible = false});
        QPointer<AlertDialog> dialog = window->findChild<AlertDialog*>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->closeCross(), nullptr);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTest::mouseClick(dialog, Qt::LeftButton, {}, {2, 2});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(dialog.isNull()) << answerWith;
        EXPECT_TRUE(dialog->isVisible());
        QTest::mouseClick(dialog->findChild<QPushButton*>(QLatin1String(answerWith)), Qt::LeftButton);
        EXPECT_EQ(QCoro::waitFor(std::move(answer)).yes, QLatin1String(answerWith) == "yesButton");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull());
    }
}

TEST_F(AlertDialogTest, EnterAnswersWithTheFocusedButtonElseWithYes) {
    // Tab to a button and Enter answers with it; the question opens with "Yes" focused, its ring showing
    // that Enter answers "Yes"; Space on a focused "No" answers "No" as before.
    struct Case {
        const char* tabTo; // the button Tab goes to first, or none
        Qt::Key key;
        bool yes;
    };
    for (const Case& c : {Case{"noButton", Qt::Key_Return, false}, Case{"yesButton", Qt::Key_Enter, true},
                          Case{nullptr, Qt::Key_Return, true}, Case{"noButton", Qt::Key_Space, false}}) {
        auto host = std::make_unique<QWidget>(window.get());
        QCoro::Task<bool> answer =
            confirm(host.get(), icons::check, QStringLiteral("Sure?"), QStringLiteral("Confirm"));
        auto* dialog = window->findChild<AlertDialog*>();
        ASSERT_TRUE(dialog);
        const auto focused = [dialog] { return dialog->focusWidget() ? dialog->focusWidget() : dialog; };
        EXPECT_EQ(focused()->objectName(), QLatin1String("yesButton"));
        QWidget* target = dialog;
        if (c.tabTo) {
            for (int i = 0; i < 6 && focused()->objectName() != QLatin1String(c.tabTo); ++i)
                QTest::keyClick(focused(), Qt::Key_Tab);
            target = focused();
            ASSERT_EQ(target->objectName(), QLatin1String(c.tabTo));
        }
        QTest::keyClick(target, c.key);
        EXPECT_EQ(QCoro::waitFor(std::move(answer)), c.yes) << (c.tabTo ? c.tabTo : "none") << ' ' << c.key;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AlertDialogTest, AFocusedTextButtonShowsItsRingWithoutChangingSize) {
    AlertDialog* dialog = customAlertDialogYesNo(window.get(), icons::check, QStringLiteral("Sure?"), {},
                                                 QStringLiteral("Confirm"));
    auto* no = dialog->findChild<QPushButton*>(QStringLiteral("noButton"));
    ASSERT_TRUE(no);
    QCoreApplication::processEvents();
    const QSize before = no->size();
    const QImage plain = no->grab().toImage();
    no->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(no->size(), before);
    const QImage ringed = no->grab().toImage();
    EXPECT_EQ(QColor(ringed.pixel(1, ringed.height() / 2)), look::dialogTextButtonFocusRing);
    EXPECT_NE(plain.pixel(1, plain.height() / 2), ringed.pixel(1, ringed.height() / 2));
    dialog->closeDialog();
}

TEST_F(AlertDialogTest, EveryTabStopOfADialogShowsThatItHasTheFocus) {
    // Enter acts on whatever Tab reached, so each stop must look focused: the cross, "Yes" and "No" of a
    // question; the cross and the buttons of a dialog whose body scrolls, the scroll area being no stop.
    const struct Case {
        const char* name;
        std::function<AlertDialog*()> open;
    } cases[] = {
        {"question",
         [this] {
             return customAlertDialogYesNo(window.get(), icons::check, QStringLiteral("Sure?"), {},
                                           QStringLiteral("Confirm"));
         }},
        {"scrolling body",
         [this] {
             QList<QWidget*> body;
             for (const char* text : {"One", "Two"})
                 body << dialogTextButton(QLatin1String(text), look::accentBlue, QFont(), false);
             return customAlertDialog(body, window.get(), icons::check, QStringLiteral("Scrolls"),
                                      {.scrollable = true});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlertDialog* dialog = c.open();
        QCoreApplication::processEvents();
        QSet<QWidget*> seen;
        for (int i = 0; i < 6; ++i) {
            QWidget* before = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            QTest::keyClick(before, Qt::Key_Tab);
            QWidget* stop = dialog->focusWidget();
            ASSERT_TRUE(stop);
            if (seen.contains(stop)) break;
            seen.insert(stop);
            const QImage focused = stop->grab().toImage();
            dialog->setFocus();
            QCoreApplication::processEvents();
            EXPECT_NE(stop->grab().toImage(), focused)
                << stop->metaObject()->className() << ' ' << stop->objectName().toStdString();
            stop->setFocus(Qt::TabFocusReason);
        }
        EXPECT_TRUE(seen.contains(dialog->closeCross()));
        EXPECT_FALSE(seen.contains(dialog->scrollArea()));
        EXPECT_GE(seen.size(), 3);
        dialog->closeDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace velmora
