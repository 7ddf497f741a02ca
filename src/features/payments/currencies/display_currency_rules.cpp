#include "features/payments/currencies/display_currency_rules.h"

#include "core/session_facts.h"
#include "l10n/s.h"
#include "ui/number_formatters.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace velmora::payments {

namespace display_currency_rules {

bool positive(std::optional<double> value) {
    return value && *value > 0;
}

bool same(double a, double b) {
    return std::abs(a - b) < 1e-9;
}

QString part(std::optional<double> value) {
    return value ? QString::number(*value, 'g', QLocale::FloatingPointShortest) : QStringLiteral("null");
}

QString part(std::optional<qint64> value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString part(std::optional<bool> value) {
    return value ? (*value ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("null");
}

} // namespace display_currency_rules

QString numberText(std::optional<double> value) {
    if (!value || *value == 0 || !std::isfinite(*value)) return {};
    if (std::trunc(*value) == *value && std::abs(*value) < 1e15) return QString::number(qint64(*value));
    return QString::number(*value, 'f', QLocale::FloatingPointShortest);
}

QString rateText(std::optional<double> rate) {
    if (!rate || *rate == 0 || !std::isfinite(*rate)) return {};
    const double size = std::abs(*rate);
    const int digits = size >= 100 ? 0 : size >= 10 ? 2 : size >= 1 ? 3 : 4;
    QString text = QString::number(*rate, 'f', digits);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return text;
}

std::optional<double> parseNumber(const QString& text) {
    const std::optional<Decimal> typed = readTypedDecimal(text);
    return typed ? std::optional<double>(typed->toDouble()) : std::nullopt;
}

std::optional<double> deviation(const DisplayCurrencySettingEntity& setting) {
    using display_currency_rules::positive;
    if (setting.rateSource.value_or(0) != 1) return std::nullopt;
    if (!positive(setting.manualRatePerBase) || !positive(setting.autoRatePerBase)) return std::nullopt;
    return std::abs(*setting.manualRatePerBase - *setting.autoRatePerBase) / *setting.autoRatePerBase;
}

int deviationPercent(double deviation) {
    return int(std::lround(deviation * 100));
}

QString signature(const QList<DisplayCurrencySettingEntity>& list) {
    using display_currency_rules::part;
    QStringList currencies;
    currencies.reserve(list.size());
    for (const DisplayCurrencySettingEntity& c : list)
        // A missing switch or source is written as the value a save sends for it, so that switching one
        // on and off again leaves nothing to save.
        currencies.append(QStringList{part(c.currencyId), part(std::optional(c.isEnabled.value_or(false))),
                                      part(std::optional(c.rateSource.value_or(0))),
                                      part(c.manualRatePerBase), part(c.markupPercent),
                                      part(c.roundUpToNearest), part(c.roundingOffset),
                                      part(std::optional(c.allowRoundDown.value_or(false)))}
                              .join(u'|'));
    return currencies.join(u';');
}

QList<DisplayCurrencySettingEntity> availableCurrencies(const QList<DisplayCurrencySettingEntity>& list) {
    QList<DisplayCurrencySettingEntity> available;
    for (const DisplayCurrencySettingEntity& c : list)
        if (!c.isBase.value_or(false) && !c.isEnabled.value_or(false) && c.currencyId) available.append(c);
    return available;
}

QList<DisplayCurrencySettingEntity> filteredCurrencies(const QList<DisplayCurrencySettingEntity>& available,
                                                       const QString& search) {
    const QString typed = search.trimmed();
    if (typed.isEmpty()) return available;
    const QString lower = typed.toLower();
    QList<DisplayCurrencySettingEntity> found;
    for (const DisplayCurrencySettingEntity& c : available)
        if (c.currencyCode.value_or(QString()).toLower().contains(lower) ||
            c.currencyNameEn.value_or(QString()).toLower().contains(lower) ||
            c.currencyNameAr.value_or(QString()).contains(typed))
            found.append(c);
    return found;
}

QList<DisplayCurrencySettingEntity> currenciesToSend(const QList<DisplayCurrencySettingEntity>& list,
                                                     const QSet<qint64>& savedEnabledIds) {
    QList<DisplayCurrencySettingEntity> sent;
    for (const DisplayCurrencySettingEntity& c : list)
        if (!c.isBase.value_or(false) && c.currencyId &&
            (c.isEnabled.value_or(false) || savedEnabledIds.contains(*c.currencyId)))
            sent.append(c);
    return sent;
}

RowState rowState(const DisplayCurrencySettingEntity& setting) {
    using display_currency_rules::positive;
    if (positive(setting.effectiveRate)) return RowState::ok;
    const double markup = setting.markupPercent.value_or(0);
    if (markup < 0 || markup > 100) return RowState::ok;
    if (setting.rateSource.value_or(0) == 1)
        return positive(setting.manualRatePerBase) ? RowState::cannotBePriced : RowState::awaitingManualRate;
    return RowState::cannotBePriced;
}

bool hasAlert(const DisplayCurrencySettingEntity& setting, bool previewing) {
    if (const auto away = deviation(setting); away && *away >= kFarDeviation) return true;
    if (previewing) return false;
    return rowState(setting) == RowState::cannotBePriced;
}

const QList<RoundingChoice>& roundingChoices() {
    static const QList<RoundingChoice> choices{{0, std::nullopt}, {0, 0.05},  {0, 1.0},   {0.01, 1.0},
                                               {0.1, 1.0},        {0, 100.0}, {0, 1000.0}};
    return choices;
}

QString roundingLabel(const RoundingChoice& choice, int decimals) {
    if (!choice.step) return S::current().DISPLAYCURRENCY_noRounding();
    if (choice.offset > 0) {
        const QString text = QString::number(*choice.step - choice.offset, 'f', std::max(decimals, 0));
        const qsizetype point = text.indexOf(u'.');
        // Without decimals the ending has no fraction to show: the rounded figure stands for it.
        return point < 0 ? text : text.mid(point);
    }
    return numberText(choice.step);
}

bool roundingChosen(const RoundingChoice& choice, const DisplayCurrencySettingEntity& setting) {
    using display_currency_rules::same;
    const double step = setting.roundUpToNearest.value_or(0);
    if (!choice.step) return step == 0;
    return same(step, *choice.step) && same(setting.roundingOffset.value_or(0), choice.offset);
}

void chooseRounding(DisplayCurrencySettingEntity& setting, const RoundingChoice& choice) {
    setting.roundUpToNearest = choice.step;
    setting.roundingOffset = choice.offset > 0 ? std::optional<double>(choice.offset) : std::nullopt;
}

int currencyDecimals(const DisplayCurrencySettingEntity& setting) {
    return int(std::clamp<qint64>(setting.decimalPlaces.value_or(2), 0, 8));
}

QString roundDownLimit(const DisplayCurrencySettingEntity& setting) {
    return QString::number(setting.roundUpToNearest.value_or(0) / 2, 'f', currencyDecimals(setting)) + u' ' +
           setting.currencyCode.value_or(QString());
}

std::optional<qint64> daysSinceUpdate(const std::optional<QString>& updatedAt, const QDateTime& now) {
    const QString text = updatedAt.value_or(QString()).trimmed();
    if (text.isEmpty()) return std::nullopt;
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid()) at = QDateTime::fromString(text, Qt::ISODate);
    if (!at.isValid()) return std::nullopt;
    if (at.timeSpec() == Qt::LocalTime) at.setTimeSpec(Qt::UTC); // a time without a zone is universal
    const qint64 seconds = at.toUTC().secsTo(now.toUTC());
    return seconds <= 0 ? 0 : seconds / 86400;
}

std::optional<qint64> staleRateAge(const DisplayCurrencySettingEntity& setting, const QDateTime& now) {
    if (setting.rateSource.value_or(0) != 1) return std::nullopt;
    if (const auto away = deviation(setting); away && *away >= kFarDeviation) return std::nullopt;
    const auto age = daysSinceUpdate(setting.updatedAt, now);
    if (!age || *age < kStaleRateDays) return std::nullopt;
    return age;
}

QString currencyName(const DisplayCurrencySettingEntity& setting) {
    return SessionFacts::currentLocale() == QLatin1String("ar") ? setting.currencyNameAr.value_or(QString())
                                                                : setting.currencyNameEn.value_or(QString());
}

} // namespace velmora::payments
