#pragma once

// What the restricted payment products page decides without widgets: a method's column label, whether a
// product allows a method with the changes not saved yet, those changes (kept in the order they were
// made, across pages and filters), the rows a save sends, the saved state on the products shown, and a
// product's price as the table writes it.

#include "core/json.h"
#include "models/commerce/product_records.h"
#include "models/store/payment_records.h"

#include <QList>
#include <QPair>
#include <QString>

namespace velmora::payments {

// The gateway's name, a line break and the method's title in the interface language; the title alone
// for the built-in gateway (id 1), the gateway's name alone without a title.
[[nodiscard]] QString restrictedMeanColumnLabel(const MerchantPaymentMeanEntity& mean, bool english);

// The switches that differ from what the server has: per product id, per merchant payment mean id, the
// new value; both in the order they were first changed.
using PendingRestrictions = QList<QPair<qint64, QList<QPair<qint64, bool>>>>;

[[nodiscard]] bool isAllowed(const ProductEntity& product, const MerchantPaymentMeanEntity& mean,
                             const PendingRestrictions& pending);
// Records the switch; a value equal to the saved one leaves no change behind.
void togglePending(PendingRestrictions& pending, const ProductEntity& product,
                   const MerchantPaymentMeanEntity& mean, bool value);
[[nodiscard]] int pendingCount(const PendingRestrictions& pending);
// {"ProductID", "MerchantPaymentMeanID", "Allowed"} per change, in the order of the changes.
[[nodiscard]] Json restrictionItems(const PendingRestrictions& pending);
// After a save: the products shown take the saved values.
void applySavedRestrictions(QList<ProductEntity>& shown, const PendingRestrictions& pending);

// The store currency's code, a blank and the price with the store's decimals; with VAT the product's
// classification's tax on top.
[[nodiscard]] QString restrictedProductPrice(const ProductEntity& product, bool usesVat, const QString& code,
                                             int decimals);

} // namespace velmora::payments
