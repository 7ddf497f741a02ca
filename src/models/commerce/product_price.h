#pragma once

// A product's price as every page shows it: its selling price, with its classification's VAT when the
// store uses VAT, reckoned in exact decimals and rounded once, half away from zero, to the store currency's
// decimals. 29.25 with 5 % is 30.7125 and reads OMR 30.713 wherever it stands.

#include "core/decimal.h"

#include <QString>

namespace velmora {

struct ProductEntity;

// The net amount with `taxPercentage` % added, not rounded.
[[nodiscard]] Decimal withVat(const Decimal& net, qint64 taxPercentage);
// The product's price, with VAT when the store uses it (a missing price or percentage counts 0), not rounded.
[[nodiscard]] Decimal shownSellingPrice(const ProductEntity& product, bool storeUsesVat);
// A money amount with the store currency's decimals ("30.713").
[[nodiscard]] QString storeAmountText(const Decimal& amount);
// The store currency's code, a space and the product's price ("OMR 30.713").
[[nodiscard]] QString sellingPriceText(const ProductEntity& product, bool storeUsesVat);

} // namespace velmora
