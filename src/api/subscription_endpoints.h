#pragma once

// The subscription and add-on calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in subscription_endpoints.cpp.

#include "api/endpoint_types.h"
#include "core/json.h"
#include "models/store/addition_records.h"
#include "models/store/payment_records.h"
#include "models/store/subscription_records.h"

#include <QList>
#include <QPair>

namespace velmora::api {

// Add-on changes: type id and new quantity, in the order the dialog lists them.
using AdditionChanges = QList<QPair<qint64, qint64>>;

class SubscriptionEndpoints {
public:
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<MerchantSubscriptionEntity>>> getMerchantSubscription();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<SubscriptionPlanEntity>>>> getMainSubscriptionPlans();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<SubscriptionPlanEntity>>>> getMyAvailableCustomPlans();
    // periodId: 1 monthly, 2 yearly.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<NewSubscriptionPriceEntity>>>
    calculateNewSubscriponPlanPrice(qint64 periodId, qint64 planId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<SubscriptionBillingEntity>>> getSubscriptionBilling();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<SubscriptionBillingEntity>>>
    completeSubscriptionDetails(std::optional<QString> name, std::optional<QString> phoneNo);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<SubscriptionBillingEntity>>> setSubscriptionWalletAutoRenew(bool enabled);
    // The payment session whose data goes to postPaymentMain.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<EncryptedEntity>>>
    generateMerchantSubscription(qint64 periodId, qint64 planId, bool saveCard, std::optional<qint64> savedCardId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<SubscriptionBillingEntity>>> subscribeViaWallet(qint64 periodId, qint64 planId);

    // Add-ons of a service, "ecommerce" or "messaging".
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<AdditionsEntity>>> getAdditions(QString service);
    // Silent: the add-ons dialog shows a failed quote itself.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<AdditionsQuoteEntity>>> quoteAdditions(AdditionChanges changes, QString service);
    // Unreported and silent: the dialog reads a failure itself and repeats with the same request key.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    saveAdditions(AdditionChanges changes, QString requestId, QString service, double maxTotal);
};

} // namespace velmora::api
