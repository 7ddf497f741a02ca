#pragma once

// The subscription and add-on calls of the endpoint catalogue. Call them as
// APICaller::instance().subscriptions().method(…). Definitions in subscription_endpoints.cpp.

#include "api/endpoints.h"
#include "core/json.h"
#include "models/store/addition_records.h"
#include "models/store/payment_records.h"
#include "models/store/subscription_records.h"

#include <QList>
#include <QPair>

namespace velmora::api {

// Add-on changes: type id and new quantity, in the order the dialog lists them.
using AdditionChanges = QList<QPair<qint64, qint64>>;

// A plan paid by card: a new card (kept for later when saveCard is set) or a saved one.
struct SubscriptionPaymentRequest {
    qint64 planId = 0;
    qint64 periodId = 0;
    bool saveCard = false;
    std::optional<qint64> savedCardId;
};

// The add-ons to save for a service; the request key repeats with a repeated save.
struct AdditionsSave {
    QString service;
    QString requestId;
    AdditionChanges changes;
    double maxTotal = 0;
};

class SubscriptionEndpoints : public Endpoints {
public:
    using Endpoints::Endpoints;

    [[nodiscard]] Reply<MerchantSubscriptionEntity> getMerchantSubscription();
    [[nodiscard]] Reply<QList<SubscriptionPlanEntity>> getMainSubscriptionPlans();
    [[nodiscard]] Reply<QList<SubscriptionPlanEntity>> getMyAvailableCustomPlans();
    // periodId: 1 monthly, 2 yearly.
    [[nodiscard]] ComposedReply<NewSubscriptionPriceEntity> calculateNewSubscriponPlanPrice(qint64 periodId,
                                                                                            qint64 planId);
    [[nodiscard]] Reply<SubscriptionBillingEntity> getSubscriptionBilling();
    [[nodiscard]] Reply<SubscriptionBillingEntity>
    completeSubscriptionDetails(std::optional<QString> name, std::optional<QString> phoneNo);
    [[nodiscard]] Reply<SubscriptionBillingEntity> setSubscriptionWalletAutoRenew(bool enabled);
    // The payment session whose data goes to postPaymentMain.
    [[nodiscard]] Reply<EncryptedEntity> generateMerchantSubscription(SubscriptionPaymentRequest payment);
    [[nodiscard]] Reply<SubscriptionBillingEntity> subscribeViaWallet(qint64 periodId, qint64 planId);

    // Add-ons of a service, "ecommerce" or "messaging".
    [[nodiscard]] Reply<AdditionsEntity> getAdditions(QString service);
    // Silent: the add-ons dialog shows a failed quote itself.
    [[nodiscard]] Reply<AdditionsQuoteEntity> quoteAdditions(AdditionChanges changes, QString service);
    // Unreported and silent: the dialog reads a failure itself and repeats with the same request key.
    [[nodiscard]] Reply<Json> saveAdditions(AdditionsSave save);
};

} // namespace velmora::api
