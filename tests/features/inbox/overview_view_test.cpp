#include "features/inbox/inbox_screens.h"
#include "features/inbox/whatsapp_overview_view.h"
#include "inbox_routes.h"
#include "support/screen_test.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QUrlQuery>

namespace velmora::test {
namespace overview_view_test {

using inbox::WhatsappOverviewView;
using Routes = testbackend::InboxRoutes;
const QString kStats = QString::fromLatin1(Routes::kTagStatsPath);

TEST(OverviewRules, MonthsStepAcrossTheYearAndReadInBothLanguages) {
    EXPECT_EQ(inbox::steppedMonth(2025, 1, -1), (inbox::OverviewMonthStep{2024, 12}));
    EXPECT_EQ(inbox::steppedMonth(2024, 12, 1), (inbox::OverviewMonthStep{2025, 1}));
    EXPECT_EQ(inbox::steppedMonth(2025, 5, 1), (inbox::OverviewMonthStep{2025, 6}));
    EXPECT_EQ(inbox::overviewMonthLabel(2024, 12, false), "December 2024");
    EXPECT_EQ(inbox::overviewMonthLabel(2025, 5, true), QString::fromUtf8("مايو 2025"));
}

class OverviewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        inbox::registerInboxScreens();
        app->resize(1200, 800);
        signInAsOwner(QStringLiteral("whatsapp"));
    }
    WhatsappOverviewView* openOverview() {
        auto* view = open<WhatsappOverviewView>(QStringLiteral("/whatsapp/overview"));
        EXPECT_TRUE(view);
        if (view) {
            EXPECT_TRUE(waitFor([&] { return !view->statsLoading(); }));
        }
        return view;
    }
    Routes routes{backend};
};

TEST_F(OverviewTest, TheCountersAskForTheShownMonthTagAndZone) {
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", "Asia/Dubai");
    tzset();
    WhatsappOverviewView* view = openOverview();
    ASSERT_TRUE(view);
    // The first tag is chosen; step to May 2025 and pick tag 3.
    EXPECT_EQ(view->selectedTag(), 1);
    const auto* heading = view->findChild<QLabel*>(QStringLiteral("overviewHeading"));
    EXPECT_EQ(heading->text(), "This month");
    while (view->year() * 12 + view->month() > 2025 * 12 + 5)
        view->findChild<QToolButton*>(QStringLiteral("overviewPreviousMonth"))->click();
    view->chooseTag(3);
    ASSERT_TRUE(waitFor([&] { return !view->statsLoading(); }));
    if (previous.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", previous);
    tzset();
    // The steps' questions travel on several connections, so the backend may receive an earlier one
    // last: the question for the shown month and tag was asked, and its answer is the one shown.
    QStringList asked;
    for (const auto& request : backend.requestsTo(kStats))
        asked << request.query;
    EXPECT_TRUE(asked.contains(QStringLiteral("year=2025&month=5&tzOffsetMinutes=240&tagId=3")))
        << asked.join(u' ').toStdString();
    EXPECT_EQ(view->monthLabel()->text(), "May 2025");
    EXPECT_EQ(heading->text(), "Month's figures"); // not "This month" for a month gone by
    ASSERT_TRUE(view->stats());
    EXPECT_EQ(view->stats()->month, 5);

    // No tag: one card, and no tag in the question.
    view->chooseTag(std::nullopt);
    ASSERT_TRUE(waitFor([&] { return !view->statsLoading(); }));
    EXPECT_FALSE(QUrlQuery(backend.lastRequestTo(kStats)->query).hasQueryItem(QStringLiteral("tagId")));
    EXPECT_FALSE(view->accountRestricted());
    EXPECT_FALSE(view->banner()->isVisibleTo(view));
    expectNoStaleTexts(view);
    expectNoLatinText(view);

    // Meta restricts the account: the refresh shows the banner.
    routes.numbers[1]["accountStatus"] = "RESTRICTED";
    view->findChild<QWidget*>(QStringLiteral("overviewRefresh"))->setFocus();
    QTest::keyClick(view->findChild<QWidget*>(QStringLiteral("overviewRefresh")), Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return view->accountRestricted() && !view->statsLoading(); }));
    EXPECT_TRUE(view->banner()->isVisibleTo(view));
}

} // namespace overview_view_test
} // namespace velmora::test
