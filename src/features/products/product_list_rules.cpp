#include "features/products/product_list_rules.h"

#include "core/session_facts.h"
#include "core/store_languages.h"
#include "l10n/isolate.h"
#include "l10n/s.h"
#include "models/commerce/product_price.h"

namespace velmora::products {

api::ProductPageRequest productPageRequest(const ListRequest<ProductFilter>& request) {
    api::ProductPageRequest body;
    body.pageIndex = request.pageIndex;
    body.pageSize = request.pageSize;
    body.classificationID = request.filter.classificationId;
    body.showZeros = request.filter.showZeros;
    body.showInactive = request.filter.showInactive;
    body.search = request.search.trimmed();
    if (request.filter.inventoryId && *request.filter.inventoryId != kAllInventoriesId)
        body.inventoryIDs = QList<qint64>{*request.filter.inventoryId};
    return body;
}

QString productPriceText(const ProductEntity& product, bool storeUsesVat) {
    return sellingPriceText(product, storeUsesVat);
}

QuantityCell productQuantity(const ProductEntity& product, std::optional<qint64> inventoryId) {
    QuantityCell cell;
    cell.tracked = product.enableInventoryTracking.value_or(true);
    const QList<InventoryQTYsEntity> entries = product.inventoryQTYs.value_or(QList<InventoryQTYsEntity>{});
    const bool total = !inventoryId || *inventoryId == kAllInventoriesId;
    for (const InventoryQTYsEntity& entry : entries) {
        if (total) {
            cell.quantity += entry.qty.value_or(0);
        } else if (entry.inventoryID == inventoryId) {
            cell.quantity = entry.qty.value_or(0);
            break;
        }
    }
    return cell;
}

QString quantityCellText(const QuantityCell& cell) {
    if (!cell.tracked) return S::current().PRODUCTSVIEW_notTracked();
    const QString number = QString::number(cell.quantity);
    return cell.quantity < 0 ? l10n::isolate(number, Qt::LeftToRight) : number;
}

QString productNameText(const ProductEntity& product) {
    return StoreLanguages::joined(product.productNameEn, product.productNameAr);
}

bool isPicked(const QList<ProductEntity>& picked, const ProductEntity& row) {
    return std::any_of(picked.begin(), picked.end(),
                       [&row](const ProductEntity& p) { return p.id == row.id; });
}

void togglePick(QList<ProductEntity>& picked, const ProductEntity& row, bool multipleSelection) {
    if (!multipleSelection) {
        picked.clear();
        picked.append(row);
        return;
    }
    if (isPicked(picked, row))
        picked.removeIf([&row](const ProductEntity& p) { return p.id == row.id; });
    else
        picked.append(row);
}

void togglePagePicks(QList<ProductEntity>& picked, const QList<ProductEntity>& page, bool multipleSelection) {
    if (!multipleSelection) return;
    const bool allPicked = std::all_of(page.begin(), page.end(),
                                       [&picked](const ProductEntity& row) { return isPicked(picked, row); });
    for (const ProductEntity& row : page)
        if (allPicked || !isPicked(picked, row)) togglePick(picked, row, true);
}

QList<qint64> pickedIds(const QList<ProductEntity>& picked) {
    QList<qint64> ids;
    for (const ProductEntity& p : picked)
        if (p.id) ids.append(*p.id);
    return ids;
}

} // namespace velmora::products
