#include "models/store/addition_records.h"
#include "models/commerce/bilingual.h"

namespace velmora {

VELMORA_RECORD_IMPL(AdditionsEntity,
    field("service", &AdditionsEntity::service),
    field("periodId", &AdditionsEntity::periodId),
    field("periodEndsAt", &AdditionsEntity::periodEndsAt),
    field("periodLive", &AdditionsEntity::periodLive),
    field("currencyCode", &AdditionsEntity::currencyCode),
    field("currencyDecimals", &AdditionsEntity::currencyDecimals),
    field("nextRenewalTotal", &AdditionsEntity::nextRenewalTotal),
    field("walletAvailable", &AdditionsEntity::walletAvailable),
    field("walletCurrencyCode", &AdditionsEntity::walletCurrencyCode),
    field("walletCurrencyDecimals", &AdditionsEntity::walletCurrencyDecimals),
    field("paymentOpenMinutes", &AdditionsEntity::paymentOpenMinutes),
    field("additions", &AdditionsEntity::additions))

VELMORA_RECORD_IMPL(AdditionEntity,
    field("typeId", &AdditionEntity::typeId),
    field("nameEn", &AdditionEntity::nameEn),
    field("nameAr", &AdditionEntity::nameAr),
    field("included", &AdditionEntity::included),
    field("paid", &AdditionEntity::paid),
    field("renewal", &AdditionEntity::renewal),
    field("inUse", &AdditionEntity::inUse),
    field("monthlyPrice", &AdditionEntity::monthlyPrice),
    field("canBuy", &AdditionEntity::canBuy),
    field("minimum", &AdditionEntity::minimum))

VELMORA_RECORD_IMPL(AdditionsQuoteEntity,
    field("payNow", &AdditionsQuoteEntity::payNow),
    field("nextRenewalTotal", &AdditionsQuoteEntity::nextRenewalTotal),
    field("walletAvailable", &AdditionsQuoteEntity::walletAvailable),
    field("walletCurrencyCode", &AdditionsQuoteEntity::walletCurrencyCode),
    field("walletCurrencyDecimals", &AdditionsQuoteEntity::walletCurrencyDecimals))

VELMORA_RECORD_IMPL(AdditionLineEntity,
    field("typeId", &AdditionLineEntity::typeId),
    field("nameEn", &AdditionLineEntity::nameEn),
    field("nameAr", &AdditionLineEntity::nameAr),
    field("quantity", &AdditionLineEntity::quantity),
    field("amount", &AdditionLineEntity::amount))

VELMORA_RECORD_IMPL(AdditionShortageEntity,
    field("service", &AdditionShortageEntity::service),
    field("typeId", &AdditionShortageEntity::typeId),
    field("neededExtra", &AdditionShortageEntity::neededExtra),
    field("canBuy", &AdditionShortageEntity::canBuy))

VELMORA_RECORD_IMPL(AdditionLimitEntity,
    field("typeId", &AdditionLimitEntity::typeId),
    field("included", &AdditionLimitEntity::included),
    field("paid", &AdditionLimitEntity::paid),
    field("renewal", &AdditionLimitEntity::renewal),
    field("sold", &AdditionLimitEntity::sold))

QString AdditionEntity::localizedName() const { return chooseEnglishOnEnglishLocale(nameEn, nameAr).value_or(QString()); }

QString AdditionLineEntity::title() const {
    return chooseEnglishOnEnglishLocale(nameEn, nameAr).value_or(QString()) + QStringLiteral(" (") +
           QString::number(quantity.value_or(0)) + QLatin1Char(')');
}

} // namespace velmora
