#include "features/overview/overview_widgets.h"
#include "features/overview/statistics_charts.h"
#include "features/overview/statistics_view.h"
#include "frame/main_page.h"
#include "overview_fixture.h"
#include "ui/title_widget.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace velmora::test {
namespace {

using overview::StatisticsView;
const QString kStatisticsPath = QString::fromLatin1(testbackend::OverviewRoutes::kStatisticsPath);

const QString kChecklistPath = QString::fromLatin1(testbackend::OverviewRoutes::kChecklistPath);

Json checklistItem(const char* key, const char* page, bool done) {
    return Json{{"key", key}, {"title", key}, {"page", page}, {"done", done}};
}

class StatisticsViewTest : public OverviewTest {
protected:
    StatisticsView* openOverview() {
        auto* view = open<StatisticsView>(QStringLiteral("/overview"));
        EXPECT_TRUE(view);
        if (view) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return view->answered(); }, test::kWaitBoundMs));
        }
        return view;
    }
    static QList<QPushButton*> fixButtons(QWidget* box) {
        QList<QPushButton*> out;
        for (auto* b : box->findChildren<QPushButton*>())
            if (b->text() == S::current().STATISTICS_checklistFix()) out << b;
        return out;
    }
    // The checklist the server answers with; the overview asks for it when it opens.
    void serveChecklist(bool setup, Json items) {
        backend.setAnswer("GET", kChecklistPath,
                          testbackend::Answer::envelope(Json{{"setup", setup}, {"items", std::move(items)}}));
    }
    static void setChecklist(bool setup, const Json& items) {
        const StoreChecklistEntity checklist =
            StoreChecklistEntity::fromJson(Json{{"setup", setup}, {"items", items}});
        session::dashboardSlots().setStoreChecklist(&checklist);
    }
    static void waitForChecklist(StatisticsView* view) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->checklistBox() != nullptr; }, test::kWaitBoundMs));
    }
};

TEST_F(StatisticsViewTest, AsksForThisMonthAndDrawsTheAnswer) {
    StatisticsView* view = openOverview();
    ASSERT_TRUE(view);
    const overview::MonthRange month = overview::monthOf(QDate::currentDate());
    const Json body = backend.lastRequestTo(kStatisticsPath)->json();
    EXPECT_EQ(body["ordersCount"]["FromDate"],
              month.first.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    EXPECT_EQ(body["ordersCount"]["ToDate"], month.last.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    EXPECT_FALSE(view->frame()->loadingIndicator() && view->frame()->loadingIndicator()->isVisible());
    // The demo's best product sold 1,640: labels every 500 up to 2,000.
    EXPECT_EQ(view->productsChart()->axisLabels(), (QStringList{"0", "500", "1000", "1500", "2000"}));
    EXPECT_EQ(view->productsChart()->barCount(), 3);
    EXPECT_EQ(view->classificationsChart()->barCount(), 4);
    EXPECT_EQ(view->conversionChart()->pointCount(), 5);
}

TEST_F(StatisticsViewTest, AMaximumOf4800GivesACompactAxisUpTo5000) {
    Json statistics = testbackend::OverviewRoutes::demoStatistics(Json::object());
    statistics["topSalesByProducts"] = Json::array({Json{{"id", 1}, {"name", "Oud"}, {"value", 4800.0}}});
    backend.setAnswer("POST", kStatisticsPath, testbackend::Answer::envelope(statistics));
    StatisticsView* view = openOverview();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->productsChart()->axisLabels(), (QStringList{"0", "1K", "2K", "3K", "4K", "5K"}));
    EXPECT_DOUBLE_EQ(view->productsChart()->axisTop(), 5000);
    EXPECT_TRUE(view->productsChart()->barTooltip(0).contains("4800.000 OMR"));
}

TEST_F(StatisticsViewTest, AFailedAnswerShowsZerosAndEmptyCharts) {
    backend.setAnswer("POST", kStatisticsPath,
                      testbackend::Answer::envelope(nullptr, false, "Server is busy"));
    StatisticsView* view = openOverview();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->productsChart()->axisLabels(), (QStringList{"0", "20", "40", "60", "80", "100"}));
    EXPECT_EQ(view->conversionChart()->axisLabels(), (QStringList{"0%", "1%", "2%", "3%", "4%", "5%"}));
    EXPECT_EQ(view->conversionChart()->pointCount(), 5);
    EXPECT_EQ(feedback.errorTexts(), QStringList{"Server is busy"});
}

TEST_F(StatisticsViewTest, TheChecklistBoxShowsTheFreshChecklist) {
    serveChecklist(false, Json::array({checklistItem("delivery", "delivery_policies", false),
                                       checklistItem("no_payment", "payment_gateways", false),
                                       checklistItem("odd", "not_a_page", false),
                                       checklistItem("no_products", "products", true)}));
    StatisticsView* view = openOverview();
    ASSERT_TRUE(view);
    waitForChecklist(view);
    QWidget* box = view->checklistBox();
    ASSERT_TRUE(box);
    // The blocking item comes first, so the mark is red; unknown pages and done items have no "Fix".
    auto* mark = box->findChild<overview::AttentionMark*>();
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->color(), look::dangerText);
    const QList<QPushButton*> fixes = fixButtons(box);
    ASSERT_EQ(fixes.size(), 2);
    fixes.first()->click();
    EXPECT_EQ(router().routeNames(), QStringList{"/settings/payment-gateways"});
}

TEST_F(StatisticsViewTest, TheBoxGoesOnceEveryItemIsDone) {
    // The overview asks for a fresh checklist when it opens: the set-up one must come from the server, or
    // the answer would replace a checklist set here.
    serveChecklist(true, Json::array({checklistItem("no_products", "products", false),
                                      checklistItem("vat", "products", true)}));
    StatisticsView* view = openOverview();
    ASSERT_TRUE(view);
    waitForChecklist(view);
    ASSERT_TRUE(view->checklistBox());
    EXPECT_FALSE(view->checklistBox()->findChild<overview::AttentionMark*>()); // set-up has its own head
    setChecklist(true,
                 {checklistItem("no_products", "products", true), checklistItem("vat", "products", true)});
    EXPECT_FALSE(view->checklistBox());
}

TEST_F(StatisticsViewTest, AMemberWhoMayNotOpenThePageGetsNoFix) {
    MyPermissionsEntity rights;
    rights.isOwner = false;
    rights.grantsAll = false;
    rights.levels = QMap<QString, qint64>{{QStringLiteral("ecommerce.overview"), 1},
                                          {QStringLiteral("ecommerce.products"), 1}};
    SessionRights::instance().setCurrentPermissions(rights);
    serveChecklist(false, Json::array({checklistItem("no_payment", "payment_gateways", false),
                                       checklistItem("no_products", "products", false)}));
    StatisticsView* view = openOverview();
    ASSERT_TRUE(view);
    waitForChecklist(view);
    ASSERT_TRUE(view->checklistBox());
    ASSERT_EQ(fixButtons(view->checklistBox()).size(), 1); // products only
    fixButtons(view->checklistBox()).first()->click();
    EXPECT_EQ(router().currentRouteName(), "/products");
}

// Each money card's currency code stands right after its amount, on the amount's left in Arabic.
TEST_F(StatisticsViewTest, TheCurrencyCodeFollowsItsAmountInBothDirections) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QApplication::setLayoutDirection(direction);
        StatisticsView* view = openOverview();
        ASSERT_TRUE(view);
        settleEvents();
        const QList<QWidget*> amounts = view->findChildren<QWidget*>(QStringLiteral("moneyAmount"));
        const QList<QLabel*> codes = view->findChildren<QLabel*>(QStringLiteral("moneyCurrency"));
        ASSERT_EQ(amounts.size(), 3);
        ASSERT_EQ(codes.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // The amount's text takes its natural width at the reading start of its room.
            const QRect room = amounts[i]->geometry();
            const int text = qMin(amounts[i]->sizeHint().width(), room.width());
            const QRect code = codes[i]->geometry();
            const int gap = direction == Qt::LeftToRight ? code.left() - (room.left() + text)
                                                         : (room.right() + 1 - text) - (code.right() + 1);
            EXPECT_GE(gap, 0) << direction;
            EXPECT_LE(gap, look::overviewCurrencyGap) << direction;
        }
    }
}

// Inside the dashboard's frame a 992 window leaves the page about 700: the four counters still stand
// side by side in both languages, and the page never scrolls sideways.
TEST_F(StatisticsViewTest, TheCountersFitThePageInTheNarrowestWideWindow) {
    MainPage::installAsPageFrame();
    for (const char* language : {"en", "ar"}) {
        const QString code = QString::fromLatin1(language);
        S::load(language);
        SessionFacts::setCurrentLocale(code);
        SessionFacts::setCurrentLanguageCode(code);
        QApplication::setLayoutDirection(code == "ar" ? Qt::RightToLeft : Qt::LeftToRight);
        app->resize(992, 750);
        StatisticsView* view = openOverview();
        ASSERT_TRUE(view);
        ASSERT_TRUE(view->window()->findChild<MainPage*>());
        settleEvents();
        const QList<QScrollArea*> areas = view->findChildren<QScrollArea*>();
        ASSERT_FALSE(areas.isEmpty());
        for (const QScrollArea* area : areas)
            EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << language;
    }
    setPageFrameFactory({});
}

// The first and last months and every 0 % lie on the plot's edges; their dots still show whole.
TEST_F(StatisticsViewTest, EveryConversionDotLiesWhollyInsideThePlot) {
    for (const bool failed : {false, true}) {
        if (failed)
            backend.setAnswer("POST", kStatisticsPath,
                              testbackend::Answer::envelope(nullptr, false, "Server is busy"));
        StatisticsView* view = openOverview();
        ASSERT_TRUE(view);
        overview::ConversionChart* chart = view->conversionChart();
        ASSERT_TRUE(QTest::qWaitFor([&] { return chart->plotBox().width() > 0; }, test::kWaitBoundMs));
        settleEvents();
        const QList<QRectF> dots = chart->dotBoxes();
        ASSERT_EQ(dots.size(), 5);
        for (const QRectF& dot : dots)
            EXPECT_TRUE(chart->plotBox().contains(dot)) << "failed answer: " << failed;
    }
}

// An Arabic page reads its charts from the right: the oldest month and the first bar stand rightmost,
// the value axis beside the chart's right edge.
TEST_F(StatisticsViewTest, OnAnArabicPageTheChartsRunFromTheRight) {
    for (const bool arabic : {false, true}) {
        S::load(arabic ? "ar" : "en");
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        StatisticsView* view = openOverview();
        ASSERT_TRUE(view);
        overview::ConversionChart* chart = view->conversionChart();
        ASSERT_TRUE(QTest::qWaitFor([&] { return chart->plotBox().width() > 0; }, test::kWaitBoundMs));
        settleEvents();
        const auto xOf = [](QWidget* widget, QWidget* in) { return widget->mapTo(in, QPoint(0, 0)).x(); };
        const QList<QRectF> dots = chart->dotBoxes();
        ASSERT_EQ(dots.size(), 5);
        EXPECT_EQ(dots.first().x() > dots.last().x(), arabic);
        const QList<QLabel*> months = chart->monthLabels();
        EXPECT_EQ(xOf(months.first(), chart) > xOf(months.last(), chart), arabic);
        QLabel* zero = nullptr;
        for (QLabel* label : chart->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("0%")) zero = label;
        ASSERT_TRUE(zero);
        EXPECT_EQ(xOf(zero, chart) > xOf(months.first(), chart), arabic);
        const QList<QWidget*> pictures = view->productsChart()->bottomLabels();
        ASSERT_EQ(pictures.size(), 3);
        EXPECT_EQ(xOf(pictures.first(), view->productsChart()) > xOf(pictures.last(), view->productsChart()),
                  arabic);
        if (arabic) expectNoLatinText(view, {"OMR"});
    }
}

} // namespace
TEST_F(StatisticsViewTest, ItsTextsFollowALanguageChange) {
    StatisticsView* view = openOverview();
    ASSERT_TRUE(view);
    expectNoStaleTexts(view);
}

} // namespace velmora::test
