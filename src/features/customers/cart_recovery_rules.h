#pragma once

// Abandoned-cart recovery without pixels: the quiet hours, kept in UTC and shown on the machine's own
// clock, the typed numbers, the results' figures and the campaigns' order.

#include "models/commerce/cart_recovery_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::customers {

// The machine's offset from UTC in whole hours, the fraction cut towards zero (+5:30 is 5, −3:30 is −3),
// read afresh at every call.
[[nodiscard]] int tzOffsetHours();
// An hour of the stored quiet period on the local clock, and back; both wrap into 0 to 23.
[[nodiscard]] std::optional<qint64> utcToLocalHour(std::optional<qint64> hour);
[[nodiscard]] std::optional<qint64> localToUtcHour(std::optional<qint64> hour);
// A typed whole number, trimmed; none for an empty text or one that is no whole number.
[[nodiscard]] std::optional<qint64> typedWhole(const QString& text);
// What a number field shows: empty for none.
[[nodiscard]] QString wholeText(std::optional<qint64> value);

// The results' figures: a rate as a percentage with one decimal ("33.3%"), money with two ("12.50").
[[nodiscard]] QString recoveryRateText(std::optional<double> rate);
[[nodiscard]] QString recoveredRevenueText(std::optional<double> revenue);

// A campaign's name, "—" when it has none.
[[nodiscard]] QString campaignName(const CartRecoveryScriptEntity& campaign);
// Whether a campaign sends by itself (its mode 1, or no mode).
[[nodiscard]] bool automaticCampaign(const CartRecoveryScriptEntity& campaign);

// Moves the campaign at `from` into the gap `to` (0 to the count, as a drop gives it) and answers the ids
// of the new order, leaving out ids that are not above 0.
QList<qint64> moveCampaign(QList<CartRecoveryScriptEntity>& campaigns, int from, int to);

} // namespace velmora::customers
