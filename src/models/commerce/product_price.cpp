#include "models/commerce/product_price.h"

#include "core/session_facts.h"
#include "models/commerce/product_records.h"

namespace velmora {

Decimal withVat(const Decimal& net, qint64 taxPercentage) {
    return net + net * Decimal(taxPercentage) * *Decimal::parse(u"0.01");
}

Decimal shownSellingPrice(const ProductEntity& product, bool storeUsesVat) {
    const Decimal net = Decimal::fromDouble(product.sellingPrice.value_or(0)).value_or(Decimal());
    if (!storeUsesVat) return net;
    return withVat(net, product.classification ? product.classification->taxPercentage.value_or(0) : 0);
}

QString storeAmountText(const Decimal& amount) {
    return amount.toStringAsFixed(std::max(0, SessionFacts::storeCurrencyDecimals()));
}

QString sellingPriceText(const ProductEntity& product, bool storeUsesVat) {
    return SessionFacts::storeCurrencyCode() + u' ' +
           storeAmountText(shownSellingPrice(product, storeUsesVat));
}

} // namespace velmora
