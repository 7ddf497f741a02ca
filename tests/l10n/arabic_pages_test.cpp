// What an Arabic page needs beside its catalog: the toolkit's own texts in the page's language, one
// digit system for dates, times and counts, and foreign runs held apart by isolates.
#include "core/session_facts.h"
#include "l10n/date_time_text.h"
#include "l10n/isolate.h"
#include "l10n/message_lookup.h"
#include "l10n/s.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGlyphRun>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextLayout>

using namespace velmora;
using namespace velmora::l10n;

namespace {

class ArabicPagesTest : public ::testing::Test {
protected:
    void SetUp() override { MessageLookup::instance().resetForTests(); }
    void TearDown() override {
        S::load("en");
        SessionFacts::setStoreCountryCode(std::nullopt);
        MessageLookup::instance().resetForTests();
    }
};

bool hasArabicIndicDigit(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c.unicode() >= 0x0660 && c.unicode() <= 0x0669) ||
               (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9);
    });
}

} // namespace

TEST_F(ArabicPagesTest, TheToolkitsOwnTextsFollowTheLanguage) {
    const auto texts = [] {
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        return std::pair(buttons.button(QDialogButtonBox::Ok)->text(),
                         buttons.button(QDialogButtonBox::Cancel)->text());
    };
    S::load("ar");
    const auto [ok, cancel] = texts();
    for (const QString& text : {ok, cancel}) {
        EXPECT_FALSE(text.contains(QRegularExpression("[A-Za-z]"))) << text.toStdString();
        EXPECT_TRUE(text.isRightToLeft()) << text.toStdString();
    }
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
    S::load("en");
    EXPECT_EQ(texts().second.remove(u'&'), "Cancel");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
}

TEST_F(ArabicPagesTest, DatesAndTimesWriteWesternDigitsWithTheLanguagesNames) {
    const QDateTime at(QDate(2026, 12, 9), QTime(7, 39));
    const struct {
        const char* language;
        const char* pattern;
        const char* text;
    } cases[] = {
        {"ar", "d MMMM yyyy", "9 ديسمبر 2026"},
        {"ar", "HH:mm", "07:39"},
        {"ar", "h:mm AP", "7:39 ص"},
        {"ar", "ddd, d MMM", "الأربعاء، 9 ديسمبر"},
        {"en", "d MMM yyyy, HH:mm", "9 Dec 2026, 07:39"},
        {"en", "h:mm AP", "7:39 AM"},
    };
    for (const auto& c : cases) {
        S::load(c.language);
        EXPECT_EQ(formatDateTime(at, QString::fromLatin1(c.pattern)), QString::fromUtf8(c.text)) << c.pattern;
    }
    EXPECT_EQ(westernDigits(QString::fromUtf8("١٦ ديسمبر ۲۰۲۶")), QString::fromUtf8("16 ديسمبر 2026"));
}

TEST_F(ArabicPagesTest, ADateAndACountOnOneLineShareOneDigitSystem) {
    S::load("ar");
    const QString line = S::current().RATINGS_sentLine(
        {.sent = 1,
         .limit = 3,
         .date = formatDateTime(QDateTime(QDate(2026, 12, 17), QTime(9, 0)), "d MMM"),
         .channel = QStringLiteral("واتساب")});
    EXPECT_FALSE(hasArabicIndicDigit(line)) << line.toStdString();
    EXPECT_TRUE(line.contains(QString::fromUtf8("17 ديسمبر"))) << line.toStdString();
    EXPECT_FALSE(hasArabicIndicDigit(displayLocale().toString(1234)));
    EXPECT_EQ(displayLocale().monthName(12), QString::fromUtf8("ديسمبر"));
}

TEST_F(ArabicPagesTest, TheWeekIsTheStoresCountrys) {
    SessionFacts::setStoreCountryCode(QStringLiteral("OM"));
    EXPECT_EQ(weekLocale().firstDayOfWeek(), Qt::Saturday);
    const QList<Qt::DayOfWeek> oman = weekLocale().weekdays();
    EXPECT_FALSE(oman.contains(Qt::Friday));
    EXPECT_TRUE(oman.contains(Qt::Sunday));
    SessionFacts::setStoreCountryCode(QStringLiteral("de"));
    EXPECT_EQ(weekLocale().firstDayOfWeek(), Qt::Monday);
    EXPECT_FALSE(weekLocale().weekdays().contains(Qt::Sunday));
    SessionFacts::setStoreCountryCode(QStringLiteral("??"));
    EXPECT_EQ(weekLocale(), displayLocale());
}

// The runs keep their own order inside an Arabic line: each character's glyph stands right of the one before.
TEST(Isolate, KeepsForeignRunsWholeInsideAnArabicLine) {
    const QString before = QString::fromUtf8("الهاتف: ");
    const QString runs[] = {QStringLiteral("+96823290011"), QStringLiteral("-2"), QStringLiteral("rose@"),
                            QStringLiteral("rose@example.com"), QStringLiteral("1.500 OMR")};
    for (const QString& run : runs) {
        const QString isolated = isolate(run, Qt::LeftToRight);
        EXPECT_EQ(isolated, QChar(0x2066) + run + QChar(0x2069));
        EXPECT_EQ(withoutIsolates(before + isolated), before + run);
        QTextLayout layout(before + isolated + QString::fromUtf8(" اليوم"));
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const int start = int(before.size()) + 1;
        qreal previous = -1;
        for (int i = start; i < start + run.size(); ++i) {
            if (run.at(i - start) == u' ') continue;
            const QList<QGlyphRun> glyphs = layout.glyphRuns(i, 1);
            ASSERT_FALSE(glyphs.isEmpty());
            const qreal x = glyphs.first().boundingRect().left();
            EXPECT_GT(x, previous) << run.toStdString() << " at " << i - start;
            previous = x;
        }
    }
    EXPECT_EQ(isolate(QString(), Qt::RightToLeft), QString());
    EXPECT_EQ(isolate(QStringLiteral("Sara"), Qt::LayoutDirectionAuto),
              QChar(0x2068) + QStringLiteral("Sara") + QChar(0x2069));
}

// An Arabic text that begins with a Latin word ("ID المتغير", as the catalog writes it) still reads from the
// right on an Arabic page; on an English page, and for a text that begins in Arabic or has no Arabic, nothing
// changes.
TEST_F(ArabicPagesTest, ALineThatBeginsInLatinLettersReadsFromThePagesStart) {
    const QString latinLead = QString::fromUtf8("ID المتغير");
    const QString arabicLead = QString::fromUtf8("أرسل 3 من PDF");
    const QString isolatedLead =
        isolate(QStringLiteral("PDF"), Qt::LeftToRight) + QString::fromUtf8(" أو وورد");
    S::load("ar");
    EXPECT_FALSE(latinLead.isRightToLeft());
    EXPECT_TRUE(pageLine(latinLead).isRightToLeft());
    EXPECT_EQ(withoutIsolates(pageLine(latinLead)), latinLead);
    EXPECT_EQ(pageLine(arabicLead), arabicLead);
    EXPECT_EQ(pageLine(isolatedLead), isolatedLead);
    EXPECT_EQ(pageLine(QStringLiteral("Thank you.")),
              QStringLiteral("Thank you.")); // keeps its full stop last
    S::load("en");
    EXPECT_EQ(pageLine(latinLead), latinLead);
}
