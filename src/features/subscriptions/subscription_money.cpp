#include "features/subscriptions/subscription_money.h"

#include "l10n/inline_text.h"
#include "l10n/isolate.h"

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
    // Inside an Arabic line the amount keeps its figure before its currency.
    const QString text = (moneyFigure(amount, decimals) + u' ' + currencyCode.value_or(QString())).trimmed();
    return l10n::arabicInterface() ? l10n::isolate(text, Qt::LeftToRight) : text;
}

Decimal topUpAmount(double shortfall, std::optional<qint64> walletDecimals) {
    const int places = std::max(subscription_money::placesOf(walletDecimals), 2);
    return Decimal::fromDouble(shortfall).value_or(Decimal()).rounded(places);
}

} // namespace velmora::subscriptions
