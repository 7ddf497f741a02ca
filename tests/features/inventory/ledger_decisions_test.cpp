#include "core/json.h"
#include "core/session_facts.h"
#include "features/inventory/ledger_decisions.h"
#include "l10n/s.h"

#include <gtest/gtest.h>

#include <ctime>

namespace velmora::test {
namespace ledger_decisions_test {

using namespace inventory;

TransactionItemEntity item(std::optional<qint64> qty, std::optional<bool> positive) {
    TransactionItemEntity i;
    i.productID = 11;
    i.transactionQTY = qty;
    i.isPositive = positive;
    return i;
}

TransactionEntity transaction(std::optional<qint64> typeId, QList<TransactionItemEntity> items) {
    TransactionEntity t;
    t.transactionTypeID = typeId;
    TransactionTypeEntity type;
    type.id = typeId;
    type.typeNameEn = QStringLiteral("Reservation");
    type.typeNameAr = QStringLiteral("حجز");
    t.transactionType = type;
    t.items = std::move(items);
    return t;
}

InventoryEntity inventoryOf(qint64 id) {
    InventoryEntity i;
    i.id = id;
    return i;
}

TEST(LedgerDecisionsTest, TypesHaveTheirColourTintAndDocument) {
    const struct {
        std::optional<qint64> id;
        Argb color;
        LedgerAction action;
    } cases[] = {
        {1, 0xFF4CAF50, LedgerAction::viewOrder},
        {2, 0xFFEF9A9A, LedgerAction::viewSupplyOrder},
        {4, 0xFF536DFE, LedgerAction::transferAsSender},
        {5, 0xFFAFB42B, LedgerAction::transferAsReceiver},
        {16, 0xFFF44336, LedgerAction::none},
        {17, 0xFFA5D6A7, LedgerAction::none},
        {3, 0xFF3F51B5, LedgerAction::none},
        {99, 0xFF9E9E9E, LedgerAction::none},
        {std::nullopt, 0xFF9E9E9E, LedgerAction::none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(transactionTypeColor(c.id), c.color) << c.id.value_or(-1);
        EXPECT_EQ(transactionTypeInk(c.id), darken(c.color, 0.12));
        TransactionEntity t = transaction(c.id, {});
        EXPECT_EQ(ledgerAction(t), c.action) << c.id.value_or(-1);
        EXPECT_EQ(transactionRowTint(t), (c.color & 0x00FFFFFF) | 0x14000000); // 8 % of the colour
    }
    // The document follows the nested type record; the tint the transaction's own type id.
    TransactionEntity mismatched = transaction(1, {});
    mismatched.transactionType->id = 2;
    EXPECT_EQ(ledgerAction(mismatched), LedgerAction::viewSupplyOrder);
    mismatched.transactionType.reset();
    EXPECT_EQ(ledgerAction(mismatched), LedgerAction::none);
}

TEST(LedgerDecisionsTest, AReservationNamesItsOrderFirstThenItsTransfer) {
    S::load("en");
    SessionFacts::setCurrentLanguageCode(QStringLiteral("en"));
    TransactionEntity reserve = transaction(16, {});
    reserve.orderID = 1532;
    reserve.transferRequestID = 61;
    EXPECT_EQ(transactionTypeLabel(reserve), QStringLiteral("Reservation (Order 1532)"));
    reserve.orderID.reset();
    EXPECT_EQ(transactionTypeLabel(reserve), QStringLiteral("Reservation (Transfer 61)"));
    TransactionEntity order = transaction(1, {});
    order.orderID = 1532;
    EXPECT_EQ(transactionTypeLabel(order), QStringLiteral("Reservation")); // only 16 and 17 name it
    order.transactionType.reset();
    EXPECT_EQ(transactionTypeLabel(order), QString());
}

TEST(LedgerDecisionsTest, ChangesSumEveryItemByItsDirection) {
    S::load("en");
    const struct {
        QList<TransactionItemEntity> items;
        const char* summary;
        Argb color;
    } cases[] = {
        {{item(3, true), item(2, true)}, "+5", 0xFF4CAF50},
        {{item(4, false)}, "-4", 0xFFF44336},
        {{item(4, std::nullopt)}, "-4", 0xFFF44336}, // no direction: outgoing
        {{item(-4, true)}, "+4", 0xFF4CAF50},        // the sign of the quantity is not read
        {{item(3, true), item(1, false)}, "mixed", 0xFFEF6C00},
        {{item(0, true)}, "+0", 0xFF9E9E9E},
        {{item(std::nullopt, false)}, "+0", 0xFF9E9E9E},
        {{}, "-", 0xFF9E9E9E},
    };
    for (const auto& c : cases) {
        const TransactionChanges changes = transactionChanges(transaction(1, c.items));
        EXPECT_EQ(changes.summary, QLatin1String(c.summary)) << c.summary;
        EXPECT_EQ(changes.color, c.color) << c.summary;
        EXPECT_EQ(changes.items, c.items.size());
    }
    EXPECT_TRUE(transactionChanges(transaction(17, {})).reservation);
}

TEST(LedgerDecisionsTest, PerProductRowsReadThatProductsFigures) {
    TransactionItemEntity moved = item(3, true);
    moved.beforeTransactionQTY = 7;
    moved.afterTransactionQTY = 10;
    moved.beforeReservedQTY = 2;
    moved.afterReservedQTY = 5;
    const struct {
        std::optional<qint64> type;
        qint64 product;
        const char *before, *change, *after;
        Argb color;
    } cases[] = {
        {1, 11, "7", "+3", "10", 0xFF4CAF50},
        {1, 99, "-", "—", "-", 0xFF9E9E9E},             // not in this transaction
        {16, 11, "10 (2)", "+3", "10 (5)", 0xFF4CAF50}, // reserved figures; on hand stays
        {16, 99, "- (0)", "—", "- (0)", 0xFF9E9E9E},
    };
    for (const auto& c : cases) {
        const ProductMovement m = productMovement(transaction(c.type, {moved}), c.product);
        EXPECT_EQ(m.before, QString::fromUtf8(c.before)) << c.before;
        EXPECT_EQ(m.change, QString::fromUtf8(c.change)) << c.change;
        EXPECT_EQ(m.after, QString::fromUtf8(c.after)) << c.after;
        EXPECT_EQ(m.changeColor, c.color) << c.change;
    }
    moved.afterTransactionQTY = 4;
    const ProductMovement down = productMovement(transaction(3, {moved}), 11);
    EXPECT_EQ(down.change, QStringLiteral("-3"));
    EXPECT_EQ(down.changeColor, 0xFFF44336);
}

TEST(LedgerDecisionsTest, DetailItemsComputeTheQuantityBefore) {
    TransactionItemEntity incoming = item(4, true);
    incoming.afterTransactionQTY = 10;
    ItemFigures f = itemFigures(transaction(2, {}), incoming);
    EXPECT_EQ(f.before, QStringLiteral("6"));
    EXPECT_EQ(f.quantity, QStringLiteral("+4"));
    EXPECT_EQ(f.quantityColor, 0xFF4CAF50);
    EXPECT_EQ(f.after, QStringLiteral("10"));
    EXPECT_FALSE(f.beforeEmphasis || f.beforeSmall || f.quantitySmall || f.afterEmphasis);

    TransactionItemEntity emptied = item(5, std::nullopt);
    emptied.afterTransactionQTY = 0;
    f = itemFigures(transaction(1, {}), emptied);
    EXPECT_EQ(f.before, QStringLiteral("5"));
    EXPECT_EQ(f.quantity, QStringLiteral("-5"));
    EXPECT_EQ(f.quantityColor, 0xFFF44336);
    EXPECT_EQ(f.after, QStringLiteral("0"));
    EXPECT_TRUE(f.afterEmphasis);

    f = itemFigures(transaction(1, {}), item(0, true));
    EXPECT_EQ(f.quantity, QStringLiteral("+0"));
    EXPECT_EQ(f.quantityColor, 0xFFF44336);
    EXPECT_TRUE(f.quantitySmall);

    TransactionItemEntity held = item(3, true);
    held.afterTransactionQTY = 10;
    held.beforeReservedQTY = 2;
    held.afterReservedQTY = 5;
    f = itemFigures(transaction(16, {}), held);
    EXPECT_EQ(f.before, QStringLiteral("10 (2)"));
    EXPECT_EQ(f.quantity, QStringLiteral("+3"));
    EXPECT_EQ(f.after, QStringLiteral("10 (5)"));
    EXPECT_TRUE(f.reservation);
    held.beforeReservedQTY.reset();
    f = itemFigures(transaction(17, {}), held);
    EXPECT_EQ(f.before, QStringLiteral("10 (0)"));
    EXPECT_EQ(f.quantity, QStringLiteral("—"));
    EXPECT_EQ(f.quantityColor, 0xFF9E9E9E);
}

TEST(LedgerDecisionsTest, APickedMomentIsKeptToItsMinuteAndSentInUnixSeconds) {
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", "UTC-4"); // four hours ahead of UTC
    tzset();
    const QDateTime picked(QDate(2026, 3, 1), QTime(14, 37, 52, 400), Qt::LocalTime);
    const QDateTime bound = dateBound(picked);
    EXPECT_EQ(bound.timeSpec(), Qt::UTC);
    EXPECT_EQ(bound.toLocalTime().time(), QTime(14, 37));
    EXPECT_EQ(bound.toSecsSinceEpoch(),
              QDateTime(QDate(2026, 3, 1), QTime(10, 37), Qt::UTC).toSecsSinceEpoch());
    LedgerFilter filter;
    filter.startSeconds = bound.toSecsSinceEpoch();
    filter.inventoryId = 21;
    const api::InventoryTransactionsQuery query = ledgerQuery(filter, 3, 20);
    EXPECT_EQ(query.startDate, bound.toSecsSinceEpoch());
    EXPECT_EQ(query.inventoryId, 21);
    EXPECT_FALSE(query.endDate || query.transactionTypeId || query.productId);
    EXPECT_EQ(query.pageIndex, 3);
    if (previous.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", previous);
    tzset();
}

TEST(TransferDecisionsTest, SidesStepAsideAndSwap) {
    const QList<InventoryEntity> two{inventoryOf(21), inventoryOf(22)};
    EXPECT_EQ(sideInventory(two, std::nullopt)->id, 21);
    EXPECT_EQ(sideInventory(two, inventoryOf(21))->id, 22);               // the other side holds the first
    EXPECT_EQ(sideInventory({inventoryOf(21)}, inventoryOf(21))->id, 21); // one inventory: both take it
    EXPECT_FALSE(sideInventory({}, std::nullopt));
    // The destination picks the source's inventory: the source takes the destination's old one.
    EXPECT_EQ(otherSideAfterPick(inventoryOf(21), inventoryOf(22), inventoryOf(21), two)->id, 22);
    EXPECT_EQ(otherSideAfterPick(inventoryOf(21), inventoryOf(23), inventoryOf(21), two), std::nullopt);
    EXPECT_EQ(otherSideAfterPick(inventoryOf(22), inventoryOf(21), inventoryOf(21), two)->id, 21); // no clash
    EXPECT_EQ(otherSideAfterPick(inventoryOf(21), inventoryOf(22), inventoryOf(21), {inventoryOf(21)})->id,
              21);
}

TEST(TransferDecisionsTest, PickedProductsKeepTheirTypedQuantities) {
    ProductEntity a, b, c;
    a.id = 1;
    b.id = 2;
    c.id = 3;
    const QList<TransferLine> lines{{a, QStringLiteral("7")}, {b, QStringLiteral("2")}};
    const QList<TransferLine> after = linesAfterPick(lines, {c, a});
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0].product.id, 3);
    EXPECT_EQ(after[0].quantity, QStringLiteral("1"));
    EXPECT_EQ(after[1].product.id, 1);
    EXPECT_EQ(after[1].quantity, QStringLiteral("7"));
}

TEST(TransferDecisionsTest, TheFormIsCheckedInOrderAndSendsOnlyProductAndQuantity) {
    S::load("en");
    CompanyBranchEntity branch;
    branch.id = 1;
    ProductEntity product;
    product.id = 11;
    TransferSides sides;
    const auto problem = [&](const QList<TransferLine>& lines) {
        return checkTransfer(sides, lines).error();
    };
    const QList<TransferLine> one{{product, QStringLiteral(" 3 ")}};
    EXPECT_EQ(problem(one), QStringLiteral("Please select a branch to transfer from inventory"));
    sides.fromBranch = branch;
    EXPECT_EQ(problem(one), QStringLiteral("Please select a branch to transfer to inventory"));
    sides.toBranch = branch;
    EXPECT_EQ(problem(one), QStringLiteral("Please select an inventory to transfer from"));
    sides.fromInventory = inventoryOf(21);
    EXPECT_EQ(problem(one), QStringLiteral("Please select an inventory to transfer to"));
    sides.toInventory = inventoryOf(21); // the same inventory: the server decides
    EXPECT_EQ(problem({}), QStringLiteral("Please Add Products"));
    for (const char* typed : {"0", "", "x", "-1"})
        EXPECT_EQ(problem({{product, QLatin1String(typed)}}),
                  QStringLiteral("Quantities must be of type number."))
            << typed;
    const auto checked = checkTransfer(sides, one);
    ASSERT_TRUE(checked);
    const NewTransfer& transfer = checked.request();
    EXPECT_EQ(transfer.fromInventoryId, 21);
    EXPECT_EQ(transfer.toInventoryId, 21);
    ASSERT_EQ(transfer.items.size(), 1);
    EXPECT_EQ(
        transfer.items[0].toJson(),
        (Json{{"id", nullptr}, {"requestID", nullptr}, {"productID", 11}, {"product", nullptr}, {"qty", 3}}));
    EXPECT_EQ(transferStateColor(9), 0xFF4CAF50);
    EXPECT_EQ(transferStateColor(5), 0xFFE53935);
    EXPECT_EQ(transferStateColor(std::nullopt), 0xFFE53935);
}

} // namespace ledger_decisions_test
} // namespace velmora::test
