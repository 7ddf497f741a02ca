#include "models/store/display_currency_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(DisplayCurrencyPreviewEntity, effectiveRate, previewBaseAmount, previewOfBaseAmount,
                    rateWarning)

VELMORA_RECORD_IMPL(DisplayCurrencySettingEntity, currencyId, currencyCode, currencyNameEn, currencyNameAr,
                    decimalPlaces, isBase, isEnabled, rateSource, manualRatePerBase, autoRatePerBase,
                    markupPercent, roundUpToNearest, roundingOffset, allowRoundDown, effectiveRate,
                    previewBaseAmount, previewOfBaseAmount, updatedAt, rateWarning)

VELMORA_RECORD_IMPL(DisplayCurrencySettingsEntity, baseCurrencyId, baseCurrencyCode, switcherVisible,
                    currencies)

} // namespace velmora
