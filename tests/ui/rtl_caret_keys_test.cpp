#include "ui/rtl_aware_shortcut_manager.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace velmora {
namespace {

const QString kMixed = QStringLiteral("abc مرحبا xyz");

QKeyEvent press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return QKeyEvent(QEvent::KeyPress, key, modifiers);
}

qreal caretX(QLineEdit& edit) {
    return caretInputFor(&edit)->caretRect(edit.cursorPosition(), CaretAffinity::Downstream).left();
}

// Every distinct place a caret can be drawn on the line, left to right.
std::vector<qreal> caretPlaces(QLineEdit& edit) {
    const auto input = caretInputFor(&edit);
    std::vector<qreal> xs;
    for (int i = 0; i <= edit.text().size(); ++i)
        xs.push_back(input->caretRect(i, CaretAffinity::Downstream).left());
    std::sort(xs.begin(), xs.end());
    std::vector<qreal> distinct;
    for (qreal x : xs)
        if (distinct.empty() || x - distinct.back() > 2) distinct.push_back(x);
    return distinct;
}

class RtlCaretKeys : public ::testing::Test {
protected:
    RtlAwareShortcutManager manager;
    QLineEdit edit;
    void SetUp() override {
        edit.resize(400, 30);
        edit.show();
    }
    bool key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        const QKeyEvent event = press(k, m);
        return manager.handleKeypress(&edit, event);
    }
};

TEST_F(RtlCaretKeys, RightWalksEveryVisualPlaceInOrderAcrossBothScripts) {
    edit.setText(kMixed);
    const std::vector<qreal> places = caretPlaces(edit);
    // Start at the visual left end.
    for (int i = 0; i <= kMixed.size(); ++i) {
        edit.setCursorPosition(i);
        if (std::abs(caretX(edit) - places.front()) <= 2) break;
    }
    for (size_t step = 1; step < places.size(); ++step) {
        ASSERT_TRUE(key(Qt::Key_Right));
        EXPECT_NEAR(caretX(edit), places[step], 2) << "step " << step;
        EXPECT_FALSE(edit.hasSelectedText());
    }
    // At the right end ("xyz" closes the line) no place is left: the standard one-character move runs
    // and stays at the end of the text.
    EXPECT_EQ(edit.cursorPosition(), kMixed.size());
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_EQ(edit.cursorPosition(), kMixed.size());
}

TEST_F(RtlCaretKeys, LeftWalksBackAndShiftGrowsTheSelectionFromAFixedBase) {
    edit.setText(kMixed);
    const std::vector<qreal> places = caretPlaces(edit);
    edit.setCursorPosition(kMixed.size()); // after "xyz": the right end in a left-to-right field
    ASSERT_NEAR(caretX(edit), places.back(), 2);
    for (size_t step = places.size() - 1; step-- > 0;) {
        ASSERT_TRUE(key(Qt::Key_Left));
        EXPECT_NEAR(caretX(edit), places[step], 2);
    }

    edit.setCursorPosition(0);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(key(Qt::Key_Right, Qt::ShiftModifier));
    EXPECT_TRUE(edit.hasSelectedText());
    EXPECT_EQ(edit.selectionStart() == 0 || edit.selectionEnd() == 0, true); // the base stays at 0
    EXPECT_NEAR(caretX(edit), places[6], 2);
}

TEST_F(RtlCaretKeys, ASelectionCollapsesAtItsVisualEnd) {
    edit.setText(kMixed);
    edit.setSelection(0, 3); // "abc"
    ASSERT_TRUE(key(Qt::Key_Left));
    EXPECT_FALSE(edit.hasSelectedText());
    EXPECT_EQ(edit.cursorPosition(), 0);
    edit.setSelection(0, 3);
    ASSERT_TRUE(key(Qt::Key_Right));
    EXPECT_EQ(edit.cursorPosition(), 3);
}

TEST_F(RtlCaretKeys, ControlMovesByWordInReadingOrder) {
    edit.setLayoutDirection(Qt::RightToLeft);
    edit.setText(QStringLiteral("مرحبا بكم اليوم"));
    edit.setCursorPosition(0);
    ASSERT_TRUE(key(Qt::Key_Left, Qt::ControlModifier)); // forward in a right-to-left field
    EXPECT_GT(edit.cursorPosition(), 0);
    const int afterWord = edit.cursorPosition();
    ASSERT_TRUE(key(Qt::Key_Right, Qt::ControlModifier));
    EXPECT_LT(edit.cursorPosition(), afterWord);
}

TEST_F(RtlCaretKeys, StandardBehaviourWhereTheLineNeedsNone) {
    edit.setText(QStringLiteral("plain latin text 123"));
    edit.setCursorPosition(3);
    EXPECT_FALSE(key(Qt::Key_Right));
    EXPECT_FALSE(key(Qt::Key_Left));
    edit.setText(kMixed);
    EXPECT_FALSE(key(Qt::Key_Up));
    EXPECT_FALSE(key(Qt::Key_Home));
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    EXPECT_FALSE(manager.handleKeypress(&edit, release));
    edit.setEchoMode(QLineEdit::Password);
    EXPECT_FALSE(key(Qt::Key_Right));
    edit.setEchoMode(QLineEdit::Normal);
    edit.hide();
    EXPECT_FALSE(key(Qt::Key_Right));
    edit.show();
    // Arabic-Indic digits among Latin text make the line right-to-left enough to be handled.
    edit.setText(QStringLiteral("order ١٢٣ ok"));
    edit.setCursorPosition(0);
    EXPECT_TRUE(key(Qt::Key_Right));
}

TEST(RtlCaretDecision, ArabicIndicDigitsCountAsLettersBetweenPlacesAtOneSpot) {
    EXPECT_TRUE(isCaretLetter(QChar(0x0661)));
    EXPECT_FALSE(isCaretLetter(QChar(u'1')));
    EXPECT_FALSE(isCaretLetter(QChar(u' ')));
    EXPECT_TRUE(isRtlChar(QChar(0x0661)));
    EXPECT_FALSE(isRtlChar(QChar(u'a')));

    // Offsets 1 and 2 are drawn at the same place: a Western digit follows offset 1, an Arabic-Indic
    // digit offset 2; the stop attached to a letter wins although offset 1 is nearer.
    struct Fake : CaretInput {
        QString text() const override { return QStringLiteral(" 1١"); }
        int selectionBase() const override { return 0; }
        int selectionExtent() const override { return 0; }
        CaretAffinity affinity() const override { return CaretAffinity::Downstream; }
        Qt::LayoutDirection direction() const override { return Qt::LeftToRight; }
        std::pair<int, int> visualLine(int, CaretAffinity) const override { return {0, 3}; }
        QRectF caretRect(int offset, CaretAffinity) const override {
            const qreal xs[] = {0, 10, 10, 20};
            return QRectF(xs[std::clamp(offset, 0, 3)], 0, 1, 10);
        }
    } fake;
    const CaretAction action = decideCaretMove(fake, true, false, false);
    ASSERT_EQ(action.kind, CaretAction::Kind::Select);
    EXPECT_EQ(action.extent, 2);
    EXPECT_EQ(action.affinity, CaretAffinity::Downstream);
}

TEST(RtlCaretFilter, WorksApplicationWideOnTheFocusedInput) {
    RtlAwareShortcutManager* manager = RtlAwareShortcutManager::install();
    QPlainTextEdit edit;
    edit.setPlainText(QStringLiteral("first line\nabc مرحبا"));
    edit.resize(400, 200);
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(11 + 3); // after "abc" on the second line
    edit.setTextCursor(cursor);
    // "abc " then the Arabic word drawn right to left: from after "abc" each press goes one place to the
    // right, through the word from its visual left end (where its start and its end are drawn alike) to
    // its right end.
    QList<int> visited;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(&edit, Qt::Key_Right);
        visited.append(edit.textCursor().position() - 11);
    }
    EXPECT_EQ(visited, (QList<int>{4, 8, 7, 6, 5}));
    delete manager;
}

} // namespace
} // namespace velmora
