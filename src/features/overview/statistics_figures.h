#pragma once

// What the store overview decides without drawing: the month it asks for, the value axes of its charts,
// the one currency a chart shows, the conversion window and the order and marks of the checklist.

#include "models/store/dashboard_start_records.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace velmora::overview {

// The first and the last day of the month of `today`.
struct MonthRange {
    QDate first;
    QDate last;
};
[[nodiscard]] MonthRange monthOf(const QDate& today);

// A value axis: labels every `interval`, from 0 to `top`, which lies strictly above the largest value.
struct NiceAxis {
    double interval = 1;
    double top = 5;
};
[[nodiscard]] NiceAxis niceAxis(double maximum, double emptyMax = 5);
// The label of `value` on an axis of this interval: compact ("1K", "2.5K", "1M") from an interval of
// 1,000, else with as few decimals as the interval needs.
[[nodiscard]] QString axisLabel(double value, double interval);

// The rows a chart or a money card shows and the currency they count in.
struct CurrencyRows {
    QList<StatisticsItemEntity> rows;
    std::optional<QString> currencyCode; // nothing: a series whose rows carry no currency
    int decimals = 0;
};
// The rows in the store's currency when the series has any, else those in the currency of its first row.
[[nodiscard]] CurrencyRows inOneCurrency(const QList<StatisticsItemEntity>& series);
// A money card's row: the one in the store's currency, else the first; nothing for an empty series.
[[nodiscard]] std::optional<StatisticsItemEntity> moneyRow(const QList<StatisticsItemEntity>& series);
[[nodiscard]] QString rowCurrencyCode(const StatisticsItemEntity& row);
[[nodiscard]] int rowDecimals(const StatisticsItemEntity& row);
// Plain digits and a point, no grouping: 12.5 with 3 decimals is "12.500".
[[nodiscard]] QString amountText(double value, int decimals);
// "Sales by Products (OMR)", or the title alone without a currency.
[[nodiscard]] QString chartTitle(const QString& title, const std::optional<QString>& currencyCode);

// The five months ending with today's, oldest first: each the series' row of that year and month, or a
// row with percentage 0 (and that month as its date) when the series has none.
[[nodiscard]] QList<StatisticsItemEntity> conversionWindow(const QList<StatisticsItemEntity>& series,
                                                           const QDate& today);
// "Jan".."Dec", or the Arabic month names.
[[nodiscard]] QString shortMonthName(int month, bool arabic);

// The checklist: blocking keys, the keys that stay warnings during set-up, the "Fix" routes.
[[nodiscard]] bool isBlockingChecklistKey(const std::optional<QString>& key);
[[nodiscard]] bool staysWarningDuringSetup(const std::optional<QString>& key);
[[nodiscard]] std::optional<QString> checklistFixRoute(const std::optional<QString>& page);
// True while at least one item is not done.
[[nodiscard]] bool checklistHasOpenItem(const StoreChecklistEntity* checklist);
// During set-up the server's order; otherwise the blocking items first, each group in the server's order.
[[nodiscard]] QList<StoreChecklistItemEntity> orderedChecklistItems(const StoreChecklistEntity& checklist);

enum class ChecklistMark { done, blocking, warning, pending };
[[nodiscard]] ChecklistMark checklistMark(const StoreChecklistItemEntity& item, bool setup);

} // namespace velmora::overview
