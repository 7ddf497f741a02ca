#pragma once

// What the stock quantities page and its conflicts dialog decide, apart from their widgets: the figures
// of a row in the chosen scope, the inventory list with its "All" entry, the quantities typed since the
// last reset and what a submit sends, and what a conflict row may be set to.

#include "core/checked.h"
#include "models/commerce/inventory_records.h"
#include "models/commerce/product_records.h"
#include "models/commerce/variant_records.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace velmora::inventory {

// ---- The scope

// The synthetic "All" entry (id 0), shown ahead of a branch's inventories and never sent.
[[nodiscard]] InventoryEntity allInventoriesEntry();
// A real inventory: present, with an id that is not 0. Anything else means all inventories.
[[nodiscard]] bool isSpecificInventory(const std::optional<InventoryEntity>& inventory);

// The selector's list and choice for a branch's inventories: with two or more, "All" heads the list and
// is chosen; otherwise the only one (or none) is chosen.
struct InventoryScope {
    QList<InventoryEntity> list;
    std::optional<InventoryEntity> selected;
};
[[nodiscard]] InventoryScope inventoryScope(const QList<InventoryEntity>& inventories);
// What the inventory picker lists: every entry but "All".
[[nodiscard]] QList<InventoryEntity> pickableInventories(const QList<InventoryEntity>& list);

// A product's total and reserved quantity: summed over all its rows for all inventories, or the first
// row of the one inventory (0 without such a row). An absent figure counts 0.
struct StockFigures {
    qint64 total = 0;
    qint64 reserved = 0;
};
[[nodiscard]] StockFigures stockFigures(const ProductEntity& product,
                                        const std::optional<InventoryEntity>& inventory);

// ---- Typed quantities

// One row's quantity field: the total it was loaded with and the text typed since.
struct QuantityEdit {
    qint64 productId = 0;
    qint64 loadedQuantity = 0;
    QString text;
    // Compared as text: "07" against 7 is a change.
    [[nodiscard]] bool isChanged() const { return text != QString::number(loadedQuantity); }
};

// The quantity fields of every product loaded since the last reset, kept across pages and searches.
class QuantityEdits {
public:
    void clear() { m_rows.clear(); }
    // A field for each product of the page that has none yet (products without an id are skipped);
    // an existing field keeps its loaded quantity and its text.
    void addProducts(const QList<ProductEntity>& products, const std::optional<InventoryEntity>& scope);
    [[nodiscard]] const QuantityEdit* find(qint64 productId) const;
    // The typed text; an emptied field holds "0".
    void setText(qint64 productId, const QString& text);
    [[nodiscard]] const QList<QuantityEdit>& rows() const { return m_rows; }
    [[nodiscard]] bool anyChanged() const;

    // What a submit sends for the inventory: one update per changed row, in order, with the loaded
    // quantity as the expected one. Nothing when some changed text is not a 64-bit decimal integer.
    [[nodiscard]] std::optional<QList<InventoryUpdateEntity>> updates(qint64 inventoryId) const;

private:
    QList<QuantityEdit> m_rows;
};

// A quantity field's text read as a decimal 64-bit integer.
[[nodiscard]] std::optional<qint64> quantityValue(const QString& text);

// ---- Conflicts

// The row's name: the English name, the Arabic one when that is blank.
[[nodiscard]] QString conflictName(const InventoryQuantityConflictEntity& conflict);
// A figure of the dialog: "-" when absent.
[[nodiscard]] QString conflictFigure(const std::optional<qint64>& figure);
// What re-applying a row sends: the value (never below the reserved quantity), or the message that stops
// it, on the row's field ("conflictQuantity" and the product's id).
[[nodiscard]] Checked<InventoryUpdateEntity> conflictUpdate(const InventoryQuantityConflictEntity& conflict,
                                                            const QString& text);
// The object name of a conflict row's quantity field.
[[nodiscard]] QString conflictFieldName(const InventoryQuantityConflictEntity& conflict);

} // namespace velmora::inventory
