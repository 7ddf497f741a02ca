#pragma once

// The store's prepaid wallet, its movements, and the platform's currencies. Note the key case:
// "currencyID" here, "currencyId" in the display-currency records.

#include "core/record.h"

namespace velmora {

// A currency of the platform.
struct CurrencyEntity {
    std::optional<qint64> currencyID;
    std::optional<QString> currencyCode;
    std::optional<QString> currencyNameEn;
    std::optional<QString> currencyNameAr;
    std::optional<QString> localizedCurrencyName;
    std::optional<double> exchangeRate;
    std::optional<qint64> decimalPlaces;
    VELMORA_RECORD(CurrencyEntity)
};

// The store's wallet.
struct WalletEntity {
    std::optional<qint64> id;
    std::optional<double> balance;
    std::optional<double> reservedBalance;
    std::optional<qint64> currencyID;
    std::optional<CurrencyEntity> currency;
    std::optional<QString> updatedAt;
    VELMORA_RECORD(WalletEntity)
};

// One movement of the wallet. Its effect is told by its four amounts; the wallet screen shows a credit or a
// debit together with a hold or a release of the same movement.
struct WalletTransactionEntity {
    std::optional<qint64> id;
    std::optional<double> amountCredited;
    std::optional<double> amountDebited;
    std::optional<double> amountReserved;
    std::optional<double> amountUnreserved;
    std::optional<double> afterTransactionBalance;
    std::optional<double> afterTransactionReserved;
    std::optional<qint64> typeID;
    std::optional<QString> description;
    std::optional<QString> createdAt;
    std::optional<qint64> currencyID;
    // Carried as the server sent it (text or object), not read as a currency record.
    std::optional<Json> currency;
    std::optional<qint64> addedByID;
    std::optional<Json> addedBy;
    VELMORA_RECORD(WalletTransactionEntity)
};

} // namespace velmora
