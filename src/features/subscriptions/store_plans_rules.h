#pragma once

// The store plans page's decisions without widgets: which plans are listed and in what order, where the
// line between the platform's plans and the store's own stands, a plan's price for the store's country
// and the currency it is shown in, whether the current plan has run out, and the bill's totals line.

#include "models/store/subscription_records.h"
#include "models/store/wallet_records.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace velmora::subscriptions {

[[nodiscard]] QSet<qint64> generalPlanIds(const QList<SubscriptionPlanEntity>& mainPlans);
// The main plans, then the custom ones not listed yet, then the current plan when neither list holds it;
// the platform's plans first, each kind by level and then by id.
[[nodiscard]] QList<SubscriptionPlanEntity>
displayPlans(const QList<SubscriptionPlanEntity>& mainPlans, const QList<SubscriptionPlanEntity>& customPlans,
             const std::optional<SubscriptionPlanEntity>& current);
// The index of the first plan that is not one of the platform's, when it is not the first of the list.
[[nodiscard]] std::optional<int> separatorIndex(const QList<SubscriptionPlanEntity>& plans,
                                                const QSet<qint64>& generalIds);

// The plan's price for the store's country, else its Omani price in currency 6, else none.
[[nodiscard]] std::optional<SubscriptionPlanCountryPriceEntity>
countryPrice(const SubscriptionPlanEntity& plan, const QString& storeCountry);
// The currency of the country price among the supported ones, else the store's own among them, else none.
[[nodiscard]] std::optional<CurrencyEntity>
displayCurrency(const std::optional<SubscriptionPlanCountryPriceEntity>& price,
                const QList<CurrencyEntity>& currencies, const QString& storeCurrency);

// The end of the period has passed; a zone-less date is UTC, one that does not read has not passed.
[[nodiscard]] bool periodEnded(const std::optional<QString>& endDate);
// The plan's own colour, blue-grey 600 when it has none that reads.
[[nodiscard]] QColor planColor(const SubscriptionPlanEntity& plan);
// The plan's name in the interface language, empty when absent.
[[nodiscard]] QString planName(const SubscriptionPlanEntity& plan);

// "120.000 OMR / Per Year", or with add-ons "plan 100.000 + Branches (2) 20.000 = 120.000 OMR / Per Year".
[[nodiscard]] QString totalText(const SubscriptionTotalEntity& total);
// An amount with exactly the wallet decimals and the wallet currency, as the auto-renew card writes it.
[[nodiscard]] QString billingMoney(const SubscriptionBillingEntity& billing, double amount);

} // namespace velmora::subscriptions
