#include "features/subscriptions/store_plans_rules.h"

#include "core/date_time.h"
#include "features/subscriptions/subscription_money.h"
#include "l10n/s.h"
#include "ui/app_theme.h"

#include <QStringList>

#include <algorithm>

namespace velmora::subscriptions {

namespace store_plans_rules {

constexpr qint64 kOmaniCurrencyId = 6;
const QColor kBlueGrey600 = QColor::fromRgb(0x54, 0x6E, 0x7A);

bool listed(const QList<SubscriptionPlanEntity>& plans, qint64 id) {
    return std::any_of(plans.cbegin(), plans.cend(),
                       [id](const SubscriptionPlanEntity& p) { return p.id == id; });
}

} // namespace store_plans_rules

QSet<qint64> generalPlanIds(const QList<SubscriptionPlanEntity>& mainPlans) {
    QSet<qint64> ids;
    for (const SubscriptionPlanEntity& plan : mainPlans)
        if (plan.id) ids.insert(*plan.id);
    return ids;
}

QList<SubscriptionPlanEntity> displayPlans(const QList<SubscriptionPlanEntity>& mainPlans,
                                           const QList<SubscriptionPlanEntity>& customPlans,
                                           const std::optional<SubscriptionPlanEntity>& current) {
    using store_plans_rules::listed;
    QList<SubscriptionPlanEntity> plans = mainPlans;
    for (const SubscriptionPlanEntity& plan : customPlans)
        if (plan.id && !listed(plans, *plan.id)) plans.append(plan);
    if (current && current->id && !listed(plans, *current->id)) plans.append(*current);
    const QSet<qint64> general = generalPlanIds(mainPlans);
    std::stable_sort(plans.begin(), plans.end(), [&general](const auto& a, const auto& b) {
        const bool aGeneral = a.id && general.contains(*a.id);
        const bool bGeneral = b.id && general.contains(*b.id);
        if (aGeneral != bGeneral) return aGeneral;
        if (a.level.value_or(0) != b.level.value_or(0)) return a.level.value_or(0) < b.level.value_or(0);
        return a.id.value_or(0) < b.id.value_or(0);
    });
    return plans;
}

std::optional<int> separatorIndex(const QList<SubscriptionPlanEntity>& plans,
                                  const QSet<qint64>& generalIds) {
    for (int i = 0; i < plans.size(); ++i)
        if (!plans[i].id || !generalIds.contains(*plans[i].id))
            return i > 0 ? std::optional<int>(i) : std::nullopt;
    return std::nullopt;
}

std::optional<SubscriptionPlanCountryPriceEntity> countryPrice(const SubscriptionPlanEntity& plan,
                                                               const QString& storeCountry) {
    const QList<SubscriptionPlanCountryPriceEntity> prices =
        plan.countryPrices.value_or(QList<SubscriptionPlanCountryPriceEntity>{});
    for (const auto& price : prices)
        if (price.countryCode == storeCountry) return price;
    for (const auto& price : prices)
        if (price.countryCode == QLatin1String("OM") &&
            price.currencyId == store_plans_rules::kOmaniCurrencyId)
            return price;
    return std::nullopt;
}

std::optional<CurrencyEntity> displayCurrency(const std::optional<SubscriptionPlanCountryPriceEntity>& price,
                                              const QList<CurrencyEntity>& currencies,
                                              const QString& storeCurrency) {
    if (price && price->currencyId)
        for (const CurrencyEntity& currency : currencies)
            if (currency.currencyID == price->currencyId) return currency;
    for (const CurrencyEntity& currency : currencies)
        if (currency.currencyCode.value_or(QString()).toUpper() == storeCurrency.toUpper()) return currency;
    return std::nullopt;
}

bool periodEnded(const std::optional<QString>& endDate) {
    const std::optional<QDateTime> end = parseServerDateToLocal(endDate);
    return end && end->toUTC() < QDateTime::currentDateTimeUtc();
}

QColor planColor(const SubscriptionPlanEntity& plan) {
    return AppTheme::parseHexColor(plan.colorHex).value_or(store_plans_rules::kBlueGrey600);
}

QString planName(const SubscriptionPlanEntity& plan) {
    return plan.displayName().value_or(QString());
}

QString totalText(const SubscriptionTotalEntity& total) {
    const S s = S::current();
    const auto figure = [&total](std::optional<double> amount) {
        return moneyFigure(amount.value_or(0), total.currencyDecimals);
    };
    const QString period = total.periodId == 2 ? s.SUBSCRIPTIONS_perYear() : s.SUBSCRIPTIONS_perMonth();
    const QString currency = total.currencyCode.value_or(QString());
    const QList<AdditionLineEntity> lines = total.additions.value_or(QList<AdditionLineEntity>{});
    if (lines.isEmpty())
        return s.SUBSCRIPTIONS_totalPlain(
            {.total = figure(total.total), .currency = currency, .period = period});
    QStringList parts;
    for (const AdditionLineEntity& line : lines)
        parts << line.title() + u' ' + figure(line.amount);
    return s.SUBSCRIPTIONS_totalWithAdditions({.base = figure(total.baseFee),
                                               .additions = parts.join(QStringLiteral(" + ")),
                                               .total = figure(total.total),
                                               .currency = currency,
                                               .period = period});
}

QString billingMoney(const SubscriptionBillingEntity& billing, double amount) {
    return subscriptionMoney(amount, billing.walletCurrencyDecimals, billing.walletCurrencyCode);
}

} // namespace velmora::subscriptions
