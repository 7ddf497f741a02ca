#include "models/store/wallet_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(WalletEntity, id, balance, reservedBalance, currencyID, currency, updatedAt)

VELMORA_RECORD_IMPL(WalletTransactionEntity, id, amountCredited, amountDebited, amountReserved,
                    amountUnreserved, afterTransactionBalance, afterTransactionReserved, typeID, description,
                    createdAt, currencyID, currency, addedByID, addedBy)

VELMORA_RECORD_IMPL(CurrencyEntity, currencyID, currencyCode, currencyNameEn, currencyNameAr,
                    localizedCurrencyName, exchangeRate, decimalPlaces)

QString WalletTransactionEntity::typeLabel(const std::function<QString(std::string_view)>& text) const {
    const auto textOf = [&](const WalletTransactionKind& kind) {
        return text ? text(kind.messageKey)
                    : QString::fromUtf8(kind.englishLabel.data(), qsizetype(kind.englishLabel.size()));
    };
    for (const auto& kind : kWalletTransactionKinds)
        if (typeID == kind.typeID) return textOf(kind);
    return textOf(kOtherWalletTransactionKind) + QStringLiteral(" (#") +
           (typeID ? QString::number(*typeID) : QStringLiteral("-")) + QLatin1Char(')');
}

} // namespace velmora
