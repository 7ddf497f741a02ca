#pragma once

// How the subscription screens write an amount of money: through Decimal, rounded half away from zero
// to the currency's decimals, then a space and the currency code (the whole trimmed when the code is
// empty). Every amount of the add-ons dialog and the plan pages goes through here.

#include "core/decimal.h"

#include <QString>

#include <optional>

namespace velmora::subscriptions {

// `decimals` absent reads as 2; a negative count as 0.
[[nodiscard]] QString subscriptionMoney(double amount, std::optional<qint64> decimals,
                                        const std::optional<QString>& currencyCode);
// The figure alone, with exactly that many decimals: "3.500".
[[nodiscard]] QString moneyFigure(double amount, std::optional<qint64> decimals);
// The amount as an exact decimal rounded to the currency's decimals, never fewer than two: what a wallet
// top-up is asked for (a shortfall of 3.5 in a currency without decimals asks for 3.50).
[[nodiscard]] Decimal topUpAmount(double shortfall, std::optional<qint64> walletDecimals);

} // namespace velmora::subscriptions
