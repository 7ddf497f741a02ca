#include "features/inventory/ledger_decisions.h"

#include "core/date_time.h"
#include "features/inventory/stock_list.h"
#include "l10n/s.h"
#include "ui/date_text_format.h"

#include <cstdlib>

namespace velmora::inventory {

namespace ledger_decisions {

constexpr Argb kGreen = 0xFF4CAF50;
constexpr Argb kRed = 0xFFF44336;
constexpr Argb kGrey = 0xFF9E9E9E;
constexpr Argb kOrange = 0xFFEF6C00;
constexpr Argb kStateRed = 0xFFE53935;
constexpr double kInkDarkening = 0.12;
constexpr double kTintOpacity = 0.08;

Argb signColor(qint64 value) {
    return value > 0 ? kGreen : value < 0 ? kRed : kGrey;
}

QString signedText(qint64 value) {
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

// "10 (2)": the on-hand quantity beside the reserved one.
QString withReserved(const std::optional<qint64>& onHand, const std::optional<qint64>& reserved) {
    return QStringLiteral("%1 (%2)").arg(onHand ? quantityText(*onHand) : QStringLiteral("-"),
                                         quantityText(reserved.value_or(0)));
}

} // namespace ledger_decisions

Argb transactionTypeColor(std::optional<qint64> typeId) {
    switch (typeId.value_or(0)) {
    case 1:
        return 0xFF4CAF50; // green
    case 2:
        return 0xFFEF9A9A; // light red
    case 3:
        return 0xFF3F51B5; // indigo
    case 4:
        return 0xFF536DFE; // indigo accent
    case 5:
        return 0xFFAFB42B; // lime
    case 10:
        return 0xFF795548; // brown
    case 11:
        return 0xFF009688; // teal
    case 14:
        return 0xFFFF9800; // orange
    case 15:
        return 0xFFE91E63; // pink
    case 16:
        return 0xFFF44336; // red
    case 17:
        return 0xFFA5D6A7; // light green
    default:
        return ledger_decisions::kGrey;
    }
}

Argb transactionTypeInk(std::optional<qint64> typeId) {
    return darken(transactionTypeColor(typeId), ledger_decisions::kInkDarkening);
}

Argb transactionRowTint(const TransactionEntity& transaction) {
    const Argb c = transactionTypeColor(transaction.transactionTypeID);
    return argb(qRound(255 * ledger_decisions::kTintOpacity), redOf(c), greenOf(c), blueOf(c));
}

bool isReservationType(std::optional<qint64> typeId) {
    return typeId == kReserveType || typeId == kReleaseType;
}

QString transactionTypeLabel(const TransactionEntity& transaction) {
    const QString name = transaction.transactionType
                             ? transaction.transactionType->localizedName().value_or(QString())
                             : QString();
    if (!isReservationType(transaction.transactionTypeID)) return name;
    const S s = S::current();
    if (transaction.orderID)
        return QStringLiteral("%1 (%2 %3)").arg(name, s.TRANSACTIONSVIEW_order()).arg(*transaction.orderID);
    if (transaction.transferRequestID)
        return QStringLiteral("%1 (%2 %3)")
            .arg(name, s.TRANSACTIONSVIEW_transfer())
            .arg(*transaction.transferRequestID);
    return name;
}

TransactionChanges transactionChanges(const TransactionEntity& transaction) {
    using namespace ledger_decisions;
    TransactionChanges changes;
    changes.reservation = isReservationType(transaction.transactionTypeID);
    const QList<TransactionItemEntity> items = transaction.items.value_or(QList<TransactionItemEntity>{});
    changes.items = items.size();
    if (items.isEmpty()) {
        changes.summary = QStringLiteral("-");
        changes.color = kGrey;
        return changes;
    }
    qint64 sum = 0;
    bool positive = false;
    bool negative = false;
    for (const TransactionItemEntity& item : items) {
        const qint64 q = std::llabs(item.transactionQTY.value_or(0));
        if (item.isPositive.value_or(false)) {
            sum += q;
            positive = true;
        } else {
            sum -= q;
            negative = true;
        }
    }
    if (positive && negative) {
        changes.summary = S::current().TRANSACTIONSVIEW_mixed();
        changes.color = kOrange;
        return changes;
    }
    changes.summary = sum < 0 ? QString::number(sum) : QStringLiteral("+%1").arg(sum);
    changes.color = signColor(sum);
    return changes;
}

LedgerAction ledgerAction(const TransactionEntity& transaction) {
    const std::optional<qint64> type =
        transaction.transactionType ? transaction.transactionType->id : std::nullopt;
    switch (type.value_or(0)) {
    case kCustomerOrderType:
        return LedgerAction::viewOrder;
    case kSupplyOrderType:
        return LedgerAction::viewSupplyOrder;
    case kTransferSentType:
        return LedgerAction::transferAsSender;
    case kTransferReceivedType:
        return LedgerAction::transferAsReceiver;
    default:
        return LedgerAction::none;
    }
}

ProductMovement productMovement(const TransactionEntity& transaction, qint64 productId) {
    using namespace ledger_decisions;
    ProductMovement movement;
    movement.reservation = isReservationType(transaction.transactionTypeID);
    std::optional<TransactionItemEntity> item;
    for (const TransactionItemEntity& entry : transaction.items.value_or(QList<TransactionItemEntity>{}))
        if (entry.productID == productId) {
            item = entry;
            break;
        }
    const TransactionItemEntity found = item.value_or(TransactionItemEntity{});
    const std::optional<qint64> from =
        movement.reservation ? found.beforeReservedQTY : found.beforeTransactionQTY;
    const std::optional<qint64> to =
        movement.reservation ? found.afterReservedQTY : found.afterTransactionQTY;
    const auto plain = [](const std::optional<qint64>& v) {
        return v ? quantityText(*v) : QStringLiteral("-");
    };
    if (movement.reservation) {
        // The on-hand quantity does not move: its after value stands on both sides.
        movement.before = withReserved(found.afterTransactionQTY, found.beforeReservedQTY);
        movement.after = withReserved(found.afterTransactionQTY, found.afterReservedQTY);
    } else {
        movement.before = plain(found.beforeTransactionQTY);
        movement.after = plain(found.afterTransactionQTY);
    }
    if (from && to) {
        const qint64 delta = *to - *from;
        movement.change = signedText(delta);
        movement.changeColor = signColor(delta);
    } else {
        movement.change = QStringLiteral("—");
        movement.changeColor = kGrey;
    }
    return movement;
}

ItemFigures itemFigures(const TransactionEntity& transaction, const TransactionItemEntity& item) {
    using namespace ledger_decisions;
    ItemFigures figures;
    const qint64 q = std::llabs(item.transactionQTY.value_or(0));
    const std::optional<qint64> after = item.afterTransactionQTY;
    const bool incoming = item.isPositive.value_or(false);
    const qint64 before = after.value_or(0) + (incoming ? -q : q);
    figures.reservation = isReservationType(transaction.transactionTypeID);
    figures.beforeEmphasis = before == 0;
    figures.beforeSmall = before == 0 || !after;
    if (figures.reservation) {
        figures.before = withReserved(after, item.beforeReservedQTY);
        figures.after = withReserved(after, item.afterReservedQTY);
        if (item.beforeReservedQTY && item.afterReservedQTY) {
            const qint64 delta = *item.afterReservedQTY - *item.beforeReservedQTY;
            figures.quantity = signedText(delta);
            figures.quantityColor = signColor(delta);
        } else {
            figures.quantity = QStringLiteral("—");
            figures.quantityColor = kGrey;
        }
    } else {
        figures.before = quantityText(before);
        figures.quantity = (incoming ? QStringLiteral("+") : QStringLiteral("-")) + QString::number(q);
        const bool none = item.transactionQTY.value_or(0) == 0;
        figures.quantitySmall = none;
        figures.quantityColor = none || !incoming ? kRed : kGreen;
        figures.after = quantityText(after.value_or(0));
    }
    figures.afterEmphasis = after.value_or(0) == 0;
    return figures;
}

QString recordedBy(const std::optional<UserEntity>& user) {
    if (!user) return {};
    return QStringLiteral("%1 %2")
        .arg(user->firstName.value_or(QString()), user->lastName.value_or(QString()))
        .trimmed();
}

QString ledgerDateText(const std::optional<QString>& creationDate) {
    const std::optional<QDateTime> local = parseServerDateToLocal(creationDate);
    return local ? Constants::formatterWithLine().format(*local) : QString();
}

QString ledgerDateLine(const std::optional<QString>& creationDate) {
    const std::optional<QDateTime> local = parseServerDateToLocal(creationDate);
    return local ? Constants::formatter().format(*local) : QString();
}

api::InventoryTransactionsQuery ledgerQuery(const LedgerFilter& filter, int pageIndex, int pageSize) {
    api::InventoryTransactionsQuery query;
    query.transactionTypeId = filter.typeId;
    query.inventoryId = filter.inventoryId;
    query.productId = filter.productId;
    query.startDate = filter.startSeconds;
    query.endDate = filter.endSeconds;
    query.pageIndex = pageIndex;
    query.pageSize = pageSize;
    return query;
}

QDateTime dateBound(const QDateTime& picked) {
    return stripSeconds(picked.toUTC());
}

Argb transferStateColor(std::optional<qint64> stateId) {
    return stateId == kTransferDoneState ? ledger_decisions::kGreen : ledger_decisions::kStateRed;
}

QString transferDateText(const std::optional<QString>& creationDate, bool narrow) {
    return narrow ? ledgerDateText(creationDate) : ledgerDateLine(creationDate);
}

std::optional<InventoryEntity> sideInventory(const QList<InventoryEntity>& list,
                                             const std::optional<InventoryEntity>& otherSide) {
    if (list.isEmpty()) return std::nullopt;
    const std::optional<qint64> other = otherSide ? otherSide->id : std::nullopt;
    if (list.first().id == other && list.size() > 1) return list[1];
    return list.first();
}

std::optional<InventoryEntity> otherSideAfterPick(const InventoryEntity& picked,
                                                  const std::optional<InventoryEntity>& previous,
                                                  const std::optional<InventoryEntity>& otherSide,
                                                  const QList<InventoryEntity>& otherList) {
    const std::optional<qint64> other = otherSide ? otherSide->id : std::nullopt;
    if (other != picked.id || otherList.size() <= 1) return otherSide;
    for (const InventoryEntity& inventory : otherList) {
        const bool same =
            previous && previous->id ? inventory.id && *inventory.id == *previous->id : !inventory.id;
        if (same) return inventory;
    }
    return std::nullopt;
}

QList<TransferLine> linesAfterPick(const QList<TransferLine>& lines, const QList<ProductEntity>& picked) {
    QList<TransferLine> result;
    for (const ProductEntity& product : picked) {
        const TransferLine* kept = nullptr;
        for (const TransferLine& line : lines)
            if (line.product.id.value_or(0) == product.id) {
                kept = &line;
                break;
            }
        result.append(kept ? *kept : TransferLine{product, QStringLiteral("1")});
    }
    return result;
}

Checked<NewTransfer> checkTransfer(const TransferSides& sides, const QList<TransferLine>& lines) {
    const S s = S::current();
    const auto problem = [](const QString& text) { return FieldProblem{{}, text}; };
    if (!sides.fromBranch)
        return problem(s.ADDDETAILSTRANSFERVIEW_pleaseSelectABranchToTransferFromInventory());
    if (!sides.toBranch) return problem(s.ADDDETAILSTRANSFERVIEW_pleaseSelectABranchToTransferToInventory());
    if (!sides.fromInventory)
        return problem(s.ADDDETAILSTRANSFERVIEW_pleaseSelectAnInventoryToTransferFrom());
    if (!sides.toInventory) return problem(s.ADDDETAILSTRANSFERVIEW_pleaseSelectAnInventoryToTransferTo());
    if (lines.isEmpty()) return problem(s.ADDDETAILSTRANSFERVIEW_pleaseAddProducts());
    NewTransfer transfer;
    for (const TransferLine& line : lines) {
        bool ok = false;
        const qint64 qty = line.quantity.trimmed().toLongLong(&ok);
        if (!ok || qty < 1) return problem(s.QUANTITIESVIEW_qauntitiesMustBeOfTypeNumber());
        TransferItemEntity item;
        item.productID = line.product.id;
        item.qty = qty;
        transfer.items.append(item);
    }
    if (!sides.fromInventory->id || !sides.toInventory->id) return problem({});
    transfer.fromInventoryId = *sides.fromInventory->id;
    transfer.toInventoryId = *sides.toInventory->id;
    return transfer;
}

} // namespace velmora::inventory
