// What an Arabic page needs beside its catalog: the toolkit's own texts in the page's language, one
// digit system for dates, times and counts, and foreign runs held apart by isolates.
#include "core/session_facts.h"
#include "l10n/date_time_text.h"
#include "l10n/isolate.h"
#include "l10n/message_lookup.h"
#include "l10n/s.h"
#include "support/reading_order.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGlyphRun>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextLayout>

#include <limits>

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
    // Every Cancel of the toolkit says the interface's "إلغاء", not its catalog's imperative "ألغِ".
    EXPECT_EQ(cancel, S::current().cancel());
    EXPECT_EQ(QCoreApplication::translate("QGnomeTheme", "&Cancel"), S::current().cancel());
    EXPECT_EQ(QCoreApplication::translate("QProgressDialog", "Cancel"), S::current().cancel());
    // The file list's type of a folder, which the toolkit's catalog lacks.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"),
              S::current().FILES_folder());
    S::load("en");
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), "Folder");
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

// An address reads from the left part by part, in an Arabic line as in an English one: its words, numbers and
// signs ('/', '-', '.') stand left to right in the order they are written, an Arabic word among them too,
// and the address copies as it was.
TEST(Isolate, AnAddressStandsPartByPartFromTheLeft) {
    const QString addresses[] = {
        QString::fromUtf8("https://muscat-perfumes.example/product/عود-هندي-25-غ-3"),
        QStringLiteral("/work/review/"),
        QStringLiteral("api/v1/Messaging/PublicWhatsApp/*"),
        QString::fromUtf8("/home/منى/صور/عطر-1.png"),
    };
    const QString separators = QStringLiteral("/-.:");
    for (const QString& written : addresses)
        for (const Qt::LayoutDirection line : {Qt::RightToLeft, Qt::LeftToRight}) {
            SCOPED_TRACE(written.toStdString() + (line == Qt::RightToLeft ? " in an Arabic line" : ""));
            const QString before = QString::fromUtf8("الرابط ");
            const QString shown = address(written);
            EXPECT_EQ(withoutIsolates(shown), written);
            QTextLayout layout(before + shown + QString::fromUtf8(" هنا"));
            QTextOption option;
            option.setTextDirection(line);
            layout.setTextOption(option);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            // The parts in their written order, each a sign or a run between signs, by the written
            // position of their first character; the left edge of each part's glyphs.
            qreal previous = -1;
            QString previousPart;
            int at = int(before.size()) + 1; // after the isolate's opening
            for (qsizetype i = 0; i < written.size();) {
                qsizetype end = i + 1;
                if (!separators.contains(written[i]))
                    while (end < written.size() && !separators.contains(written[end]))
                        ++end;
                const QString part = written.mid(i, end - i);
                qreal left = std::numeric_limits<qreal>::max();
                // The part's characters sit in `shown` from `at`, each separator followed by its mark.
                for (qsizetype k = 0; k < part.size(); ++k) {
                    const QList<QGlyphRun> glyphs = layout.glyphRuns(int(at + k), 1);
                    if (!glyphs.isEmpty()) left = std::min(left, glyphs.first().boundingRect().left());
                }
                EXPECT_GT(left, previous) << part.toStdString() << " after " << previousPart.toStdString();
                previous = left;
                previousPart = part;
                at += int(part.size()) + (separators.contains(part[0]) ? 1 : 0);
                i = end;
            }
        }
}

// The screen tests' reading-order check finds the runs that read left to right and that a right-to-left
// line shows out of their order, bare, and passes them between their isolates; what reads the same in
// either order (a time, a date, a count in brackets, a Latin word before an Arabic full stop) passes.
TEST(ReadingOrder, FindsBareRunsOfTheOtherDirectionInARightToLeftLine) {
    const auto ltr = [](const char* run) { return isolate(QString::fromUtf8(run), Qt::LeftToRight); };
    const struct {
        QString line;
        QStringList wrong;
    } cases[] = {
        {QStringLiteral("+96898049888"), {QStringLiteral("+96898049888")}},
        {QString::fromUtf8("الهاتف: +968 9123 4567"), {QStringLiteral("+968 9123 4567")}},
        {QString::fromUtf8("رابط: /products"), {QStringLiteral("/products")}},
        {QString::fromUtf8("الإصدار: 1.0.0 (1)"), {QStringLiteral("1.0.0 (1)")}},
        {QString::fromUtf8("العمر 18 – 65+"), {QStringLiteral("65+")}},
        {QString::fromUtf8("ردك: Thank you Noura."), {QStringLiteral("Thank you Noura.")}},
        {QString::fromUtf8("المورد Dhofar Frankincense Co."), {QStringLiteral("Dhofar Frankincense Co.")}},
        {QString::fromUtf8("الرصيد -2.500 OMR"), {QStringLiteral("-2.500 OMR")}},
        {QString::fromUtf8("الهاتف: ") + ltr("+96898049888"), {}},
        {QString::fromUtf8("رابط: ") + ltr("/products"), {}},
        {QString::fromUtf8("الإصدار: ") + ltr("v1.0.0 (1) (1042)"), {}},
        {QString::fromUtf8("العمر ") + range("18", "65+"), {}},
        {QString::fromUtf8("ردك: ") + isolate("Thank you Noura.", Qt::LayoutDirectionAuto), {}},
        {QString::fromUtf8("الطلبات (3) في 03:00 يوم 2027/11/28 بخصم 20% لمدة 2–10 أيام"), {}},
        {QString::fromUtf8("أرسل الاسم إلى Meta."), {}},
        {QString::fromUtf8("تم الحفظ"), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test::runsOutOfOrder(c.line, Qt::RightToLeft), c.wrong) << c.line.toStdString();
    // The same runs bare in a left-to-right line keep their order, letters drawn as one glyph included.
    EXPECT_TRUE(test::runsOutOfOrder(QStringLiteral("Call +96898049888 or open /products"), Qt::LeftToRight)
                    .isEmpty());
    EXPECT_TRUE(
        test::runsOutOfOrder(QStringLiteral("Say we will confirm it first, offer_code."), Qt::LeftToRight)
            .isEmpty());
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
