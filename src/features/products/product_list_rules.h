#pragma once

// The decisions of the products list, apart from its widgets: what a load asks the server for, which
// inventory is chosen, what the price and quantity cells say, and how ticks change the picked products.

#include "api/product_page.h"
#include "models/commerce/inventory_records.h"
#include "models/commerce/product_records.h"
#include "navigation/list_query.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::products {

// What narrows the list besides the search text.
struct ProductFilter {
    std::optional<qint64> classificationId; // none: every classification
    std::optional<qint64> inventoryId;      // the selected inventory; 0 is "All"
    bool showZeros = true;
    bool showInactive = true;
    friend bool operator==(const ProductFilter&, const ProductFilter&) = default;
};

// The body of one load: the search without surrounding white space, and the selected inventory's id
// only when it is one inventory (not "All", id 0).
[[nodiscard]] api::ProductPageRequest productPageRequest(const ListRequest<ProductFilter>& request);

// The filter's inventory while "All" is chosen (it heads two or more inventories of the branch).
inline constexpr qint64 kAllInventoriesId = 0;

// "OMR 23.000": the store's currency code and the selling price in its decimals, with the
// classification's tax added when the store uses VAT.
[[nodiscard]] QString productPriceText(const ProductEntity& product, bool storeUsesVat);

// The quantity cell: the stock in the selected inventory, or the total over all of them for none or
// "All"; "Not tracked" for a product whose stock is not tracked.
struct QuantityCell {
    qint64 quantity = 0;
    bool tracked = true;
    [[nodiscard]] bool zero() const { return tracked && quantity == 0; }
};
[[nodiscard]] QuantityCell productQuantity(const ProductEntity& product, std::optional<qint64> inventoryId);
// What the cell says: the number, a stock below zero kept left to right so that its minus stands before
// its digits on an Arabic page too ("-9983"), or "Not tracked".
[[nodiscard]] QString quantityCellText(const QuantityCell& cell);

// The product's names in the store's languages, one to a line.
[[nodiscard]] QString productNameText(const ProductEntity& product);

// The picked products are matched by id, so picks survive paging and filtering.
[[nodiscard]] bool isPicked(const QList<ProductEntity>& picked, const ProductEntity& row);
// A tick or a tap on a row. With multiple choice it ticks or unticks the row; otherwise the row becomes
// the one pick (tapping the picked row keeps it picked).
void togglePick(QList<ProductEntity>& picked, const ProductEntity& row, bool multipleSelection);
// The header tick: with multiple choice it ticks every unticked row of the page, or unticks them all
// when all are ticked; without it, nothing.
void togglePagePicks(QList<ProductEntity>& picked, const QList<ProductEntity>& page, bool multipleSelection);
// The ids of the picks in the order they were ticked, without the picks that have none.
[[nodiscard]] QList<qint64> pickedIds(const QList<ProductEntity>& picked);

} // namespace velmora::products
