#pragma once

// The lines of an order and the inventories that serve them.

#include "core/record.h"
#include "models/commerce/inventory_records.h"
#include "models/commerce/option_specification_records.h"
#include "models/commerce/product_records.h"

namespace velmora {

struct OrderItemInventoryEntity {
    std::optional<qint64> id;
    std::optional<qint64> orderItemID;
    std::optional<qint64> inventoryID;
    std::optional<qint64> qty;
    std::optional<qint64> productID;
    std::optional<ProductEntity> product;
    std::optional<qint64> unpreserveQTY;
    std::optional<InventoryEntity> inventory;

    VELMORA_RECORD(OrderItemInventoryEntity)
};

// One line of an order, with the computed values the order and return screens show for it.
struct OrderItemEntity {
    std::optional<qint64> id;
    std::optional<qint64> orderID;
    std::optional<QString> customerDescription;
    std::optional<double> pricePerUnit;
    std::optional<double> discountPerUnit;
    std::optional<double> couponDiscountPerUnit;
    std::optional<double> taxPerUnit;
    std::optional<qint64> productID;
    std::optional<qint64> buildID;
    std::optional<ProductEntity> product;
    std::optional<qint64> qty;
    std::optional<QList<OrderItemInventoryEntity>> orderItemInventories;
    std::optional<QList<SelectedOptionEntity>> options;

    // The display values of the order and return screens. An absent amount counts as 0; nothing is
    // rounded. None of them asks whether the store or the order uses VAT: a line without tax has the
    // multiplier 1.

    // The product's names in the store's languages, one isolated line per language.
    [[nodiscard]] QString productDisplayName() const;
    [[nodiscard]] double priceIncludingVat() const;
    [[nodiscard]] double discountsIncludingVat() const;
    // Price less both discounts plus tax; it does not use the multiplier.
    [[nodiscard]] double finalPriceIncludingVat() const;
    // (priceDelta - discountDelta) x quantity (at least 1) x the line's VAT multiplier.
    [[nodiscard]] double optionDeltaIncludingVat(const SelectedOptionEntity& option) const;
    // "3×" and a space, isolated left to right; empty for a quantity of 1 or less.
    [[nodiscard]] QString optionQtyText(const SelectedOptionEntity& option) const;
    // "+OMR 1.500" (store currency and decimals), isolated left to right; empty when the difference is 0.
    [[nodiscard]] QString optionPriceText(const SelectedOptionEntity& option) const;
    // One line per option: "group: [qty]value", and two spaces and the price text when there is one.
    [[nodiscard]] QString optionsSummary() const;
    // The text between right-to-left isolates when it holds an Arabic letter, else between
    // left-to-right ones; null counts as empty.
    [[nodiscard]] static QString isolate(const std::optional<QString>& text);

    // A copy in which every field that `changes` holds replaces the source's (a field cannot be cleared
    // this way): `line.copyWith({.qty = 2})`.
    [[nodiscard]] OrderItemEntity copyWith(const OrderItemEntity& changes = {}) const;

private:
    [[nodiscard]] double vatMultiplier() const;
    [[nodiscard]] static bool hasArabic(const QString& text);

public:
    VELMORA_RECORD(OrderItemEntity)
};

struct OrderItemModelEntity {
    std::optional<qint64> ProductID;
    std::optional<qint64> QTY;
    std::optional<QList<qint64>> BuildProductProductsIDs;

    VELMORA_RECORD(OrderItemModelEntity)
};

} // namespace velmora
