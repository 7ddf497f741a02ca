#include "core/session_facts.h"
#include "features/overview/statistics_figures.h"
#include "net/net_fixture.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using namespace velmora::overview;

TEST(StatisticsAxis, NiceAxisKeepsTheTopOneIntervalAboveTheMaximum) {
    struct Case {
        double maximum;
        double emptyMax;
        double interval;
        double top;
    };
    const Case cases[] = {
        {0, 100, 20, 100},                           // empty bar charts
        {0, 5, 1, 5},                                // empty line chart
        {-3, 5, 1, 5},          {100, 100, 20, 120}, // an exact multiple still gets one more interval
        {7, 100, 2, 8},         {0.3, 5, 0.1, 0.4},  {4800, 100, 1000, 5000},
        {1640, 100, 500, 2000}, {12, 5, 2.5, 12.5},
    };
    for (const Case& c : cases) {
        const NiceAxis axis = niceAxis(c.maximum, c.emptyMax);
        EXPECT_DOUBLE_EQ(axis.interval, c.interval) << c.maximum;
        EXPECT_NEAR(axis.top, c.top, 1e-9) << c.maximum;
    }
}

TEST(StatisticsAxis, LabelsAreCompactFromAThousandAndOtherwiseAsPreciseAsTheInterval) {
    const NiceAxis big = niceAxis(4800, 100);
    QStringList labels;
    for (int i = 0; i <= 5; ++i)
        labels << axisLabel(i * big.interval, big.interval);
    EXPECT_EQ(labels, (QStringList{"0", "1K", "2K", "3K", "4K", "5K"}));
    EXPECT_EQ(axisLabel(2500, 2500), "2.5K");
    EXPECT_EQ(axisLabel(2'000'000, 500'000), "2M");
    EXPECT_EQ(axisLabel(0.2, 0.1), "0.2");
    EXPECT_EQ(axisLabel(40, 20), "40");
    EXPECT_EQ(axisLabel(5, 2.5), "5.0");
    EXPECT_EQ(axisLabel(0.05, 0.025), "0.050");
}

TEST(StatisticsMonth, TheMonthRunsFromItsFirstToItsLastDay) {
    EXPECT_EQ(monthOf(QDate(2024, 2, 14)).first, QDate(2024, 2, 1));
    EXPECT_EQ(monthOf(QDate(2024, 2, 14)).last, QDate(2024, 2, 29));
    EXPECT_EQ(monthOf(QDate(2026, 12, 31)).last, QDate(2026, 12, 31));
}

StatisticsItemEntity row(double value, std::optional<QString> currency, int decimals = 3) {
    StatisticsItemEntity item;
    item.value = value;
    if (currency) {
        CurrencyEntity c;
        c.currencyCode = currency;
        c.decimalPlaces = decimals;
        item.currency = c;
    }
    return item;
}

class StatisticsCurrency : public ::testing::Test {
protected:
    void SetUp() override {
        SessionFacts::setStoreCurrencyCode(QStringLiteral("OMR"));
        SessionFacts::setStoreCurrencyDecimals(3);
    }
    void TearDown() override { SessionFacts::reset(); }
};

TEST_F(StatisticsCurrency, AChartKeepsTheStoreCurrencyElseTheFirstRowsCurrency) {
    const CurrencyRows mixed =
        inOneCurrency({row(5, "SAR", 2), row(7, "OMR"), row(9, "SAR", 2), row(1, std::nullopt)});
    ASSERT_EQ(mixed.rows.size(), 2); // the OMR row and the row without a currency, which counts in OMR
    EXPECT_EQ(mixed.rows[0].value, 7);
    EXPECT_EQ(mixed.currencyCode, "OMR");
    EXPECT_EQ(chartTitle(QStringLiteral("Sales by Products"), mixed.currencyCode), "Sales by Products (OMR)");

    const CurrencyRows foreign = inOneCurrency({row(5, "SAR", 2), row(3, "USD", 2), row(4, "SAR", 2)});
    ASSERT_EQ(foreign.rows.size(), 2);
    EXPECT_EQ(foreign.currencyCode, "SAR");
    EXPECT_EQ(foreign.decimals, 2);

    const CurrencyRows empty = inOneCurrency({});
    EXPECT_TRUE(empty.rows.isEmpty());
    EXPECT_EQ(chartTitle(QStringLiteral("Sales by Products"), empty.currencyCode), "Sales by Products");
}

TEST_F(StatisticsCurrency, AMoneyCardShowsTheStoreCurrencyRowWithItsDecimals) {
    EXPECT_EQ(moneyRow({row(3, "SAR", 2), row(12.5, "OMR")})->value, 12.5);
    EXPECT_EQ(moneyRow({row(3, "SAR", 2), row(4, "USD", 2)})->value, 3);
    EXPECT_FALSE(moneyRow({}));
    EXPECT_EQ(amountText(12.5, 3), "12.500");
    EXPECT_EQ(amountText(1234567.5, 2), "1234567.50"); // no grouping
    EXPECT_EQ(rowDecimals(row(1, std::nullopt)), 3);
    EXPECT_EQ(rowCurrencyCode(row(1, std::nullopt)), "OMR");
}

TEST(StatisticsConversion, TheWindowFollowsTheMonthsAcrossTheYearAndFillsGapsWithZero) {
    const auto month = [](int year, int m, double percentage) {
        StatisticsItemEntity item;
        item.fromDate = QDateTime(QDate(year, m, 1), QTime(0, 0));
        item.percentage = percentage;
        return item;
    };
    const QList<StatisticsItemEntity> window = conversionWindow(
        {month(2027, 3, 4.5), month(2026, 11, 1.5), month(2027, 1, 2.0)}, QDate(2027, 3, 10));
    ASSERT_EQ(window.size(), 5);
    QStringList names;
    QList<double> percentages;
    for (const StatisticsItemEntity& item : window) {
        names << shortMonthName(item.fromDate->date().month(), false);
        percentages << item.percentage.value_or(-1);
    }
    EXPECT_EQ(names, (QStringList{"Nov", "Dec", "Jan", "Feb", "Mar"}));
    EXPECT_EQ(percentages, (QList<double>{1.5, 0, 2.0, 0, 4.5}));
    EXPECT_EQ(shortMonthName(1, true), QString::fromUtf8("يناير"));
    EXPECT_EQ(shortMonthName(0, false), "Jan"); // no month reads January
}

StoreChecklistItemEntity item(const char* key, bool done, const char* page = "products") {
    StoreChecklistItemEntity entry;
    entry.key = QString::fromLatin1(key);
    entry.done = done;
    entry.page = QString::fromLatin1(page);
    return entry;
}

QStringList keys(const QList<StoreChecklistItemEntity>& items) {
    QStringList out;
    for (const auto& i : items)
        out << i.key.value_or(QString());
    return out;
}

TEST(StatisticsChecklist, BlockingItemsComeFirstOutsideSetUp) {
    StoreChecklistEntity checklist;
    checklist.items = QList{item("delivery", false), item("no_payment", false), item("vat", true),
                            item("wallet_below_zero", false)};
    checklist.setup = false;
    EXPECT_EQ(keys(orderedChecklistItems(checklist)),
              (QStringList{"no_payment", "wallet_below_zero", "delivery", "vat"}));
    checklist.setup = true;
    EXPECT_EQ(keys(orderedChecklistItems(checklist)),
              (QStringList{"delivery", "no_payment", "vat", "wallet_below_zero"}));

    EXPECT_TRUE(checklistHasOpenItem(&checklist));
    checklist.items = QList{item("vat", true)};
    EXPECT_FALSE(checklistHasOpenItem(&checklist));
    EXPECT_FALSE(checklistHasOpenItem(nullptr));
}

TEST(StatisticsChecklist, MarksAndFixRoutes) {
    EXPECT_EQ(checklistMark(item("no_payment", true), false), ChecklistMark::done);
    EXPECT_EQ(checklistMark(item("no_payment", false), false), ChecklistMark::blocking);
    EXPECT_EQ(checklistMark(item("delivery", false), false), ChecklistMark::warning);
    EXPECT_EQ(checklistMark(item("no_payment", false), true), ChecklistMark::pending);
    EXPECT_EQ(checklistMark(item("wallet_below_zero", false), true),
              ChecklistMark::blocking); // stays a warning
    EXPECT_EQ(checklistFixRoute(QStringLiteral("payment_gateways")), "/settings/payment-gateways");
    EXPECT_EQ(checklistFixRoute(QStringLiteral("whatsapp_slots")), "/whatsapp/slots");
    EXPECT_FALSE(checklistFixRoute(QStringLiteral("orders")));
    EXPECT_FALSE(checklistFixRoute(std::nullopt));
}

} // namespace
} // namespace velmora::test
