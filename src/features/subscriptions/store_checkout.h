#pragma once

// The store plans page's subscribe dialog and card checkout: what the dialog shows for a plan's price
// quote (the amount in the display currency, its rial equivalent, the downgrade warnings, whether
// "Subscribe" may be pressed), decided without widgets. The dialog itself, the wallet and card paths,
// the invoice-details check and its dialog are members of SubscriptionView (store_checkout.cpp).

#include "core/decimal.h"
#include "models/store/subscription_records.h"
#include "models/store/wallet_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::subscriptions {

struct CheckoutInputs {
    SubscriptionPlanEntity plan;
    MerchantSubscriptionEntity subscription;
    NewSubscriptionPriceEntity quote;
    QList<CurrencyEntity> currencies;
    bool yearly = true;
    QString storeCurrency;
    int storeDecimals = 3;
    QString storeCountry;
};

struct CheckoutFigures {
    Decimal net;      // price less discount
    QString code;     // the display currency, upper case
    int decimals = 3; // its decimals
    Decimal omrNet;   // the net amount in rials (the net amount itself when it cannot be converted)
    int omrDecimals = 3;
    bool chargedInOmr = false;  // the note that prices are charged in rials
    bool approximation = false; // the "≈" line with the rial amount
    bool isDowngrade = false;
    bool currentExpired = false;
    bool showCashback = false;
    bool listRequirements = false;
    bool canSubscribe = true;
    int width = 0;
};

[[nodiscard]] CheckoutFigures checkoutFigures(const CheckoutInputs& in);
// "plan=7, yearly=true": what a checkout report names.
[[nodiscard]] QString checkoutReportDetails(qint64 planId, bool yearly);

} // namespace velmora::subscriptions
