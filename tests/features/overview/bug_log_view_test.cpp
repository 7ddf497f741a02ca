#include "features/overview/bug_log_view.h"
#include "overview_fixture.h"
#include "ui/fit_text_label.h"
#include "ui/look.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"

#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QStyle>
#include <QTableView>

namespace velmora::test {
namespace {

using overview::BugLogView;
const QString kBugLogPath = QString::fromLatin1(testbackend::OverviewRoutes::kBugLogPath);

TEST(BugLogCells, AbsentValuesReadNullAndTheTimeHasNoLeadingZeros) {
    BugLogEntity full;
    full.id = 7;
    full.created = QStringLiteral("2024-03-05T09:07:00");
    full.description = QStringLiteral("Checkout failed");
    full.merchantId = 1042;
    full.dep = QStringLiteral("pay");
    EXPECT_EQ(overview::bugLogCells(full),
              (std::array<QString, 5>{"7", "2024-3-5\n9:7:0", "1042", "pay", "Checkout failed"}));
    EXPECT_EQ(overview::bugLogCells(BugLogEntity{}),
              (std::array<QString, 5>{"null", "", "null", "null", ""}));
    const QDateTime utc(QDate(2024, 12, 31), QTime(23, 30, 5), Qt::UTC);
    const QDateTime local = utc.toLocalTime();
    EXPECT_EQ(overview::bugLogCreatedText(QStringLiteral("2024-12-31T23:30:05Z")),
              QStringLiteral("%1-%2-%3\n%4:%5:%6")
                  .arg(local.date().year())
                  .arg(local.date().month())
                  .arg(local.date().day())
                  .arg(local.time().hour())
                  .arg(local.time().minute())
                  .arg(local.time().second()));
    EXPECT_EQ(overview::bugLogCreatedText(QStringLiteral("not a date")), "");
}

class BugLogViewTest : public OverviewTest {};

TEST_F(BugLogViewTest, ShowsTheFirstHundredEntriesUnderAFixedTitle) {
    S::load("ar");
    auto* view = open<BugLogView>(QStringLiteral("/bug-log"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->loading(); }, test::kWaitBoundMs));
    EXPECT_EQ(backend.lastRequestTo(kBugLogPath)->query, "pageIndex=0&pageSize=100");
    EXPECT_EQ(view->frame()->titleLabel()->text(), "Bug Log");
    EXPECT_EQ(view->rowCount(), 3);
}

TEST_F(BugLogViewTest, TheWidestTimeFitsItsColumnUnelided) {
    auto* view = open<BugLogView>(QStringLiteral("/bug-log"));
    ASSERT_TRUE(view);
    QTableView* table = view->table()->table();
    // The cell's text room: the column less the style's item margins on either side.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    const int room = table->horizontalHeader()->sectionSize(1) - 2 * margin;
    const QFontMetrics metrics(table->font());
    for (const char* line : {"2026-12-31", "23:59:59"})
        EXPECT_LE(metrics.horizontalAdvance(QString::fromLatin1(line)), room) << line;
}

// On a narrow window the opened card holds each description on a line of its own, wide enough for the
// seeded ones in either language, where the card's line cut it after a few words.
TEST_F(BugLogViewTest, ANarrowCardOpensOnTheWholeDescription) {
    for (const char* language : {"en", "ar"}) {
        S::load(language);
        QApplication::setLayoutDirection(QString::fromLatin1(language) == u"ar" ? Qt::RightToLeft
                                                                                : Qt::LeftToRight);
        app->resize(460, 800);
        auto* view = open<BugLogView>(QStringLiteral("/bug-log"));
        ASSERT_TRUE(view);
        ASSERT_TRUE(waitFor([&] { return !view->loading() && view->rowCount() == 3; })) << language;
        ResponsiveTable* table = view->table();
        ASSERT_TRUE(waitFor([&] { return table->showsCards(); })) << language;
        const int valueRoom = table->cards()->viewport()->width() - 2 * look::cardDetailMargin -
                              look::cardDetailLabelWidth - look::cardDetailGap - look::cardDetailValueMargin;
        const QFontMetrics metrics(look::cardCellFont());
        for (int row = 0; row < 3; ++row) {
            const AutoFitColumns columns = table->cardColumns(row);
            EXPECT_FALSE(columns.shown.contains(4)) << language << " " << row;
            EXPECT_TRUE(columns.details.contains(4)) << language << " " << row;
            const QString description = view->table()->table()->model()->index(row, 4).data().toString();
            EXPECT_LE(metrics.horizontalAdvance(description), valueRoom) << description.toStdString();
        }
    }
}

TEST_F(BugLogViewTest, AFailedCallLeavesTheHeaderWithoutRows) {
    backend.setAnswer("GET", kBugLogPath, testbackend::Answer::withStatus(500));
    auto* view = open<BugLogView>(QStringLiteral("/bug-log"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->loading(); }, test::kWaitBoundMs));
    EXPECT_EQ(view->rowCount(), 0);
}

} // namespace
TEST_F(BugLogViewTest, ItsTextsFollowALanguageChange) {
    auto* view = open<BugLogView>(QStringLiteral("/bug-log"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([&] { return !view->loading(); }));
    // A developer's table: its title and headers read the same in both languages.
    expectNoStaleTexts(view, {"Bug Log", "Created At", "Description"});
    expectNoLatinText(view, {QStringLiteral("Bug Log"), QStringLiteral("Created At"), QStringLiteral("M"),
                             QStringLiteral("D")}); // the same on both pages
}

} // namespace velmora::test
