#include "models/store/wallet_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(WalletEntity,
    field("id", &WalletEntity::id),
    field("balance", &WalletEntity::balance),
    field("reservedBalance", &WalletEntity::reservedBalance),
    field("currencyID", &WalletEntity::currencyID),
    field("currency", &WalletEntity::currency),
    field("updatedAt", &WalletEntity::updatedAt))

VELMORA_RECORD_IMPL(WalletTransactionEntity,
    field("id", &WalletTransactionEntity::id),
    field("amountCredited", &WalletTransactionEntity::amountCredited),
    field("amountDebited", &WalletTransactionEntity::amountDebited),
    field("amountReserved", &WalletTransactionEntity::amountReserved),
    field("amountUnreserved", &WalletTransactionEntity::amountUnreserved),
    field("afterTransactionBalance", &WalletTransactionEntity::afterTransactionBalance),
    field("afterTransactionReserved", &WalletTransactionEntity::afterTransactionReserved),
    field("typeID", &WalletTransactionEntity::typeID),
    field("description", &WalletTransactionEntity::description),
    field("createdAt", &WalletTransactionEntity::createdAt),
    field("currencyID", &WalletTransactionEntity::currencyID),
    field("currency", &WalletTransactionEntity::currency),
    field("addedByID", &WalletTransactionEntity::addedByID),
    field("addedBy", &WalletTransactionEntity::addedBy))

VELMORA_RECORD_IMPL(CurrencyEntity,
    field("currencyID", &CurrencyEntity::currencyID),
    field("currencyCode", &CurrencyEntity::currencyCode),
    field("currencyNameEn", &CurrencyEntity::currencyNameEn),
    field("currencyNameAr", &CurrencyEntity::currencyNameAr),
    field("localizedCurrencyName", &CurrencyEntity::localizedCurrencyName),
    field("exchangeRate", &CurrencyEntity::exchangeRate),
    field("decimalPlaces", &CurrencyEntity::decimalPlaces))

QString WalletTransactionEntity::typeLabel(const std::function<QString(std::string_view)>& text) const {
    const auto textOf = [&](const WalletTransactionKind& kind) {
        return text ? text(kind.messageKey) : QString::fromUtf8(kind.englishLabel.data(), qsizetype(kind.englishLabel.size()));
    };
    for (const auto& kind : kWalletTransactionKinds)
        if (typeID == kind.typeID) return textOf(kind);
    return textOf(kOtherWalletTransactionKind) + QStringLiteral(" (#") + (typeID ? QString::number(*typeID) : QStringLiteral("-")) + QLatin1Char(')');
}

} // namespace velmora
