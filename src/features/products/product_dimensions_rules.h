#pragma once

// What the weights and dimensions grid decides without pixels: how a stored number reads in a cell, the
// texts each product's cells keep across pages and filters, which products wait to be saved (in the
// order of their first change), the body that saves them, the price a row shows, and the lines of the
// question asked before an import erases stored values.

#include "core/json.h"
#include "models/commerce/product_records.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::products {

// A whole number without its point (2.0 reads 2), any other in its shortest exact form; empty for none.
[[nodiscard]] QString formatDimension(std::optional<double> value);

// "<prefix><day>_<month>_<year>_<hour><minute, two digits>.xlsx", day, month and hour without a zero.
[[nodiscard]] QString spreadsheetName(const QString& prefix, const QDateTime& at);

enum class DimensionField { weight, length, width, height };

// One product's cells as the merchant sees them.
struct DimensionCells {
    QString weight;
    QString length;
    QString width;
    QString height;
    bool dangerousGoods = false;
    friend bool operator==(const DimensionCells&, const DimensionCells&) = default;
};

struct DimensionStore {
    bool dimensionsEnabled = false;
    bool dangerousGoodsEnabled = false;
};

class DimensionEdits {
public:
    // The cells of the product, made from the record the first time it is seen and kept after that;
    // every record seen is kept as the latest one of its id.
    const DimensionCells& cellsFor(const ProductEntity& product);
    [[nodiscard]] const DimensionCells* find(qint64 id) const;
    // A change typed or ticked by the merchant: the product waits to be saved from now on.
    void setText(qint64 id, DimensionField field, const QString& text);
    void setDangerousGoods(qint64 id, bool on);
    [[nodiscard]] const QList<qint64>& changedIds() const { return m_changed; }
    // One record per waiting product, in the order of their first change: its number cells (an emptied
    // weight as 0, an emptied size as null), or the stored sizes and mark where the store does not use
    // them.
    [[nodiscard]] Json saveBody(const DimensionStore& store) const;
    // After a save: the products sent that the reload brought back show the stored values again; the
    // others keep what was sent. Nothing waits any more.
    void saved(const QList<qint64>& sent, const QList<ProductEntity>& reloaded, const DimensionStore& store);
    // After an import the stored values are the file's: every kept cell is made again from the next
    // record seen, and nothing waits.
    void forgetAll();

private:
    QHash<qint64, DimensionCells> m_cells;
    QHash<qint64, ProductEntity> m_records;
    QList<qint64> m_changed;
};

// The lines of the erase question: the first eight products ("• name — fields"), then "• … +<more>".
[[nodiscard]] QStringList clearConfirmationLines(const Json& clears);

} // namespace velmora::products
