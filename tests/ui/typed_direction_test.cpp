#include "core/session_facts.h"
#include "ui/date_picker.h"
#include "ui/typed_direction.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <utility>

#include <gtest/gtest.h>

namespace velmora {
namespace {

class TypedDirection : public ::testing::Test {
protected:
    void SetUp() override {
        followTypedDirection();
        page.setLayoutDirection(Qt::RightToLeft);
        page.resize(400, 300);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
    QWidget page;
};

// Types the text as a keyboard does, one key press per letter (the test's key clicks know only ASCII).
void type(QWidget* input, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(input, &press);
    }
}

Qt::LayoutDirection documentDirection(const QTextDocument* document) {
    return document->defaultTextOption().textDirection();
}

Qt::Alignment documentSide(const QTextDocument* document) {
    return document->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask;
}

TEST_F(TypedDirection, MultiLineInputsRunAsTheirFirstLetterAndStartOnThePagesSide) {
    auto* composer = new QPlainTextEdit(&page);
    auto* comment = new QTextEdit(&page);
    composer->show();
    comment->show();
    const struct {
        const char* typed;
        Qt::LayoutDirection direction;
    } cases[] = {
        {"مرحبا", Qt::RightToLeft},
        {"Thank you.", Qt::LeftToRight},
        {"123 مرحبا", Qt::RightToLeft},
        {"", Qt::RightToLeft}, // the page's
    };
    for (const auto& c : cases) {
        composer->clear();
        comment->clear();
        type(composer, QString::fromUtf8(c.typed));
        type(comment, QString::fromUtf8(c.typed));
        for (const QTextDocument* document : {composer->document(), comment->document()}) {
            EXPECT_EQ(documentDirection(document), c.direction) << c.typed;
            EXPECT_EQ(documentSide(document), Qt::AlignRight | Qt::AlignAbsolute) << c.typed;
        }
    }
    // Typed Arabic starts at the right edge.
    composer->clear();
    type(composer, QString::fromUtf8("مرحبا"));
    QTextCursor start(composer->document());
    start.setPosition(0);
    EXPECT_GT(composer->cursorRect(start).x(), composer->viewport()->width() - 20);
}

// A box left empty while editable took the page's direction; shown read-only with another text, each
// line reads in its own direction again, as in a box that was never editable.
TEST_F(TypedDirection, ABoxShownReadOnlyAfterBeingEditableReadsEachLineInItsOwnDirection) {
    auto* description = new QPlainTextEdit(&page);
    auto* note = new QTextEdit(&page);
    description->show();
    note->show();
    const auto boxes = {std::pair{static_cast<QWidget*>(description), description->document()},
                        std::pair{static_cast<QWidget*>(note), note->document()}};
    const auto show = [&](bool readOnly, const QString& text) {
        description->setReadOnly(readOnly);
        note->setReadOnly(readOnly);
        description->setPlainText(text);
        note->setPlainText(text);
    };
    for (const auto& [box, document] : boxes)
        EXPECT_TRUE(QTest::qWaitFor([&] { return documentDirection(document) == Qt::RightToLeft; }))
            << box->metaObject()->className();

    show(true, QStringLiteral("Our shop's own number.\nمتجرنا"));
    for (const auto& [box, document] : boxes) {
        SCOPED_TRACE(box->metaObject()->className());
        EXPECT_EQ(documentDirection(document), Qt::LayoutDirectionAuto);
        EXPECT_EQ(document->firstBlock().textDirection(), Qt::LeftToRight);
        EXPECT_EQ(document->lastBlock().textDirection(), Qt::RightToLeft);
    }
    // Editable again, the box follows its text once more.
    show(false, QStringLiteral("Sales team"));
    for (const auto& [box, document] : boxes) {
        EXPECT_EQ(documentDirection(document), Qt::LeftToRight) << box->metaObject()->className();
        EXPECT_EQ(documentSide(document), Qt::AlignRight | Qt::AlignAbsolute)
            << box->metaObject()->className();
    }
}

TEST_F(TypedDirection, ALineEditFollowsItsTextAndFallsBackToTheDirectionItWasGiven) {
    auto* name = new QLineEdit(&page);
    auto* phone = new QLineEdit(&page);
    phone->setLayoutDirection(Qt::LeftToRight);
    name->show();
    phone->show();
    type(name, QStringLiteral("Rose"));
    EXPECT_EQ(name->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(name->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight | Qt::AlignAbsolute);
    name->clear();
    EXPECT_EQ(name->layoutDirection(), Qt::RightToLeft);
    type(phone, QString::fromUtf8("مرحبا"));
    EXPECT_EQ(phone->layoutDirection(), Qt::RightToLeft);
    phone->clear();
    EXPECT_EQ(phone->layoutDirection(), Qt::LeftToRight);
}

TEST(PlaceCalendar, TheWeekAndTheWeekendAreTheStoresCountrys) {
    SessionFacts::setStoreCountryCode(QStringLiteral("OM"));
    QCalendarWidget calendar;
    Constants::placeCalendar(&calendar);
    EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Saturday);
    const QColor weekend = calendar.weekdayTextFormat(Qt::Friday).foreground().color();
    EXPECT_EQ(calendar.weekdayTextFormat(Qt::Saturday).foreground().color(), weekend);
    EXPECT_NE(calendar.weekdayTextFormat(Qt::Sunday).foreground().color(), weekend);
    EXPECT_EQ(calendar.locale().zeroDigit(), u'0');
    SessionFacts::setStoreCountryCode(std::nullopt);
}

} // namespace
} // namespace velmora
