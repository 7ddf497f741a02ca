#include "models/store/display_currency_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(DisplayCurrencyPreviewEntity,
    field("effectiveRate", &DisplayCurrencyPreviewEntity::effectiveRate),
    field("previewBaseAmount", &DisplayCurrencyPreviewEntity::previewBaseAmount),
    field("previewOfBaseAmount", &DisplayCurrencyPreviewEntity::previewOfBaseAmount),
    field("rateWarning", &DisplayCurrencyPreviewEntity::rateWarning))

VELMORA_RECORD_IMPL(DisplayCurrencySettingEntity,
    field("currencyId", &DisplayCurrencySettingEntity::currencyId),
    field("currencyCode", &DisplayCurrencySettingEntity::currencyCode),
    field("currencyNameEn", &DisplayCurrencySettingEntity::currencyNameEn),
    field("currencyNameAr", &DisplayCurrencySettingEntity::currencyNameAr),
    field("decimalPlaces", &DisplayCurrencySettingEntity::decimalPlaces),
    field("isBase", &DisplayCurrencySettingEntity::isBase),
    field("isEnabled", &DisplayCurrencySettingEntity::isEnabled),
    field("rateSource", &DisplayCurrencySettingEntity::rateSource),
    field("manualRatePerBase", &DisplayCurrencySettingEntity::manualRatePerBase),
    field("autoRatePerBase", &DisplayCurrencySettingEntity::autoRatePerBase),
    field("markupPercent", &DisplayCurrencySettingEntity::markupPercent),
    field("roundUpToNearest", &DisplayCurrencySettingEntity::roundUpToNearest),
    field("roundingOffset", &DisplayCurrencySettingEntity::roundingOffset),
    field("allowRoundDown", &DisplayCurrencySettingEntity::allowRoundDown),
    field("effectiveRate", &DisplayCurrencySettingEntity::effectiveRate),
    field("previewBaseAmount", &DisplayCurrencySettingEntity::previewBaseAmount),
    field("previewOfBaseAmount", &DisplayCurrencySettingEntity::previewOfBaseAmount),
    field("updatedAt", &DisplayCurrencySettingEntity::updatedAt),
    field("rateWarning", &DisplayCurrencySettingEntity::rateWarning))

VELMORA_RECORD_IMPL(DisplayCurrencySettingsEntity,
    field("baseCurrencyId", &DisplayCurrencySettingsEntity::baseCurrencyId),
    field("baseCurrencyCode", &DisplayCurrencySettingsEntity::baseCurrencyCode),
    field("switcherVisible", &DisplayCurrencySettingsEntity::switcherVisible),
    field("currencies", &DisplayCurrencySettingsEntity::currencies))

} // namespace velmora
