#include "models/store/addition_records.h"

#include "core/record_table.h"
#include "models/commerce/bilingual.h"

namespace velmora {

VELMORA_RECORD_IMPL(AdditionsEntity, service, periodId, periodEndsAt, periodLive, currencyCode,
                    currencyDecimals, nextRenewalTotal, walletAvailable, walletCurrencyCode,
                    walletCurrencyDecimals, paymentOpenMinutes, additions)

VELMORA_RECORD_IMPL(AdditionEntity, typeId, nameEn, nameAr, included, paid, renewal, inUse, monthlyPrice,
                    canBuy, minimum)

VELMORA_RECORD_IMPL(AdditionsQuoteEntity, payNow, nextRenewalTotal, walletAvailable, walletCurrencyCode,
                    walletCurrencyDecimals)

VELMORA_RECORD_IMPL(AdditionLineEntity, typeId, nameEn, nameAr, quantity, amount)

VELMORA_RECORD_IMPL(AdditionShortageEntity, service, typeId, neededExtra, canBuy)

VELMORA_RECORD_IMPL(AdditionLimitEntity, typeId, included, paid, renewal, sold)

QString AdditionEntity::localizedName() const {
    return chooseEnglishOnEnglishLocale(nameEn, nameAr).value_or(QString());
}

QString AdditionLineEntity::title() const {
    return chooseEnglishOnEnglishLocale(nameEn, nameAr).value_or(QString()) + QStringLiteral(" (") +
           QString::number(quantity.value_or(0)) + QLatin1Char(')');
}

} // namespace velmora
