#include "core/session_facts.h"
#include "features/inventory/supply_order_rules.h"
#include "l10n/s.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using namespace inventory;

class SupplyOrderRules : public ::testing::Test {
protected:
    void SetUp() override {
        SessionFacts::reset(); // OMR with 3 decimals
        S::load(QStringLiteral("en"));
    }
    void TearDown() override { SessionFacts::reset(); }

    static TableSupplyOrderItem line(const QString& qty, const QString& cost, const QString& tax) {
        ProductEntity product;
        product.id = 11;
        TableSupplyOrderItem l = TableSupplyOrderItem::forProduct(product);
        l.qty = qty;
        l.cost = cost;
        l.tax = tax;
        costEdited(l);
        return l;
    }
};

TEST_F(SupplyOrderRules, LineFiguresFollowTheEditedInputAndTheTotalsAddWhatIsShown) {
    TableSupplyOrderItem l = line(QStringLiteral("2"), QStringLiteral("1.5"), QStringLiteral("5"));
    EXPECT_EQ(l.costWithTax, QStringLiteral("1.575"));
    EXPECT_EQ(l.totalCost, QStringLiteral("3.150"));
    EXPECT_EQ(l.totalTax, QStringLiteral("0.150"));
    const SupplyOrderTotals totals = finalCalculation({l}, QStringLiteral("2"), QStringLiteral("10"));
    EXPECT_EQ(totals.productsTax, QStringLiteral("0.150"));
    EXPECT_EQ(totals.finalPrice, QStringLiteral("OMR 5.350"));

    // The cost with tax typed: the cost follows at the currency's decimals.
    l.costWithTax = QStringLiteral("1");
    costWithTaxEdited(l);
    EXPECT_EQ(l.cost, QStringLiteral("0.952"));

    // Rounding follows the shown line figures: 3 × 0.3335 shows 1.001 per line (1.0005 rounded), so two
    // such lines make 2.002, not the 2.001 of the unrounded sum.
    const TableSupplyOrderItem odd = line(QStringLiteral("3"), QStringLiteral("0.3335"), QStringLiteral("0"));
    EXPECT_EQ(odd.totalCost, QStringLiteral("1.001"));
    EXPECT_EQ(finalCalculation({odd, odd}, QStringLiteral("0"), QStringLiteral("0")).finalPrice,
              QStringLiteral("OMR 2.002"));

    // An empty input empties the line's totals and the order's; a quantity of 0 is a total of 0.
    TableSupplyOrderItem empty = l;
    empty.qty.clear();
    qtyEdited(empty);
    EXPECT_TRUE(empty.totalCost.isEmpty());
    EXPECT_EQ(finalCalculation({l, empty}, QStringLiteral("0"), QStringLiteral("0")).finalPrice, QString());
    TableSupplyOrderItem none = line(QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("5"));
    EXPECT_EQ(none.totalCost, QStringLiteral("0.000"));
    // A fresh line of one piece at no cost already has its total.
    EXPECT_EQ(
        finalCalculation({TableSupplyOrderItem::forProduct({})}, QStringLiteral("2"), QString()).finalPrice,
        QStringLiteral("OMR 2.000"));
}

TEST_F(SupplyOrderRules, StoredFiguresKeepTheirPrecision) {
    struct Case {
        std::optional<double> value;
        int decimals;
        QString shown;
    };
    const Case cases[] = {{1.5, 3, "1.500"}, {1.2345, 3, "1.235"}, {12.5, 0, "12.5"},
                          {5, 0, "5"},       {0.125, 2, "0.125"},  {std::nullopt, 3, "0.000"}};
    for (const Case& c : cases)
        EXPECT_EQ(storedFigure(c.value, c.decimals), c.shown) << c.shown.toStdString();

    SupplyOrderItemEntity item;
    item.id = 411;
    item.qty = 4;
    item.costPrice = 2.125;
    item.costTaxPercentage = 12.5;
    const TableSupplyOrderItem loaded = TableSupplyOrderItem::fromItem(item);
    EXPECT_EQ(loaded.tax, QStringLiteral("12.5"));
    EXPECT_EQ(loaded.totalCost, QStringLiteral("9.563"));
    // Sent back untouched, the line is no adjustment.
    EXPECT_TRUE(itemAdjustments({loaded}, {item}).isEmpty());
}

TEST_F(SupplyOrderRules, AnAdjustmentCarriesOnlyWhatChanged) {
    SupplyOrderItemEntity kept;
    kept.id = 1;
    kept.qty = 2;
    kept.costPrice = 1.5;
    kept.costTaxPercentage = 5;
    SupplyOrderItemEntity dropped = kept;
    dropped.id = 2;
    SupplyOrderItemEntity empty = kept;
    empty.id = 3;
    empty.qty = 0; // already taken out: not sent again

    TableSupplyOrderItem changed = TableSupplyOrderItem::fromItem(kept);
    changed.qty = QStringLiteral("3");
    ProductEntity product;
    product.id = 2;
    TableSupplyOrderItem added = TableSupplyOrderItem::forProduct(product);
    const QList<Json> items = itemAdjustments({changed, added}, {kept, dropped, empty});
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].dump(), R"({"SupplyOrderItemID":1,"AdjustedQty":3})");
    EXPECT_EQ(items[1].dump(),
              R"({"ProductID":2,"AdjustedQty":1,"AdjustedPrice":0.0,"AdjustedTaxPercentage":0.0})");
    EXPECT_EQ(items[2].dump(), R"({"SupplyOrderItemID":2,"AdjustedQty":0})");

    // A value typed back as it was loaded is no change; a missing loaded value differs from any.
    TableSupplyOrderItem back = TableSupplyOrderItem::fromItem(kept);
    back.cost = QStringLiteral("1.5");
    EXPECT_TRUE(itemAdjustments({back}, {kept}).isEmpty());
    SupplyOrderItemEntity unpriced = kept;
    unpriced.costPrice.reset();
    EXPECT_EQ(itemAdjustments({TableSupplyOrderItem::fromItem(unpriced)}, {unpriced}).first().dump(),
              R"({"SupplyOrderItemID":1,"AdjustedPrice":0.0})");
}

TEST_F(SupplyOrderRules, ChecksRunInOrder) {
    const SupplyOrderForm complete{.orderDate = "2026/11/03 - 10:00",
                                   .hasSupplier = true,
                                   .hasLines = true,
                                   .deliveryFee = "0",
                                   .deliveryTax = "0",
                                   .finalPrice = "OMR 1.000"};
    struct Case {
        SupplyOrderForm form;
        bool posting;
        std::optional<QString> problem;
    };
    auto with = [&](auto change) {
        SupplyOrderForm form = complete;
        change(form);
        return form;
    };
    const Case cases[] = {
        {complete, true, std::nullopt},
        {with([](SupplyOrderForm& f) { f.orderDate = " "; }), false, "Please fill the date of order"},
        {with([](SupplyOrderForm& f) { f.hasSupplier = false; }), false, "Please Choose a supplier"},
        {with([](SupplyOrderForm& f) { f.hasLines = false; }), true, "Please add products"},
        // A draft saves without lines, and then needs no final total.
        {with([](SupplyOrderForm& f) {
             f.hasLines = false;
             f.finalPrice.clear();
         }),
         false, std::nullopt},
        {with([](SupplyOrderForm& f) { f.deliveryFee.clear(); }), false, "Please fill Delivery Fee"},
        {with([](SupplyOrderForm& f) { f.deliveryTax.clear(); }), false, "Please fill Delivery Tax"},
        {with([](SupplyOrderForm& f) { f.finalPrice.clear(); }), false,
         "Please fill missing products fields"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkSupplyOrder(c.form, c.posting, {}).error(), c.problem.value_or(QString()))
            << c.problem.value_or("none").toStdString();
}

TEST_F(SupplyOrderRules, ModesOrdersAndListTexts) {
    SupplyOrderEntity draft;
    draft.id = 4;
    draft.statusID = 1;
    SupplyOrderEntity unknown;
    unknown.id = 5;
    EXPECT_EQ(supplyOrderPageMode(true, std::nullopt), SupplyOrderPageMode::creating);
    EXPECT_EQ(supplyOrderPageMode(true, SupplyOrderEntity{}), SupplyOrderPageMode::creating);
    EXPECT_EQ(supplyOrderPageMode(true, draft), SupplyOrderPageMode::draft);
    EXPECT_EQ(supplyOrderPageMode(false, std::nullopt), SupplyOrderPageMode::posted);
    EXPECT_EQ(supplyOrderPageMode(false, unknown), SupplyOrderPageMode::posted);

    // The supply date is the merchant's own: local, no zone, to the millisecond, read back as written.
    const QDateTime date(QDate(2026, 11, 3), QTime(9, 5, 7, 250), Qt::LocalTime);
    EXPECT_EQ(supplyDateText(date), QStringLiteral("2026-11-03T09:05:07.250"));
    EXPECT_EQ(readSupplyDate(QStringLiteral("2026-11-03T09:05:07.250")), date);
    EXPECT_EQ(readSupplyDate(QStringLiteral("2026-11-03T09:05:07Z")).time(), QTime(9, 5, 7));
    EXPECT_FALSE(readSupplyDate(QStringLiteral("soon")).isValid());

    ProductEntity product;
    product.id = 12;
    TableSupplyOrderItem l = TableSupplyOrderItem::forProduct(product);
    l.qty = QStringLiteral("7");
    l.cost = QStringLiteral("2.");
    const SupplyOrderEntity built = buildSupplyOrder(
        {.supplierID = 7, .inventoryID = 21, .supplyDate = date, .invoiceNo = " INV-4 ", .deliveryFee = "x"},
        {l});
    EXPECT_EQ(built.invoiceNo, QStringLiteral("INV-4"));
    EXPECT_EQ(built.deliveryFee, 0.0);
    ASSERT_EQ(built.items.size(), 1);
    EXPECT_EQ(built.items[0].id, 0);
    EXPECT_EQ(built.items[0].qty, 7);
    EXPECT_EQ(built.items[0].costPrice, 2.0);

    SupplyOrderEntity order;
    order.deliveryFee = 2;
    order.orderLevelTaxPercentage = 10;
    SupplyOrderItemEntity item;
    item.qty = 2;
    item.costPrice = 1.5;
    item.costTaxPercentage = 5;
    item.discount = 9; // not counted
    order.items = {item};
    EXPECT_EQ(supplyOrderTotal(order), QStringLiteral("OMR 5.350"));
    EXPECT_EQ(supplyOrderTotal(SupplyOrderEntity{}), QStringLiteral("OMR 0.000"));
    // The list's total is the editor's: 6 × 2.400 at 5 %, 10 × 2.400 at 10 % and a delivery of 1.250 at 5 %
    // make 42.8325, which both show as 42.833 (the sum of doubles fell just under and showed 42.832).
    const auto stored = [](qint64 qty, double cost, double tax) {
        SupplyOrderItemEntity i;
        i.qty = qty;
        i.costPrice = cost;
        i.costTaxPercentage = tax;
        return i;
    };
    SupplyOrderEntity exact;
    exact.deliveryFee = 1.25;
    exact.orderLevelTaxPercentage = 5;
    exact.items = {stored(6, 2.4, 5), stored(10, 2.4, 10)};
    EXPECT_EQ(supplyOrderTotal(exact), QStringLiteral("OMR 42.833"));
    EXPECT_EQ(filterSummary({}), QString());
    EXPECT_EQ(filterSummary({"Gulf Glass", "Al Noor"}), QStringLiteral("Gulf Glass, Al Noor"));
    EXPECT_EQ(filterSummary({"a", "b", "c"}), QStringLiteral("3 selected"));
}

} // namespace
} // namespace velmora::test
