#pragma once

// The currencies besides the store currency in which the storefront shows prices. Note the key case:
// "currencyId" here, "currencyID" in CurrencyEntity.

#include "core/record.h"

namespace velmora {

// The server's preview of one currency's settings before they are saved.
struct DisplayCurrencyPreviewEntity {
    std::optional<double> effectiveRate;
    std::optional<double> previewBaseAmount;
    std::optional<double> previewOfBaseAmount;
    std::optional<QString> rateWarning;
    VELMORA_RECORD(DisplayCurrencyPreviewEntity)
};

// One currency in which the storefront can show prices.
struct DisplayCurrencySettingEntity {
    std::optional<qint64> currencyId;
    std::optional<QString> currencyCode;
    std::optional<QString> currencyNameEn;
    std::optional<QString> currencyNameAr;
    std::optional<qint64> decimalPlaces;
    std::optional<bool> isBase;
    std::optional<bool> isEnabled;
    // 0: the automatic daily rate, 1: the store's own rate. Stays unset when absent; only the save and
    // preview calls send it as 0.
    std::optional<qint64> rateSource;
    std::optional<double> manualRatePerBase;
    std::optional<double> autoRatePerBase;
    std::optional<double> markupPercent;
    std::optional<double> roundUpToNearest;
    std::optional<double> roundingOffset;
    std::optional<bool> allowRoundDown;
    std::optional<double> effectiveRate;
    std::optional<double> previewBaseAmount;
    std::optional<double> previewOfBaseAmount;
    std::optional<QString> updatedAt;
    std::optional<QString> rateWarning;
    VELMORA_RECORD(DisplayCurrencySettingEntity)
};

// The store's display-currency set-up; the store currency is among "currencies" with "isBase" true.
struct DisplayCurrencySettingsEntity {
    std::optional<qint64> baseCurrencyId;
    std::optional<QString> baseCurrencyCode;
    std::optional<bool> switcherVisible;
    std::optional<QList<DisplayCurrencySettingEntity>> currencies;
    VELMORA_RECORD(DisplayCurrencySettingsEntity)
};

} // namespace velmora
