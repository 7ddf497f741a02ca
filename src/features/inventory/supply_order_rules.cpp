#include "features/inventory/supply_order_rules.h"

#include "core/session_facts.h"
#include "l10n/s.h"

#include <algorithm>

namespace velmora::inventory {

namespace supply_order_rules {

constexpr int kMostDecimals = 3; // what the amount inputs accept

Decimal fromValue(std::optional<double> value) {
    return value ? Decimal::fromDouble(*value).value_or(Decimal()) : Decimal();
}

Decimal hundredth(const Decimal& percent) {
    return percent.dividedBy(100, 12);
}

// cost + tax ÷ 100 × cost.
Decimal withTax(const Decimal& cost, const Decimal& taxPercent) {
    return cost + hundredth(taxPercent) * cost;
}

} // namespace supply_order_rules

SupplyOrderPageMode supplyOrderPageMode(bool adding, const std::optional<SupplyOrderEntity>& order) {
    if (adding && (!order || !order->id)) return SupplyOrderPageMode::creating;
    if (order && order->statusID == enumValue(SupplyOrderStatusEnum::draft))
        return SupplyOrderPageMode::draft;
    return SupplyOrderPageMode::posted;
}

Decimal readFigure(const QString& text) {
    return Decimal::parse(text.trimmed()).value_or(Decimal());
}

QString storedFigure(std::optional<double> value, int decimals) {
    const Decimal exact = supply_order_rules::fromValue(value);
    const int shown =
        std::clamp(exact.scale(), decimals, std::max(decimals, supply_order_rules::kMostDecimals));
    return exact.toStringAsFixed(shown);
}

QString moneyFigure(const Decimal& value) {
    return value.toStringAsFixed(SessionFacts::storeCurrencyDecimals());
}

TableSupplyOrderItem TableSupplyOrderItem::fromItem(const SupplyOrderItemEntity& item) {
    TableSupplyOrderItem line;
    line.product = item.product.value_or(ProductEntity{});
    line.qty = QString::number(item.qty.value_or(0));
    line.cost = storedFigure(item.costPrice.value_or(0), SessionFacts::storeCurrencyDecimals());
    line.tax = storedFigure(item.costTaxPercentage.value_or(0), 0);
    line.costWithTax = moneyFigure(supply_order_rules::withTax(readFigure(line.cost), readFigure(line.tax)));
    line.supplyOrderItemID = item.id;
    line.loadedQty = item.qty;
    line.loadedPrice = item.costPrice;
    line.loadedTaxPercentage = item.costTaxPercentage;
    calculateTotals(line);
    return line;
}

TableSupplyOrderItem TableSupplyOrderItem::forProduct(const ProductEntity& product) {
    TableSupplyOrderItem line;
    line.product = product;
    line.qty = QStringLiteral("1");
    for (QString* figure : {&line.cost, &line.tax, &line.costWithTax, &line.totalCost, &line.totalTax})
        *figure = QStringLiteral("0");
    return line;
}

void qtyEdited(TableSupplyOrderItem& line) {
    calculateTotals(line);
}

void costEdited(TableSupplyOrderItem& line) {
    line.costWithTax = moneyFigure(supply_order_rules::withTax(readFigure(line.cost), readFigure(line.tax)));
    calculateTotals(line);
}

void costWithTaxEdited(TableSupplyOrderItem& line) {
    const Decimal divisor = supply_order_rules::hundredth(readFigure(line.tax)) + 1;
    line.cost = readFigure(line.costWithTax)
                    .dividedBy(divisor, SessionFacts::storeCurrencyDecimals())
                    .toStringAsFixed(SessionFacts::storeCurrencyDecimals());
    calculateTotals(line);
}

void calculateTotals(TableSupplyOrderItem& line) {
    if (line.qty.isEmpty() || line.cost.isEmpty() || line.tax.isEmpty() || line.costWithTax.isEmpty()) {
        line.totalCost.clear();
        line.totalTax.clear();
        return;
    }
    const Decimal qty = readFigure(line.qty);
    const Decimal cost = readFigure(line.cost);
    const Decimal tax = readFigure(line.tax);
    line.totalCost = moneyFigure(supply_order_rules::withTax(cost, tax) * qty);
    line.totalTax = moneyFigure(supply_order_rules::hundredth(tax) * cost * qty);
}

SupplyOrderTotals finalCalculation(const QList<TableSupplyOrderItem>& lines, const QString& deliveryFee,
                                   const QString& deliveryTax) {
    Decimal sum;
    Decimal taxes;
    for (const TableSupplyOrderItem& line : lines) {
        if (line.totalCost.isEmpty()) return {};
        sum += readFigure(line.totalCost);
        taxes += readFigure(line.totalTax);
    }
    const Decimal delivery = supply_order_rules::withTax(readFigure(deliveryFee), readFigure(deliveryTax));
    return {.productsTax = moneyFigure(taxes),
            .finalPrice = SessionFacts::storeCurrencyCode() + u' ' + moneyFigure(sum + delivery)};
}

Checked<SupplyOrderEntity> checkSupplyOrder(const SupplyOrderForm& form, bool isPosting,
                                            SupplyOrderEntity order) {
    const S s = S::current();
    if (form.orderDate.trimmed().isEmpty())
        return FieldProblem{QStringLiteral("supplyDateButton"),
                            s.ADDEDITSUPPLYORDER_pleaseFillTheDateOfOrder()};
    if (!form.hasSupplier)
        return FieldProblem{QStringLiteral("supplierBox"), s.ADDEDITSUPPLYORDER_pleaseChooseASupplier()};
    if (isPosting && !form.hasLines)
        return FieldProblem{QStringLiteral("assignProducts"), s.ADDEDITSUPPLYORDER_pleaseAddProducts()};
    if (form.deliveryFee.trimmed().isEmpty())
        return FieldProblem{QStringLiteral("deliveryFee"), s.ADDEDITSUPPLYORDER_pleaseFillDeliveryFee()};
    if (form.deliveryTax.trimmed().isEmpty())
        return FieldProblem{QStringLiteral("deliveryTax"), s.ADDEDITSUPPLYORDER_pleaseFillDeliveryTax()};
    if (form.hasLines && form.finalPrice.trimmed().isEmpty())
        return FieldProblem{QString(), s.ADDEDITSUPPLYORDER_pleaseFillMissingProductsFields()};
    return order;
}

QString supplyDateText(const QDateTime& date) {
    return date.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QDateTime readSupplyDate(const std::optional<QString>& text) {
    if (!text) return {};
    const QDateTime read = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!read.isValid()) return {};
    // The merchant's own date: its fields as written, whatever zone the text may name.
    return QDateTime(read.date(), read.time(), Qt::LocalTime);
}

SupplyOrderEntity buildSupplyOrder(const SupplyOrderDraft& draft, const QList<TableSupplyOrderItem>& lines) {
    SupplyOrderEntity order;
    order.id = draft.id;
    order.supplierID = draft.supplierID;
    order.inventoryID = draft.inventoryID;
    order.supplyDate = supplyDateText(draft.supplyDate);
    order.invoiceNo = draft.invoiceNo.trimmed();
    order.deliveryFee = readFigure(draft.deliveryFee).toDouble();
    order.orderLevelTaxPercentage = readFigure(draft.deliveryTax).toDouble();
    for (const TableSupplyOrderItem& line : lines) {
        SupplyOrderItemEntity item;
        item.id = line.supplyOrderItemID.value_or(0);
        item.productID = line.product.id;
        item.qty = line.qty.toLongLong();
        item.costPrice = readFigure(line.cost).toDouble();
        item.costTaxPercentage = readFigure(line.tax).toDouble();
        order.items.append(item);
    }
    return order;
}

QList<Json> itemAdjustments(const QList<TableSupplyOrderItem>& lines,
                            const QList<SupplyOrderItemEntity>& loadedItems) {
    using supply_order_rules::fromValue;
    QList<Json> adjustments;
    QList<qint64> kept;
    for (const TableSupplyOrderItem& line : lines) {
        const qint64 qty = line.qty.toLongLong();
        const Decimal price = readFigure(line.cost);
        const Decimal tax = readFigure(line.tax);
        if (!line.supplyOrderItemID) {
            adjustments.append(Json{{"ProductID", line.product.id ? Json(*line.product.id) : Json(nullptr)},
                                    {"AdjustedQty", qty},
                                    {"AdjustedPrice", price.toDouble()},
                                    {"AdjustedTaxPercentage", tax.toDouble()}});
            continue;
        }
        kept.append(*line.supplyOrderItemID);
        Json entry{{"SupplyOrderItemID", *line.supplyOrderItemID}};
        if (line.loadedQty != qty) entry["AdjustedQty"] = qty;
        if (!line.loadedPrice || fromValue(line.loadedPrice) != price)
            entry["AdjustedPrice"] = price.toDouble();
        if (!line.loadedTaxPercentage || fromValue(line.loadedTaxPercentage) != tax)
            entry["AdjustedTaxPercentage"] = tax.toDouble();
        if (entry.size() > 1) adjustments.append(std::move(entry));
    }
    for (const SupplyOrderItemEntity& item : loadedItems)
        if (item.qty.value_or(0) > 0 && item.id && !kept.contains(*item.id))
            adjustments.append(Json{{"SupplyOrderItemID", *item.id}, {"AdjustedQty", 0}});
    return adjustments;
}

QString supplyOrderTotal(const SupplyOrderEntity& order) {
    QList<TableSupplyOrderItem> lines;
    for (const SupplyOrderItemEntity& item : order.items)
        lines.append(TableSupplyOrderItem::fromItem(item));
    return finalCalculation(
               lines, storedFigure(order.deliveryFee.value_or(0), SessionFacts::storeCurrencyDecimals()),
               storedFigure(order.orderLevelTaxPercentage.value_or(0), 0))
        .finalPrice;
}

QString formatMoney(std::optional<double> amount) {
    return SessionFacts::storeCurrencyCode() + u' ' +
           QString::number(amount.value_or(0), 'f', SessionFacts::storeCurrencyDecimals());
}

QString filterSummary(const QStringList& names) {
    if (names.size() > 2) return QString::number(names.size()) + u' ' + S::current().SUPPLYORDER_selected();
    return names.join(QStringLiteral(", "));
}

} // namespace velmora::inventory
