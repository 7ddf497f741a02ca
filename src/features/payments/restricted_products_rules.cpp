#include "features/payments/restricted_products_rules.h"

#include "models/commerce/product_price.h"
#include <algorithm>

namespace velmora::payments {

namespace restricted_products_rules {

bool savedAllowed(const ProductEntity& product, qint64 meanId) {
    return product.allowedMerchantPaymentMeanIDs && product.allowedMerchantPaymentMeanIDs->contains(meanId);
}

} // namespace restricted_products_rules

QString restrictedMeanColumnLabel(const MerchantPaymentMeanEntity& mean, bool english) {
    QString gateway;
    if (mean.getwayMean && mean.getwayMean->paymentGetwayId != 1 && mean.getwayMean->paymentGetway) {
        const PaymentGatewayEntity& g = *mean.getwayMean->paymentGetway;
        gateway = (english ? g.getwayNameEn : g.getwayNameAr).value_or(QString());
    }
    QString title;
    if (mean.paymentMean)
        title = (english ? mean.paymentMean->titleEn : mean.paymentMean->titleAr).value_or(QString());
    if (gateway.isEmpty()) return title;
    if (title.isEmpty()) return gateway;
    return gateway + u'\n' + title;
}

bool isAllowed(const ProductEntity& product, const MerchantPaymentMeanEntity& mean,
               const PendingRestrictions& pending) {
    if (!product.id || !mean.id) return false;
    for (const auto& [productId, changes] : pending)
        if (productId == *product.id)
            for (const auto& [meanId, value] : changes)
                if (meanId == *mean.id) return value;
    return restricted_products_rules::savedAllowed(product, *mean.id);
}

void togglePending(PendingRestrictions& pending, const ProductEntity& product,
                   const MerchantPaymentMeanEntity& mean, bool value) {
    if (!product.id || !mean.id) return;
    const bool saved = restricted_products_rules::savedAllowed(product, *mean.id);
    auto at = std::find_if(pending.begin(), pending.end(),
                           [&](const auto& entry) { return entry.first == *product.id; });
    if (value == saved) {
        if (at == pending.end()) return;
        at->second.removeIf([&](const auto& change) { return change.first == *mean.id; });
        if (at->second.isEmpty()) pending.erase(at);
        return;
    }
    if (at == pending.end()) {
        pending.append(QPair<qint64, QList<QPair<qint64, bool>>>(*product.id, {}));
        at = pending.end() - 1;
    }
    for (auto& change : at->second)
        if (change.first == *mean.id) {
            change.second = value;
            return;
        }
    at->second.append({*mean.id, value});
}

int pendingCount(const PendingRestrictions& pending) {
    int count = 0;
    for (const auto& entry : pending)
        count += int(entry.second.size());
    return count;
}

Json restrictionItems(const PendingRestrictions& pending) {
    Json items = Json::array();
    for (const auto& [productId, changes] : pending)
        for (const auto& [meanId, value] : changes)
            items.push_back(
                Json{{"ProductID", productId}, {"MerchantPaymentMeanID", meanId}, {"Allowed", value}});
    return items;
}

void applySavedRestrictions(QList<ProductEntity>& shown, const PendingRestrictions& pending) {
    for (ProductEntity& product : shown) {
        if (!product.id) continue;
        for (const auto& [productId, changes] : pending) {
            if (productId != *product.id) continue;
            QList<qint64> allowed = product.allowedMerchantPaymentMeanIDs.value_or(QList<qint64>());
            for (const auto& [meanId, value] : changes) {
                allowed.removeAll(meanId);
                if (value) allowed.append(meanId);
            }
            product.allowedMerchantPaymentMeanIDs = allowed;
        }
    }
}

QString restrictedProductPrice(const ProductEntity& product, bool usesVat, const QString& code,
                               int decimals) {
    return code + u' ' + shownSellingPrice(product, usesVat).toStringAsFixed(std::max(decimals, 0));
}

} // namespace velmora::payments
