#include "features/inventory/quantity_decisions.h"

#include "core/store_languages.h"
#include "features/inventory/stock_list.h"
#include "l10n/s.h"

namespace velmora::inventory {

InventoryEntity allInventoriesEntry() {
    InventoryEntity all;
    all.id = 0;
    all.title = S::current().QUANTITIES_VIEW_all();
    return all;
}

bool isSpecificInventory(const std::optional<InventoryEntity>& inventory) {
    return inventory && inventory->id && *inventory->id != 0;
}

InventoryScope inventoryScope(const QList<InventoryEntity>& inventories) {
    InventoryScope scope{.list = inventories, .selected = std::nullopt};
    if (inventories.size() >= 2) {
        scope.list.prepend(allInventoriesEntry());
        scope.selected = scope.list.first();
    } else if (!inventories.isEmpty()) {
        scope.selected = inventories.first();
    }
    return scope;
}

QList<InventoryEntity> pickableInventories(const QList<InventoryEntity>& list) {
    QList<InventoryEntity> out;
    for (const InventoryEntity& inventory : list)
        if (inventory.id != std::optional<qint64>(0)) out.append(inventory);
    return out;
}

StockFigures stockFigures(const ProductEntity& product, const std::optional<InventoryEntity>& inventory) {
    StockFigures figures;
    const QList<InventoryQTYsEntity> rows = product.inventoryQTYs.value_or(QList<InventoryQTYsEntity>{});
    if (!isSpecificInventory(inventory)) {
        for (const InventoryQTYsEntity& row : rows) {
            figures.total += row.qty.value_or(0);
            figures.reserved += row.reservedQTY.value_or(0);
        }
        return figures;
    }
    for (const InventoryQTYsEntity& row : rows)
        if (row.inventoryID == inventory->id) {
            figures.total = row.qty.value_or(0);
            figures.reserved = row.reservedQTY.value_or(0);
            break;
        }
    return figures;
}

void QuantityEdits::addProducts(const QList<ProductEntity>& products,
                                const std::optional<InventoryEntity>& scope) {
    for (const ProductEntity& product : products) {
        if (!product.id || find(*product.id)) continue;
        const qint64 loaded = stockFigures(product, scope).total;
        m_rows.append({.productId = *product.id, .loadedQuantity = loaded, .text = QString::number(loaded)});
    }
}

const QuantityEdit* QuantityEdits::find(qint64 productId) const {
    for (const QuantityEdit& row : m_rows)
        if (row.productId == productId) return &row;
    return nullptr;
}

void QuantityEdits::setText(qint64 productId, const QString& text) {
    for (QuantityEdit& row : m_rows)
        if (row.productId == productId) {
            row.text = text.isEmpty() ? QStringLiteral("0") : text;
            return;
        }
}

bool QuantityEdits::anyChanged() const {
    for (const QuantityEdit& row : m_rows)
        if (row.isChanged()) return true;
    return false;
}

std::optional<qint64> quantityValue(const QString& text) {
    // Digits only: the fields refuse anything else, and a sign or a blank read here would be a quiet
    // change of what was typed.
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<QList<InventoryUpdateEntity>> QuantityEdits::updates(qint64 inventoryId) const {
    QList<InventoryUpdateEntity> out;
    for (const QuantityEdit& row : m_rows) {
        if (!row.isChanged()) continue;
        const std::optional<qint64> value = quantityValue(row.text);
        if (!value) return std::nullopt;
        InventoryUpdateEntity update;
        update.inventoryID = inventoryId;
        update.productID = row.productId;
        update.newQTY = *value;
        update.expectedCurrentQTY = row.loadedQuantity;
        out.append(update);
    }
    return out;
}

QString conflictName(const InventoryQuantityConflictEntity& conflict) {
    return StoreLanguages::pick(conflict.productNameEn, conflict.productNameAr, QStringLiteral("en"));
}

QString conflictFigure(const std::optional<qint64>& figure) {
    return figure ? quantityText(*figure) : QStringLiteral("-");
}

QString conflictFieldName(const InventoryQuantityConflictEntity& conflict) {
    return QStringLiteral("conflictQuantity%1").arg(conflict.productID.value_or(-1));
}

Checked<InventoryUpdateEntity> conflictUpdate(const InventoryQuantityConflictEntity& conflict,
                                              const QString& text) {
    const std::optional<qint64> value = quantityValue(text);
    if (!value)
        return FieldProblem{conflictFieldName(conflict),
                            S::current().QUANTITIESVIEW_qauntitiesMustBeOfTypeNumber()};
    const qint64 reserved = conflict.reservedQTY.value_or(0);
    if (*value < reserved)
        return FieldProblem{conflictFieldName(conflict),
                            S::current().QUANTITIESVIEW_conflictBelowReserved({.reserved = reserved})};
    InventoryUpdateEntity update;
    update.inventoryID = conflict.inventoryID;
    update.productID = conflict.productID;
    update.newQTY = *value;
    update.expectedCurrentQTY = conflict.currentQTY;
    return update;
}

} // namespace velmora::inventory
