#include "features/overview/statistics_figures.h"

#include "core/session_facts.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace velmora::overview {

MonthRange monthOf(const QDate& today) {
    const QDate first(today.year(), today.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

NiceAxis niceAxis(double maximum, double emptyMax) {
    if (!(maximum > 0)) return {emptyMax / 5, emptyMax};
    const double raw = maximum / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double n = raw / magnitude;
    double step = 10;
    if (n <= 1)
        step = 1;
    else if (n <= 2)
        step = 2;
    else if (n <= 2.5)
        step = 2.5;
    else if (n <= 5)
        step = 5;
    const double interval = step * magnitude;
    // The small allowance keeps a maximum that is an exact multiple from landing one interval short.
    return {interval, (std::floor(maximum / interval + 1e-9) + 1) * interval};
}

namespace statistics_figures {

QString withoutTrailingZeros(QString text) {
    if (!text.contains(u'.')) return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

// The short compact notation: two significant digits below 100 of the unit, whole units above.
QString compactText(double value) {
    struct Unit {
        double size;
        char16_t suffix;
    };
    static constexpr std::array<Unit, 4> units{{{1e12, u'T'}, {1e9, u'B'}, {1e6, u'M'}, {1e3, u'K'}}};
    const double magnitude = std::abs(value);
    for (const Unit& unit : units) {
        if (magnitude < unit.size) continue;
        const double scaled = value / unit.size;
        const int decimals = std::abs(scaled) < 10 ? 1 : 0;
        return withoutTrailingZeros(QString::number(scaled, 'f', decimals)) + QChar(unit.suffix);
    }
    return withoutTrailingZeros(QString::number(value, 'f', std::abs(value) < 10 ? 1 : 0));
}

} // namespace statistics_figures

using namespace statistics_figures;

QString axisLabel(double value, double interval) {
    if (interval >= 1000) return compactText(value);
    int decimals = 4;
    for (int d = 0; d <= 3; ++d) {
        const double scaled = interval * std::pow(10.0, d);
        if (std::abs(scaled - std::round(scaled)) <= 1e-6) {
            decimals = d;
            break;
        }
    }
    return QString::number(value, 'f', decimals);
}

QString rowCurrencyCode(const StatisticsItemEntity& row) {
    if (row.currency && row.currency->currencyCode) return *row.currency->currencyCode;
    return SessionFacts::storeCurrencyCode();
}

int rowDecimals(const StatisticsItemEntity& row) {
    if (row.currency && row.currency->decimalPlaces) return int(*row.currency->decimalPlaces);
    return SessionFacts::storeCurrencyDecimals();
}

namespace statistics_figures {

// The row's own currency code; nothing when it carries none.
std::optional<QString> ownCurrency(const StatisticsItemEntity& row) {
    if (row.currency && row.currency->currencyCode) return row.currency->currencyCode;
    return std::nullopt;
}

bool inStoreCurrency(const StatisticsItemEntity& row) {
    return rowCurrencyCode(row) == SessionFacts::storeCurrencyCode();
}

} // namespace statistics_figures

using namespace statistics_figures;

CurrencyRows inOneCurrency(const QList<StatisticsItemEntity>& series) {
    CurrencyRows result;
    for (const StatisticsItemEntity& row : series)
        if (inStoreCurrency(row)) result.rows << row;
    if (!result.rows.isEmpty()) {
        result.currencyCode = SessionFacts::storeCurrencyCode();
        result.decimals = rowDecimals(result.rows.first());
        return result;
    }
    if (series.isEmpty()) return result;
    const std::optional<QString> first = ownCurrency(series.first());
    for (const StatisticsItemEntity& row : series)
        if (ownCurrency(row) == first) result.rows << row;
    result.currencyCode = first;
    result.decimals = rowDecimals(series.first());
    return result;
}

std::optional<StatisticsItemEntity> moneyRow(const QList<StatisticsItemEntity>& series) {
    for (const StatisticsItemEntity& row : series)
        if (inStoreCurrency(row)) return row;
    if (series.isEmpty()) return std::nullopt;
    return series.first();
}

QString amountText(double value, int decimals) {
    return QString::number(value, 'f', qBound(0, decimals, 6));
}

QString chartTitle(const QString& title, const std::optional<QString>& currencyCode) {
    if (!currencyCode || currencyCode->isEmpty()) return title;
    return title + QStringLiteral(" (") + *currencyCode + u')';
}

QList<StatisticsItemEntity> conversionWindow(const QList<StatisticsItemEntity>& series, const QDate& today) {
    QList<StatisticsItemEntity> window;
    const QDate current(today.year(), today.month(), 1);
    for (int back = 4; back >= 0; --back) {
        const QDate month = current.addMonths(-back);
        const StatisticsItemEntity* found = nullptr;
        for (const StatisticsItemEntity& row : series) {
            if (!row.fromDate || !row.fromDate->isValid()) continue;
            const QDate date = row.fromDate->date();
            if (date.year() == month.year() && date.month() == month.month()) {
                found = &row;
                break;
            }
        }
        if (found) {
            window << *found;
        } else {
            StatisticsItemEntity empty;
            empty.percentage = 0.0;
            empty.fromDate = QDateTime(month, QTime(0, 0));
            window << empty;
        }
    }
    return window;
}

QString shortMonthName(int month, bool arabic) {
    static const std::array<const char*, 12> english{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const std::array<const char*, 12> arabicNames{"يناير",  "فبراير", "مارس",   "أبريل",
                                                         "مايو",   "يونيو",  "يوليو",  "أغسطس",
                                                         "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"};
    const int index = (month >= 1 && month <= 12) ? month - 1 : 0;
    return QString::fromUtf8(arabic ? arabicNames[size_t(index)] : english[size_t(index)]);
}

bool isBlockingChecklistKey(const std::optional<QString>& key) {
    static const QStringList blocking{QStringLiteral("no_payment"), QStringLiteral("no_products"),
                                      QStringLiteral("signin_message"), QStringLiteral("signin_wallet"),
                                      QStringLiteral("wallet_below_zero")};
    return key && blocking.contains(*key);
}

bool staysWarningDuringSetup(const std::optional<QString>& key) {
    return key && *key == QLatin1String("wallet_below_zero");
}

std::optional<QString> checklistFixRoute(const std::optional<QString>& page) {
    static const QList<std::pair<QString, QString>> routes{
        {QStringLiteral("payment_gateways"), QStringLiteral("/settings/payment-gateways")},
        {QStringLiteral("products"), QStringLiteral("/products")},
        {QStringLiteral("wallet"), QStringLiteral("/wallet")},
        {QStringLiteral("delivery_policies"), QStringLiteral("/settings/delivery-policies")},
        {QStringLiteral("whatsapp_slots"), QStringLiteral("/whatsapp/slots")},
        {QStringLiteral("subscriptions"), QStringLiteral("/subscriptions")},
    };
    if (!page) return std::nullopt;
    for (const auto& [name, route] : routes)
        if (name == *page) return route;
    return std::nullopt;
}

bool checklistHasOpenItem(const StoreChecklistEntity* checklist) {
    if (!checklist || !checklist->items) return false;
    for (const StoreChecklistItemEntity& item : *checklist->items)
        if (!item.done.value_or(false)) return true;
    return false;
}

QList<StoreChecklistItemEntity> orderedChecklistItems(const StoreChecklistEntity& checklist) {
    const QList<StoreChecklistItemEntity> items = checklist.items.value_or(QList<StoreChecklistItemEntity>{});
    if (checklist.setup.value_or(false)) return items;
    QList<StoreChecklistItemEntity> blocking;
    QList<StoreChecklistItemEntity> others;
    for (const StoreChecklistItemEntity& item : items)
        (isBlockingChecklistKey(item.key) ? blocking : others) << item;
    return blocking + others;
}

ChecklistMark checklistMark(const StoreChecklistItemEntity& item, bool setup) {
    if (item.done.value_or(false)) return ChecklistMark::done;
    if (setup && !staysWarningDuringSetup(item.key)) return ChecklistMark::pending;
    return isBlockingChecklistKey(item.key) ? ChecklistMark::blocking : ChecklistMark::warning;
}

} // namespace velmora::overview
