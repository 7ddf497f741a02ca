#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/circular_button.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/look.h"
#include "ui/page_access.h"
#include "ui/title_widget.h"
#include "ui_fixture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>
#include <functional>

namespace velmora {
namespace {

using testing::pixelAt;

class ButtonsTest : public testing::UiFixture {
protected:
    void TearDown() override {
        PageAccess::setReadOnlyProvider({});
        UiFixture::TearDown();
    }
    // A page column in the window, as a page puts its bottom bar.
    QVBoxLayout* page() {
        if (auto* column = qobject_cast<QVBoxLayout*>(window->layout())) return column;
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        return layout;
    }
};

TEST_F(ButtonsTest, SubmitButtonIsFullWidthAndSquarerInNarrowWindows) {
    auto* button = new SubmitButton(
        QStringLiteral("Save"), [] {}, true);
    page()->addWidget(button, 0, Qt::AlignBottom);
    resizeWindow(650);
    EXPECT_TRUE(button->portrait());
    EXPECT_EQ(button->buttonRect().width(), 650);
    EXPECT_EQ(button->buttonRect().height(), 50);
    EXPECT_EQ(button->height() - button->buttonRect().bottom() - 1, 15);
    EXPECT_EQ(button->cornerRadius(), 6);
    EXPECT_EQ(fontSize(button->label()->baseFont()), 20);
    EXPECT_EQ(button->label()->baseFont().family(), QStringLiteral("Rubik"));
    EXPECT_EQ(pixelAt(button, {4, button->buttonRect().center().y()}), QColor(0xFFFF5252).rgba());

    resizeWindow(800);
    EXPECT_FALSE(button->portrait());
    EXPECT_EQ(button->cornerRadius(), 20);
    EXPECT_LT(button->width(), 300);
    EXPECT_EQ(button->height() - button->buttonRect().height(), 0);
}

TEST_F(ButtonsTest, ViewOnlyPageDisablesSubmitButtonWithThePermissionTooltip) {
    int presses = 0;
    auto* button = new SubmitButton(
        QStringLiteral("Save"), [&] { ++presses; }, true);
    page()->addWidget(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->buttonRect().center());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->buttonRect().center());
    EXPECT_EQ(presses, 2); // no guard against repeated presses

    PageAccess::setReadOnlyProvider([] { return true; });
    button->refresh();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->toolTip(),
              QStringLiteral("You do not have permission for this. Ask your store owner for access"));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->buttonRect().center());
    EXPECT_EQ(presses, 2);

    auto* disabled = new SubmitButton(
        QStringLiteral("Save"), [&] { ++presses; }, false);
    page()->addWidget(disabled);
    PageAccess::setReadOnlyProvider({});
    disabled->refresh();
    EXPECT_FALSE(disabled->isEnabled());
    EXPECT_TRUE(disabled->toolTip().isEmpty());
}

TEST_F(ButtonsTest, LongSubmitLabelStaysOnOneLineDownToSizeTen) {
    auto* button = new SubmitButton(
        QString(200, QLatin1Char('W')), [] {}, true);
    page()->addWidget(button);
    resizeWindow(650);
    EXPECT_EQ(fontSize(button->label()->fittedFont()), 10);
    EXPECT_EQ(button->label()->maxLines(), 1);
}

TEST_F(ButtonsTest, ActionButtonObeysTheReadOnlyRuleOnlyWhenItRequiresEdit) {
    PageAccess::setReadOnlyProvider([] { return true; });
    int runs = 0;
    auto* plain = new ActionButton(
        Qt::blue, icons::check, [&] { ++runs; }, {.title = QStringLiteral("View")}, window.get());
    auto* edit = new ActionButton(
        Qt::blue, icons::check, [&] { ++runs; }, {.requiresEdit = true}, window.get());
    auto* off = new ActionButton(
        Qt::blue, icons::check, [&] { ++runs; }, {.isEnabled = false}, window.get());
    EXPECT_TRUE(plain->isActive());
    EXPECT_EQ(plain->toolTip(), QStringLiteral("View"));
    QTest::mouseClick(plain, Qt::LeftButton);
    EXPECT_EQ(runs, 1);

    EXPECT_FALSE(edit->isActive());
    EXPECT_EQ(edit->shownIconColor(), QColor(0xFFBDBDBD));
    EXPECT_EQ(edit->toolTip(), S::current().PERMISSION_denied());
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(runs, 1);

    EXPECT_FALSE(off->isActive());
    EXPECT_TRUE(off->toolTip().isEmpty());
    EXPECT_EQ(plain->size(), QSize(45, 45));
}

// A round icon button reached by Tab wears a ring in its icon's colour, so that the Space about to press it
// is seen; one that a click gave the focus to, or that has none, wears none, also once a dialog it opened
// has closed.
TEST_F(ButtonsTest, AnActionButtonReachedByTheKeyboardWearsARing) {
    auto* field = new QLineEdit(window.get());
    QPointer<AlertDialog> question;
    auto* button = new ActionButton(
        Qt::blue, icons::xmark,
        [&] {
            question = customAlertDialogYesNo(window.get(), icons::xmark, QStringLiteral("Delete?"), {}, {});
        },
        window.get());
    button->move(100, 100);
    field->show();
    button->show();
    window->activateWindow();
    ASSERT_TRUE(test::waitUntilHolds([&] { return QApplication::activeWindow() == window.get(); }));
    const auto ringShown = [&] {
        const QColor top(pixelAt(button, QPoint(button->width() / 2, 1)));
        return top.blue() > 200 && top.red() < 100 && top.green() < 100;
    };
    const auto focusField = [&] {
        field->setFocus(Qt::MouseFocusReason);
        return test::waitUntilHolds([&] { return field->hasFocus(); });
    };
    // The question the button asks, closed: the keyboard is back on the button.
    const auto questionClosed = [&] {
        if (!test::waitUntilHolds(
                [&] { return question && question->isAncestorOf(QApplication::focusWidget()); }))
            return false;
        question->closeDialog();
        return test::waitUntilHolds([&] { return !question && button->hasFocus(); });
    };
    EXPECT_FALSE(ringShown());
    ASSERT_TRUE(focusField());
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(test::waitUntilHolds([&] { return button->hasFocus(); }));
    EXPECT_TRUE(ringShown());
    QTest::keyClick(button, Qt::Key_Space);
    ASSERT_TRUE(questionClosed());
    EXPECT_TRUE(ringShown());
    ASSERT_TRUE(focusField());
    EXPECT_FALSE(ringShown());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(questionClosed());
    EXPECT_FALSE(ringShown()); // clicked, and given back the keyboard after its question: no ring
}

// A dialog's text button reached by Tab wears only its own ring: inside the ring it looks as it does
// without the keyboard, with no box of the style's behind its label that reads as selected text.
TEST_F(ButtonsTest, ADialogButtonReachedByTheKeyboardHasNoBoxBehindItsLabel) {
    auto* field = new QLineEdit(window.get());
    QPushButton* button = dialogTextButton(QStringLiteral("Delete"), look::dialogTextButtonFocusRing,
                                           look::interfaceFont(), false, window.get());
    button->move(100, 100);
    field->show();
    button->show();
    window->activateWindow();
    ASSERT_TRUE(test::waitUntilHolds([&] { return QApplication::activeWindow() == window.get(); }));
    field->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(test::waitUntilHolds([&] { return field->hasFocus(); }));
    const int inset = int(std::ceil(look::dialogTextButtonFocusWidth)) + 1;
    const QImage plain = button->grab().toImage().copy(button->rect().adjusted(inset, inset, -inset, -inset));
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(test::waitUntilHolds([&] { return button->hasFocus(); }));
    const QImage focused = button->grab().toImage();
    EXPECT_NE(focused.pixel(button->width() / 2, 0), plain.pixel(0, 0)); // its ring is drawn
    EXPECT_EQ(focused.copy(button->rect().adjusted(inset, inset, -inset, -inset)), plain);
}

// The page's back arrow and the kit's other icon buttons (a title row's add, a raised round one) wear a ring
// too once Tab reaches them, and none when a click gave them the keyboard.
TEST_F(ButtonsTest, ThePagesBackArrowAndTheOtherIconButtonsReachedByTheKeyboardWearARing) {
    const struct {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
    } cases[] = {
        {"back arrow",
         [](QWidget* parent) {
             auto* frame =
                 new TitleWidget(new QLabel(QStringLiteral("body")), true, QStringLiteral("Add"), {}, parent);
             frame->resize(400, 200);
             return frame->backArrow();
         }},
        {"title row's add",
         [](QWidget* parent) {
             return new StyledIconButton(AppTheme::dashAddEditButton(), icons::check, 20, {}, parent);
         }},
        {"raised round",
         [](QWidget* parent) {
             return new CircularButton(Qt::blue, Qt::darkBlue, icons::check, 20, {}, parent);
         }},
    };
    window->activateWindow();
    ASSERT_TRUE(test::waitUntilHolds([&] { return QApplication::activeWindow() == window.get(); }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* holder = new QWidget(window.get());
        auto* field = new QLineEdit(holder);
        auto* place = new QWidget(holder);
        place->move(0, 40);
        QWidget* button = c.make(place);
        holder->resize(400, 300);
        place->resize(400, 250);
        holder->show();
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(test::waitUntilHolds([&] { return field->hasFocus(); }));
        const QImage idle = button->grab().toImage();

        QTest::keyClick(field, Qt::Key_Tab);
        ASSERT_TRUE(test::waitUntilHolds([&] { return button->hasFocus(); }));
        EXPECT_NE(button->grab().toImage(), idle);

        field->setFocus(Qt::MouseFocusReason);
        button->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(button->hasFocus());
        EXPECT_EQ(button->grab().toImage(), idle);
        delete holder;
    }
}

// A look draws on push and tool buttons alike: a checked choice's fill (kept under the mouse), a chosen
// swatch's wider outline, a tab's line under its label and none above or beside it.
TEST_F(ButtonsTest, ALookDrawsItsCheckedFillOnAPushButtonAndItsLineUnderATabOnAToolButton) {
    ButtonLook choice{
        .fill = Qt::white, .border = Qt::gray, .hoverFill = Qt::yellow, .checkedFill = Qt::blue};
    QPushButton* push = lookButton(QString(), choice, window.get());
    push->setCheckable(true);
    push->setGeometry(0, 0, 60, 30);
    auto* tool = new QToolButton(window.get());
    applyButtonLook(tool, filledButtonLook(Qt::red));
    tool->setGeometry(70, 0, 30, 30);
    auto* tab = new QToolButton(window.get());
    applyButtonLook(tab, ButtonLook{.border = Qt::green, .borderWidth = 3, .borderBelowOnly = true});
    tab->setGeometry(110, 0, 40, 30);
    auto* swatch = new QToolButton(window.get());
    swatch->setCheckable(true);
    applyButtonLook(swatch, {.fill = Qt::red,
                             .border = Qt::gray,
                             .borderWidth = 2,
                             .checkedBorder = Qt::blue,
                             .checkedBorderWidth = 3});
    swatch->setGeometry(160, 0, 30, 30);
    auto* chip = new QToolButton(window.get());
    chip->setCheckable(true);
    applyButtonLook(chip, choice);
    chip->setGeometry(200, 0, 30, 30);
    for (QWidget* button : std::initializer_list<QWidget*>{push, tool, tab, swatch, chip})
        button->show();

    EXPECT_EQ(pixelAt(push, {30, 15}), QColor(Qt::white).rgba());
    push->setChecked(true);
    EXPECT_EQ(pixelAt(push, {30, 15}), QColor(Qt::blue).rgba());
    chip->setAttribute(Qt::WA_UnderMouse);
    EXPECT_EQ(pixelAt(chip, {15, 15}), QColor(Qt::yellow).rgba());
    chip->setChecked(true);
    EXPECT_EQ(pixelAt(chip, {15, 15}), QColor(Qt::blue).rgba());
    EXPECT_EQ(pixelAt(swatch, {1, 15}), QColor(Qt::gray).rgba());
    EXPECT_EQ(pixelAt(swatch, {2, 15}), QColor(Qt::red).rgba());
    swatch->setChecked(true);
    EXPECT_EQ(pixelAt(swatch, {2, 15}), QColor(Qt::blue).rgba());
    EXPECT_EQ(pixelAt(swatch, {3, 15}), QColor(Qt::red).rgba());
    EXPECT_EQ(pixelAt(push, {0, 15}), QColor(Qt::gray).rgba());
    EXPECT_EQ(pixelAt(tool, {15, 15}), QColor(Qt::red).rgba());
    EXPECT_EQ(pixelAt(tab, {20, 28}), QColor(Qt::green).rgba());
    EXPECT_NE(pixelAt(tab, {20, 0}), QColor(Qt::green).rgba());
    EXPECT_NE(pixelAt(tab, {0, 15}), QColor(Qt::green).rgba());
}

// A button's label reads as the button shows it: "&&" one "&", a shortcut's "&" not at all. An icon button
// laid out right to left, which draws its label itself, keeps it whole at its size hint and ends it with
// "…" only when it is narrower.
TEST_F(ButtonsTest, AButtonShowsItsLabelWholeAtItsSizeHintAndCutsItOnlyWhenNarrower) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"Who && where", "Who & where"}, {"&Save", "Save"}, {"A &&&B", "A &B"}, {"End&", "End"}};
    for (const Case& c : cases)
        EXPECT_EQ(shownButtonText(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;

    ButtonLook look = filledButtonLook(Qt::blue);
    look.paddingX = 16;
    look.icon = icons::xmark;
    look.iconSize = 12;
    QPushButton* button = lookButton(QStringLiteral("Next: Budget && publish"), look, window.get());
    button->setLayoutDirection(Qt::RightToLeft);
    button->resize(button->sizeHint());
    button->show();
    EXPECT_EQ(shownButtonLabel(button), QStringLiteral("Next: Budget & publish"));
    button->resize(button->sizeHint().width() / 2, button->height());
    const QString cut = shownButtonLabel(button);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("Next")) && cut.endsWith(QChar(0x2026))) << cut.toStdString();
}

class TitleWidgetTest : public testing::UiFixture {
protected:
    TitleWidget* frame(TitleWidget::Options options, bool back = false) {
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* title = new TitleWidget(new QLabel(QStringLiteral("body")), back, QStringLiteral("Orders"),
                                      std::move(options));
        layout->addWidget(title);
        QCoreApplication::processEvents();
        return title;
    }
};

TEST_F(TitleWidgetTest, TitleSizeFollowsTheWindowNotTheOptionAboveNarrow) {
    TitleWidget* title = frame({.titleFontSize = 14});
    resizeWindow(650);
    EXPECT_EQ(fontSize(title->titleLabel()->baseFont()), 14);
    resizeWindow(800);
    EXPECT_EQ(fontSize(title->titleLabel()->baseFont()), 24);
    EXPECT_EQ(title->titleLabel()->baseFont().weight(), QFont::Medium);
    EXPECT_EQ(title->layout()->contentsMargins(), QMargins(10, 15, 10, 15));
    resizeWindow(1000);
    EXPECT_EQ(title->layout()->contentsMargins(), QMargins(15, 15, 15, 15));
    resizeWindow(650);
    EXPECT_EQ(title->layout()->contentsMargins(), QMargins(10, 10, 10, 0));
}

// A page whose body reaches the frame's edges may keep its title off them: the title stands the page's
// side margin and the gap from the edge, right to left too, while the body keeps the whole width.
TEST_F(TitleWidgetTest, APaddedHeaderKeepsTheTitleOffTheEdgeOfAFrameWithoutPadding) {
    window->setLayoutDirection(Qt::RightToLeft);
    struct Case {
        int window;
        int fromEdge; // the page's side margin and the gap before the title
    };
    const Case cases[] = {{460, 10 + 3}, {800, 10 + 10}, {1000, 15 + 10}};
    TitleWidget* title = frame({.noPadding = true, .paddedHeader = true});
    for (const Case& c : cases) {
        resizeWindow(c.window);
        QCoreApplication::processEvents();
        const QRect shown(title->titleLabel()->mapTo(title, QPoint()), title->titleLabel()->size());
        EXPECT_EQ(title->width() - 1 - shown.right(), c.fromEdge) << c.window;
        EXPECT_EQ(title->findChild<QLabel*>()->width(), title->width()) << c.window;
    }
}

TEST_F(TitleWidgetTest, SubmitButtonInTheBottomBarFillsANarrowWindow) {
    auto* submit = new SubmitButton(
        QStringLiteral("Save"), [] {}, true);
    TitleWidget* title = frame({.botChild = submit});
    resizeWindow(650);
    QCoreApplication::processEvents();
    EXPECT_EQ(submit->width(), title->bottomBar()->width());
    resizeWindow(800);
    QCoreApplication::processEvents();
    EXPECT_LT(submit->width(), 200);
    EXPECT_EQ(submit->geometry().right(), title->bottomBar()->width() - 1); // aligned to the end
}

TEST_F(TitleWidgetTest, LoadingHidesTopChildAndBottomBarAndShowsTheIndicator) {
    auto* top = new QLabel(QStringLiteral("top"));
    auto* bottom = new QLabel(QStringLiteral("bottom"));
    TitleWidget* title = frame({.botChild = bottom, .loadingBoolToCheck = true, .topChild = top});
    EXPECT_TRUE(title->loadingIndicator()->isVisible());
    EXPECT_FALSE(top->isVisible());
    EXPECT_FALSE(title->bottomBar()->isVisible());
    title->setLoading(false);
    EXPECT_FALSE(title->loadingIndicator()->isVisible());
    EXPECT_TRUE(top->isVisible());
    EXPECT_TRUE(title->bottomBar()->isVisible());

    // Without a bottom component there is no bottom bar (and so no divider).
    EXPECT_EQ(TitleWidget(new QLabel, false, QStringLiteral("Orders")).bottomBar(), nullptr);
}

TEST_F(TitleWidgetTest, HideNavShowsTheBodyEvenWhileLoading) {
    TitleWidget* title = frame({.hideNav = true, .loadingBoolToCheck = true});
    EXPECT_EQ(title->loadingIndicator(), nullptr);
    EXPECT_EQ(title->titleLabel(), nullptr);
    EXPECT_TRUE(title->findChild<QLabel*>()->isVisible());
}

// A top child that cannot grow (a refresh button, a logo) leaves the back arrow and the title at the start,
// in either direction, instead of the whole header standing in the middle.
TEST_F(TitleWidgetTest, AFixedTopChildKeepsTheArrowAndTitleAtTheStart) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        window->setLayoutDirection(direction);
        auto* refresh = new QToolButton;
        refresh->setFixedSize(35, 35);
        TitleWidget* title = frame({.topChild = refresh}, true);
        resizeWindow(1000);
        QCoreApplication::processEvents();
        const QRect arrow(title->backArrow()->mapTo(title, QPoint()), title->backArrow()->size());
        const int edge = title->layout()->contentsMargins().left() + 5;
        if (direction == Qt::LeftToRight)
            EXPECT_LE(arrow.left(), edge);
        else
            EXPECT_GE(arrow.right(), title->width() - edge);
        const QRect shown(title->titleLabel()->mapTo(title, QPoint()), title->titleLabel()->size());
        EXPECT_LT(std::abs((direction == Qt::LeftToRight ? shown.left() - arrow.right()
                                                         : arrow.left() - shown.right())),
                  60);
        delete title;
        delete window->layout();
    }
}

// What a page puts beside its title (an id, an add button, a line of text that grows) stands the page gap
// away from it, in either direction and at every width, not against its last letter.
TEST_F(TitleWidgetTest, TheTopChildStandsTheGapAwayFromTheTitle) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        for (const bool grows : {false, true}) {
            window->setLayoutDirection(direction);
            auto* top = new QWidget;
            auto* row = new QHBoxLayout(top);
            row->setContentsMargins(0, 0, 0, 0);
            auto* first = new QLabel(QStringLiteral("ID: 402"));
            row->addWidget(first, grows ? 1 : 0);
            if (!grows) row->addStretch(1);
            TitleWidget* title = frame({.topChild = top}, true);
            for (const int width : {460, 1400}) {
                resizeWindow(width);
                QCoreApplication::processEvents();
                const QRect shown(title->titleLabel()->mapTo(title, QPoint()), title->titleLabel()->size());
                const QRect beside(first->mapTo(title, QPoint()), first->size());
                const int gap = direction == Qt::LeftToRight ? beside.left() - shown.right() - 1
                                                             : shown.left() - beside.right() - 1;
                EXPECT_EQ(gap, look::pageGapAfterTitle) << direction << ' ' << grows << ' ' << width;
            }
            delete title;
            delete window->layout();
        }
    }
}

TEST_F(TitleWidgetTest, BackArrowClosesWithTheBackButtonResult) {
    TitleWidget* title = frame({}, true);
    QList<bool> results;
    QObject::connect(title, &TitleWidget::backRequested, [&](bool result) { results.append(result); });
    QTest::mouseClick(title->backArrow(), Qt::LeftButton);
    title->setBackButtonResult(true);
    QTest::mouseClick(title->backArrow(), Qt::LeftButton);
    EXPECT_EQ(results, (QList<bool>{false, true}));
}

} // namespace
} // namespace velmora
