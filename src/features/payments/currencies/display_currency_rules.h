#pragma once

// What the display currencies page decides without widgets: how its numbers are written and read, the
// change signature of the working list, which currencies can be added, found and sent, how far an own
// rate is from the market, whether a currency can be priced, the rounding choices and their labels, and
// the age of an own rate.

#include "models/store/display_currency_records.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace velmora::payments {

// Empty for none or 0; whole numbers without a point (1000); otherwise the shortest text (0.05).
[[nodiscard]] QString numberText(std::optional<double> value);
// Empty for none or 0; 0 fraction digits from 100 up, 2 from 10, 3 from 1 and 4 below, then the trailing
// zeros and point dropped (0.385, 12.5, 3, 250).
[[nodiscard]] QString rateText(std::optional<double> rate);
// The typed text as a number, as every decimal field reads it (readTypedDecimal: "9,5" is 9.5); none
// for an empty text or one that reads as no number.
[[nodiscard]] std::optional<double> parseNumber(const QString& text);

// How far an own rate is from the market (0.25: 25 % away); only on the own rate with both rates above 0.
[[nodiscard]] std::optional<double> deviation(const DisplayCurrencySettingEntity& setting);
// An own rate further than this from the market is confirmed before it is saved.
inline constexpr double kUnusualDeviation = 0.5;
// From this far on, the card warns.
inline constexpr double kFarDeviation = 0.2;
// The deviation as the whole percentage the texts show.
[[nodiscard]] int deviationPercent(double deviation);

// The saved values of every currency, in order (a missing switch or rate source as its default); equal
// signatures mean nothing to save.
[[nodiscard]] QString signature(const QList<DisplayCurrencySettingEntity>& list);

// Not the store currency, not offered and with an id, in list order.
[[nodiscard]] QList<DisplayCurrencySettingEntity>
availableCurrencies(const QList<DisplayCurrencySettingEntity>& list);
// The add dialog's search: the code and English name without regard to case, the Arabic name as typed.
[[nodiscard]] QList<DisplayCurrencySettingEntity>
filteredCurrencies(const QList<DisplayCurrencySettingEntity>& available, const QString& search);
// What a save sends: every currency other than the store's with an id that is offered, or was at load.
[[nodiscard]] QList<DisplayCurrencySettingEntity>
currenciesToSend(const QList<DisplayCurrencySettingEntity>& list, const QSet<qint64>& savedEnabledIds);

enum class RowState { ok, awaitingManualRate, cannotBePriced };
[[nodiscard]] RowState rowState(const DisplayCurrencySettingEntity& setting);
// The alert mark of a closed card: far from the market, or (while no preview runs) not priceable.
[[nodiscard]] bool hasAlert(const DisplayCurrencySettingEntity& setting, bool previewing);

struct RoundingChoice {
    double offset = 0;
    std::optional<double> step; // none: no rounding
};
[[nodiscard]] const QList<RoundingChoice>& roundingChoices();
// "No rounding"; an ending from the point on (".99" with two decimals, ".990" with three); or the step.
[[nodiscard]] QString roundingLabel(const RoundingChoice& choice, int decimals);
[[nodiscard]] bool roundingChosen(const RoundingChoice& choice, const DisplayCurrencySettingEntity& setting);
// Sets the step and the ending of the choice; the round-down switch stays as it was.
void chooseRounding(DisplayCurrencySettingEntity& setting, const RoundingChoice& choice);
// The most a price can go down when rounding to the nearest: half the step with the currency's decimals
// and its code ("0.50 USD").
[[nodiscard]] QString roundDownLimit(const DisplayCurrencySettingEntity& setting);
[[nodiscard]] int currencyDecimals(const DisplayCurrencySettingEntity& setting);

// Whole days from `updatedAt` (ISO-8601; universal time when it names no zone) to `now`, 0 when in the
// future; none for a missing or unreadable time.
[[nodiscard]] std::optional<qint64> daysSinceUpdate(const std::optional<QString>& updatedAt,
                                                    const QDateTime& now);
// From this age on, an own rate is worth checking.
inline constexpr qint64 kStaleRateDays = 30;
// The age of an own rate worth a notice: on the own rate, not far from the market, 30 days or older.
[[nodiscard]] std::optional<qint64> staleRateAge(const DisplayCurrencySettingEntity& setting,
                                                 const QDateTime& now);

// The currency's name in the interface language.
[[nodiscard]] QString currencyName(const DisplayCurrencySettingEntity& setting);

} // namespace velmora::payments
