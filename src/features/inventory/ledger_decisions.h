#pragma once

// What the stock ledger and the transfer screens decide, apart from their widgets: the colour and label
// of a transaction type, what a ledger row's cells say, the query a page of the ledger sends, and the
// rules of a transfer request's two sides and lines.

#include "api/inventory_endpoints.h"
#include "core/checked.h"
#include "core/color.h"
#include "models/commerce/inventory_records.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace velmora::inventory {

// ---- Transaction types

// The type ids the ledger gives behaviour to; the names of every type are the server's.
inline constexpr qint64 kCustomerOrderType = 1;
inline constexpr qint64 kSupplyOrderType = 2;
inline constexpr qint64 kTransferSentType = 4;
inline constexpr qint64 kTransferReceivedType = 5;
inline constexpr qint64 kReserveType = 16;
inline constexpr qint64 kReleaseType = 17;

// The type's colour (grey for an unknown type or none), and the darker one of chips and labels.
[[nodiscard]] Argb transactionTypeColor(std::optional<qint64> typeId);
[[nodiscard]] Argb transactionTypeInk(std::optional<qint64> typeId);
// The row's background: the type's colour at 8 %.
[[nodiscard]] Argb transactionRowTint(const TransactionEntity& transaction);
// The two types that move the reserved quantity and leave the on-hand quantity as it was.
[[nodiscard]] bool isReservationType(std::optional<qint64> typeId);
// The type's name; a reservation names the order (or else the transfer request) it belongs to:
// "Reserve (Order 1532)".
[[nodiscard]] QString transactionTypeLabel(const TransactionEntity& transaction);

// The net change of every item of a transaction.
struct TransactionChanges {
    qsizetype items = 0;
    QString summary; // "-" without items; "mixed", "-7" or "+5"
    Argb color = 0;
    bool reservation = false;
};
[[nodiscard]] TransactionChanges transactionChanges(const TransactionEntity& transaction);

// The document a row opens, by the id of the transaction's own type record.
enum class LedgerAction { none, viewOrder, viewSupplyOrder, transferAsSender, transferAsReceiver };
[[nodiscard]] LedgerAction ledgerAction(const TransactionEntity& transaction);

// The per-product row of one product: its quantities before and after, and the change between them.
struct ProductMovement {
    QString before;
    QString change; // "—" when either side is missing
    QString after;
    Argb changeColor = 0;
    bool reservation = false;
};
[[nodiscard]] ProductMovement productMovement(const TransactionEntity& transaction, qint64 productId);

// One item row of the transaction details.
struct ItemFigures {
    QString before;
    bool beforeEmphasis = false; // red, and the small size
    bool beforeSmall = false;
    QString quantity;
    Argb quantityColor = 0;
    bool quantitySmall = false;
    bool reservation = false; // the lock follows the quantity
    QString after;
    bool afterEmphasis = false; // red, small
};
[[nodiscard]] ItemFigures itemFigures(const TransactionEntity& transaction,
                                      const TransactionItemEntity& item);

// The member who recorded it, "first last"; "" without one.
[[nodiscard]] QString recordedBy(const std::optional<UserEntity>& user);
// A server time in local time, date above time ("yyyy/MM/dd\nHH:mm"); "" when it is no date.
[[nodiscard]] QString ledgerDateText(const std::optional<QString>& creationDate);
// The same in the pages' one-line format.
[[nodiscard]] QString ledgerDateLine(const std::optional<QString>& creationDate);

// ---- The ledger's query

struct LedgerFilter {
    std::optional<qint64> typeId;
    std::optional<qint64> inventoryId; // none: all inventories
    std::optional<qint64> productId;
    std::optional<qint64> startSeconds;
    std::optional<qint64> endSeconds;
    friend bool operator==(const LedgerFilter&, const LedgerFilter&) = default;
};
[[nodiscard]] api::InventoryTransactionsQuery ledgerQuery(const LedgerFilter& filter, int pageIndex,
                                                          int pageSize);
// A picked moment as a bound: the minute it falls in, in UTC.
[[nodiscard]] QDateTime dateBound(const QDateTime& picked);

// ---- Transfers

// A request's state: green once it is done (state 9), red otherwise.
inline constexpr qint64 kTransferDoneState = 9;
[[nodiscard]] Argb transferStateColor(std::optional<qint64> stateId);
// A list's date: the creation time in local time, one line on wide windows, date above time on narrow.
[[nodiscard]] QString transferDateText(const std::optional<QString>& creationDate, bool narrow);

// The inventory a side takes when its list arrives: the first, or the second when the first is the
// other side's choice and the list offers one.
[[nodiscard]] std::optional<InventoryEntity> sideInventory(const QList<InventoryEntity>& list,
                                                           const std::optional<InventoryEntity>& otherSide);
// The other side after this side picked `picked` in place of `previous`: when the other side held the
// picked one, it takes `previous` from its own list (the two swap), none when its list lacks it.
[[nodiscard]] std::optional<InventoryEntity>
otherSideAfterPick(const InventoryEntity& picked, const std::optional<InventoryEntity>& previous,
                   const std::optional<InventoryEntity>& otherSide, const QList<InventoryEntity>& otherList);

// A product line: the quantity as typed.
struct TransferLine {
    ProductEntity product;
    QString quantity;
};
// The lines after the product picker answered: in the picked order, kept lines keep their quantity,
// new ones start at "1".
[[nodiscard]] QList<TransferLine> linesAfterPick(const QList<TransferLine>& lines,
                                                 const QList<ProductEntity>& picked);

struct TransferSides {
    std::optional<CompanyBranchEntity> fromBranch;
    std::optional<CompanyBranchEntity> toBranch;
    std::optional<InventoryEntity> fromInventory;
    std::optional<InventoryEntity> toInventory;
};
struct NewTransfer {
    qint64 fromInventoryId = 0;
    qint64 toInventoryId = 0;
    QList<TransferItemEntity> items;
};
// The request to send, or the first problem of the form; a problem without a text when an inventory has
// no id (nothing is sent then, as nothing could be).
[[nodiscard]] Checked<NewTransfer> checkTransfer(const TransferSides& sides,
                                                 const QList<TransferLine>& lines);

} // namespace velmora::inventory
