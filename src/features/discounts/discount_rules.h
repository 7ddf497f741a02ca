#pragma once

// What the discounts list and the discount editor decide without their widgets: a discount's style, the
// type it is shown as, its payment-method count and period texts; the editor's entries, the checks of
// Submit in their order and the call it sends; the prices of a discount's products and the promo link.

#include "api/customer_endpoints.h"
#include "core/checked.h"
#include "models/commerce/discount_records.h"
#include "models/commerce/product_records.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace velmora::discounts {

// How a discount reaches the buyer: a promo link when "isAffiliate" is true, else a coupon when
// "isCoupon" is true, else standing (permanent); a missing flag is false.
enum class DiscountStyle { permanent, coupon, promoLink };
[[nodiscard]] DiscountStyle discountStyle(const ConfiguredDiscountEntity& discount);
// The length of "gatewayMeanIds" when not empty, else 1 when "gatewayMeanId" is set, else 0.
[[nodiscard]] int paymentMethodCount(const ConfiguredDiscountEntity& discount);
// The type a discount is shown and edited as: a payment-method discount (9) is a percentage (2).
[[nodiscard]] std::optional<qint64> shownDiscountType(std::optional<qint64> discountTypeId);
// A tick count as local "yyyy-MM-dd HH:mm"; "---" without one (or one out of range).
[[nodiscard]] QString ticksText(std::optional<qint64> ticks);
// An amount with the store currency's decimals.
[[nodiscard]] QString storeAmount(double amount);

// The page of the storefront a promo link opens.
enum class LinkTarget { homepage = 0, allProducts = 1, classification = 2, product = 3 };

// What the person entered. Both tabs keep their values; only the chosen tab's count when saving.
struct DiscountEntries {
    std::optional<qint64> typeId; // the chosen type (never 9)
    bool active = true;
    bool coupon = false; // the Coupon tab is chosen
    QString name;
    QString couponCode;
    QString fixedAmount = QStringLiteral("0");
    QString percentage = QStringLiteral("0");
    bool startOn = false;
    bool endOn = false;
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    bool maxUsesOn = false;
    QString maxUses;
    bool oneUsePerCustomer = false;
    bool promoLink = false;
    bool allProducts = false;
    QString minimumOrderAmount;
    QList<qint64> paymentMethodIds; // in the order chosen, each once
    LinkTarget linkTarget = LinkTarget::homepage;
    std::optional<qint64> linkClassificationId;
    std::optional<qint64> linkProductId;
    friend bool operator==(const DiscountEntries&, const DiscountEntries&) = default;
};

// The entries of a stored discount: its period from the ticks, a stored kind 9 as a percentage with its
// one payment method, a percentage and an amount as stored (12.5 stays 12.5).
[[nodiscard]] DiscountEntries entriesOf(const ConfiguredDiscountEntity& discount);
// Choosing the target-price type takes off what it has no use for: all products, the minimum and the
// payment methods.
void chooseType(DiscountEntries& entries, qint64 typeId);
// Only the fixed-amount and percentage types have a value field and conditions.
[[nodiscard]] bool hasAmountField(std::optional<qint64> typeId);

// A product of the discount with its share of the saving.
struct DiscountProduct {
    ProductEntity product;
    QString targetPrice;       // the price under a target-price discount, as the person typed it
    double discountAmount = 0; // taken off the price before VAT
};
// What the editor counts as typed: the entries and the product rows (each by its product and its amounts).
struct DiscountTyped {
    DiscountEntries entries;
    QList<DiscountProduct> products;
};
[[nodiscard]] bool operator==(const DiscountTyped& a, const DiscountTyped& b);

// The product's selling price (0 without one), with its classification's tax on top when the store
// charges VAT.
[[nodiscard]] double rowPrice(const ProductEntity& product, bool storeUsesVat);
[[nodiscard]] double vatFactor(const ProductEntity& product, bool storeUsesVat);
// The row of a product: its target price is its price less the stored amount with VAT.
[[nodiscard]] DiscountProduct discountProduct(const ProductEntity& product, double storedAmount,
                                              bool storeUsesVat);
// The price after a fixed amount (type 1) or a percentage (type 2), at least 0; any other type: the price.
[[nodiscard]] double priceAfterDiscount(std::optional<qint64> typeId, double price,
                                        const QString& fixedAmount, const QString& percentage);
// The amount before VAT that a typed target price takes off (a text that is no number: nothing off).
[[nodiscard]] double targetDiscountAmount(const DiscountProduct& row, bool storeUsesVat);

// The promo link: the store's address, the target's path and "_t=" with the Base64 of the trimmed code
// (and "|" with the end's seconds since 1970 when an end applies); nothing without an address, a code or
// the target's classification or product.
[[nodiscard]] std::optional<QString> promoLink(const QString& storeAddress, const DiscountEntries& entries);
// Why there is no link (empty when there is one, or when the reason is no store address).
[[nodiscard]] QString promoLinkPlaceholder(const DiscountEntries& entries);

// The save: the call's kind (1, 2 or 8), its fields and conditions.
struct DiscountSave {
    qint64 kind = 0;
    api::DiscountRequest request;
    api::DiscountConditions conditions;
};
// The first failed check (its field the object name of the editor's field), or the save; a type with
// no save (3 to 7) gives a problem with neither field nor text.
// A target price's amount is worked out from the typed target when it is sent.
[[nodiscard]] Checked<DiscountSave> checkDiscount(const DiscountEntries& entries,
                                                  const QList<DiscountProduct>& products, bool storeUsesVat);

} // namespace velmora::discounts
