#include "features/subscriptions/subscription_money.h"

#include <algorithm>

namespace velmora::subscriptions {

namespace subscription_money {

int placesOf(std::optional<qint64> decimals) {
    return int(std::clamp<qint64>(decimals.value_or(2), 0, 10));
}

} // namespace subscription_money

QString moneyFigure(double amount, std::optional<qint64> decimals) {
    const std::optional<Decimal> exact = Decimal::fromDouble(amount);
    return exact.value_or(Decimal()).toStringAsFixed(subscription_money::placesOf(decimals));
}

QString subscriptionMoney(double amount, std::optional<qint64> decimals,
                          const std::optional<QString>& currencyCode) {
    return (moneyFigure(amount, decimals) + u' ' + currencyCode.value_or(QString())).trimmed();
}

Decimal topUpAmount(double shortfall, std::optional<qint64> walletDecimals) {
    const int places = std::max(subscription_money::placesOf(walletDecimals), 2);
    return Decimal::fromDouble(shortfall).value_or(Decimal()).rounded(places);
}

} // namespace velmora::subscriptions
