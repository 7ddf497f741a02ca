#include "features/payments/gateway_method_switch.h"

#include "api/api_caller.h"
#include "api/payment_endpoints.h"
#include "ui/loading_overlay.h"

#include <QList>
#include <QPointer>

namespace velmora::payments {

QCoro::Task<bool> setDefaultGatewayMethod(QObject* page, MerchantPaymentGetwayEntity merchantGateway,
                                          bool isOn, qint64 meanId) {
    if (!merchantGateway.id) co_return false;
    const qint64 setUpId = *merchantGateway.id;
    QPointer<QObject> self(page);
    LoadingHold hold(page);
    auto& calls = api::APICaller::instance().payments();
    QList<qint64> active;
    for (const PaymentMeanEntity& mean :
         merchantGateway.merchantPaymentMeans.value_or(QList<PaymentMeanEntity>()))
        if (mean.id && !active.contains(*mean.id)) active.append(*mean.id);

    if (isOn != active.contains(meanId)) {
        const auto answer =
            co_await calls.toggleMerchantPaymentMean(setUpId, {.paymentMeanId = meanId, .isActive = isOn});
        if (!self || answer.failed() || answer.success() != true) co_return false;
    }
    if (!isOn || merchantGateway.isEnabled != false) co_return true;
    for (const qint64 other : active) {
        if (other == meanId) continue;
        const auto answer =
            co_await calls.toggleMerchantPaymentMean(setUpId, {.paymentMeanId = other, .isActive = false});
        if (!self || answer.failed() || answer.success() != true) co_return false;
    }
    const auto answer = co_await calls.toggleMerchantPaymentGateway(setUpId, {.isActive = true});
    co_return self && !answer.failed() && answer.success() == true;
}

} // namespace velmora::payments
