#include "features/payments/gateway_rules.h"

#include <algorithm>

namespace velmora::payments {

namespace gateway_rules {

bool counts(qint64 meanId, std::optional<bool> hasBankAccounts) {
    return meanId != kBankTransferMean || hasBankAccounts.value_or(false);
}

bool switchedOn(const MerchantPaymentGetwayEntity& gateway) {
    return gateway.isActivated.value_or(false) && gateway.isEnabled.value_or(false);
}

bool meanOn(const MerchantPaymentGetwayEntity& gateway, qint64 meanId) {
    if (!switchedOn(gateway) || !gateway.merchantPaymentMeans) return false;
    return std::any_of(gateway.merchantPaymentMeans->cbegin(), gateway.merchantPaymentMeans->cend(),
                       [meanId](const PaymentMeanEntity& mean) { return mean.id == meanId; });
}

} // namespace gateway_rules

using namespace gateway_rules;

bool isBuiltIn(const MerchantPaymentGetwayEntity& gateway) {
    return gateway.paymentGetwayID == kBuiltInGatewayId;
}

int liveMethodCount(const MerchantPaymentGetwayEntity& gateway, std::optional<bool> hasBankAccounts) {
    if (!switchedOn(gateway) || !gateway.merchantPaymentMeans) return 0;
    return int(std::count_if(gateway.merchantPaymentMeans->cbegin(), gateway.merchantPaymentMeans->cend(),
                             [hasBankAccounts](const PaymentMeanEntity& mean) {
                                 return counts(mean.id.value_or(0), hasBankAccounts);
                             }));
}

int totalLiveMethods(const QList<MerchantPaymentGetwayEntity>& gateways,
                     std::optional<bool> hasBankAccounts) {
    int total = 0;
    for (const MerchantPaymentGetwayEntity& gateway : gateways)
        total += liveMethodCount(gateway, hasBankAccounts);
    return total;
}

int setUpGatewayCount(const QList<MerchantPaymentGetwayEntity>& gateways) {
    return int(
        std::count_if(gateways.cbegin(), gateways.cend(),
                      [](const MerchantPaymentGetwayEntity& gateway) { return gateway.id.has_value(); }));
}

BuiltInMethodState builtInMethodState(const MerchantPaymentGetwayEntity& builtIn, qint64 meanId,
                                      int totalLive, std::optional<bool> hasBankAccounts) {
    BuiltInMethodState state;
    state.on = meanOn(builtIn, meanId);
    state.live = state.on && counts(meanId, hasBankAccounts);
    state.onlyLive = state.live && totalLive < 2;
    return state;
}

namespace gateway_rules {

bool holdsAllLive(const MerchantPaymentGetwayEntity& gateway, int totalLive,
                  std::optional<bool> hasBankAccounts) {
    const int live = liveMethodCount(gateway, hasBankAccounts);
    return live > 0 && live == totalLive;
}

} // namespace gateway_rules

using namespace gateway_rules;

GatewayBlock switchBlock(const MerchantPaymentGetwayEntity& gateway, int totalLive,
                         std::optional<bool> hasBankAccounts) {
    // Switching on is never blocked.
    if (gateway.isEnabled.value_or(false) && holdsAllLive(gateway, totalLive, hasBankAccounts))
        return GatewayBlock::LastLiveMethod;
    return GatewayBlock::None;
}

GatewayBlock deleteBlock(const MerchantPaymentGetwayEntity& gateway, int totalLive, int setUpCount,
                         std::optional<bool> hasBankAccounts) {
    if (holdsAllLive(gateway, totalLive, hasBankAccounts)) return GatewayBlock::LastLiveMethod;
    if (setUpCount < 2) return GatewayBlock::LastGateway;
    return GatewayBlock::None;
}

bool availableIn(const std::optional<PaymentGatewayEntity>& gateway,
                 const std::optional<QString>& storeCountry) {
    if (!gateway || !gateway->supportedCountryCodes || gateway->supportedCountryCodes->isEmpty()) return true;
    if (!storeCountry || storeCountry->isEmpty()) return true;
    return gateway->supportedCountryCodes->contains(*storeCountry, Qt::CaseInsensitive);
}

QList<GatewayRow> gatewayRows(const QList<MerchantPaymentGetwayEntity>& gateways) {
    QList<GatewayRow> leading;
    QList<GatewayRow> trailing;
    for (int i = 0; i < gateways.size(); ++i) {
        const MerchantPaymentGetwayEntity& gateway = gateways[i];
        if (isBuiltIn(gateway)) {
            for (const qint64 mean : {kCashOnDeliveryMean, kBankTransferMean}) {
                const bool on = meanOn(gateway, mean);
                (on ? leading : trailing).append({i, mean, on});
            }
            continue;
        }
        const bool activated = gateway.isActivated.value_or(false);
        (activated ? leading : trailing).append({i, std::nullopt, activated});
    }
    return leading + trailing;
}

QStringList sortedCurrencyCodes(const std::optional<QStringList>& codes) {
    QStringList sorted = codes.value_or(QStringList());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QList<std::optional<qint64>> methodOrder(const QList<GatewayMeanEntity>& methods) {
    QList<std::optional<qint64>> order;
    order.reserve(methods.size());
    for (const GatewayMeanEntity& method : methods)
        order.append(method.paymentMeanId);
    return order;
}

bool orderChanged(const QList<GatewayMeanEntity>& methods, const QList<std::optional<qint64>>& saved) {
    return methodOrder(methods) != saved;
}

QList<qint64> orderToSave(const QList<GatewayMeanEntity>& methods) {
    QList<qint64> ids;
    for (const GatewayMeanEntity& method : methods)
        if (method.paymentMeanId) ids.append(*method.paymentMeanId);
    return ids;
}

void moveMethod(QList<GatewayMeanEntity>& methods, int from, int to) {
    if (from < 0 || from >= methods.size() || to < 0 || to >= methods.size() || from == to) return;
    methods.move(from, to);
}

qint64 methodType(const GatewayMeanEntity& method) {
    if (method.paymentMeanId) return *method.paymentMeanId;
    if (method.paymentMean && method.paymentMean->id) return *method.paymentMean->id;
    return 0;
}

} // namespace velmora::payments
