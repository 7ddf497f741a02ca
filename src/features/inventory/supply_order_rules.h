#pragma once

// What the supply order editor and the supply orders list decide without pixels: the page's mode, a
// product line as typed with its figures, the order totals, the checks before a save, the order built
// for the create and update calls, the item adjustments of a posted order, and the list's money texts.
//
// Figures are worked out as exact decimals on the texts the page shows: a line's totals enter the order
// totals as they are formatted, so the final total is the sum of what the merchant reads.

#include "core/checked.h"
#include "core/decimal.h"
#include "core/json.h"
#include "models/commerce/supply_records.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::inventory {

enum class SupplyOrderPageMode { creating, draft, posted };

// creating: opened to add and no stored order yet; draft: a stored order of status 1; posted: anything
// else, an order opened by id that has not arrived yet included.
[[nodiscard]] SupplyOrderPageMode supplyOrderPageMode(bool adding,
                                                      const std::optional<SupplyOrderEntity>& order);

// One product line of the order as typed. The loaded values are those of a stored line, the base of its
// adjustment.
struct TableSupplyOrderItem {
    ProductEntity product;
    QString qty;
    QString cost;
    QString tax;
    QString costWithTax;
    QString totalCost;
    QString totalTax;
    std::optional<qint64> supplyOrderItemID;
    std::optional<qint64> loadedQty;
    std::optional<double> loadedPrice;
    std::optional<double> loadedTaxPercentage;

    // A stored line: its figures at the precision they were stored with (at least the currency's
    // decimals for the cost, none for the tax), so that an untouched line is sent back unchanged.
    [[nodiscard]] static TableSupplyOrderItem fromItem(const SupplyOrderItemEntity& item);
    // A line added on the page: one piece at no cost.
    [[nodiscard]] static TableSupplyOrderItem forProduct(const ProductEntity& product);
};

// The text read as a number; 0 for an empty or unreadable text ("1." reads 1).
[[nodiscard]] Decimal readFigure(const QString& text);
// The value with at least `decimals` decimals, and with its own decimals up to three when it has more.
[[nodiscard]] QString storedFigure(std::optional<double> value, int decimals);
// Amounts on this page are written with the store currency's decimals.
[[nodiscard]] QString moneyFigure(const Decimal& value);

// What an edit of a line's input sets off.
void qtyEdited(TableSupplyOrderItem& line);
void costEdited(TableSupplyOrderItem& line); // the tax percentage's edit works the same way
void costWithTaxEdited(TableSupplyOrderItem& line);
// The line's total and tax from its quantity, cost and tax; both empty while any input is empty.
void calculateTotals(TableSupplyOrderItem& line);

// The totals row: empty while some line has no total.
struct SupplyOrderTotals {
    QString productsTax;
    QString finalPrice; // with the currency code in front
};
[[nodiscard]] SupplyOrderTotals finalCalculation(const QList<TableSupplyOrderItem>& lines,
                                                 const QString& deliveryFee, const QString& deliveryTax);

// What the checks before a save read.
struct SupplyOrderForm {
    QString orderDate;
    bool hasSupplier = false;
    bool hasLines = false;
    QString deliveryFee;
    QString deliveryTax;
    QString finalPrice;
};
// The order to send, or the first problem of the form it was built from. A posting save needs lines; a
// draft or an adjustment does not.
[[nodiscard]] Checked<SupplyOrderEntity> checkSupplyOrder(const SupplyOrderForm& form, bool isPosting,
                                                          SupplyOrderEntity order);

// The supply date as the server keeps it: the merchant's local time without a zone, to the millisecond.
[[nodiscard]] QString supplyDateText(const QDateTime& date);
// A stored supply date read with its own fields, without a zone conversion; invalid when it is no date.
[[nodiscard]] QDateTime readSupplyDate(const std::optional<QString>& text);

// The order sent by the create and update calls.
struct SupplyOrderDraft {
    std::optional<qint64> id;
    std::optional<qint64> supplierID;
    std::optional<qint64> inventoryID;
    QDateTime supplyDate;
    QString invoiceNo;
    QString deliveryFee;
    QString deliveryTax;
};
[[nodiscard]] SupplyOrderEntity buildSupplyOrder(const SupplyOrderDraft& draft,
                                                 const QList<TableSupplyOrderItem>& lines);

// The item adjustments of a posted order: a line added on the page in full, a stored line with only the
// figures that differ from those loaded, and a zero quantity for each stored line of the loaded order
// (with a quantity above 0) that is no longer in the table.
[[nodiscard]] QList<Json> itemAdjustments(const QList<TableSupplyOrderItem>& lines,
                                          const QList<SupplyOrderItemEntity>& loadedItems);

// ---- the list

// The order's total as the list shows it, worked out as its editor does (finalCalculation of its stored
// lines and delivery): "OMR 42.833", the same figure in both.
[[nodiscard]] QString supplyOrderTotal(const SupplyOrderEntity& order);
// "OMR 12.500"; an absent amount reads 0.
[[nodiscard]] QString formatMoney(std::optional<double> amount);
// Inside a closed multiple-choice filter: nothing, one or two names joined, or "3 selected".
[[nodiscard]] QString filterSummary(const QStringList& names);

} // namespace velmora::inventory
