#pragma once

// Add-ons: extra quantities of what a plan limits, bought per service on top of the plan. "typeId" names
// the kind of add-on; the dashboard knows the kinds only by the names the records carry.

#include "core/record.h"

namespace velmora {

// One add-on row of the page.
struct AdditionEntity {
    std::optional<qint64> typeId;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<qint64> included;
    std::optional<qint64> paid;
    std::optional<qint64> renewal;
    std::optional<qint64> inUse;
    std::optional<double> monthlyPrice;
    std::optional<bool> canBuy;
    std::optional<qint64> minimum;

    // "nameEn" when the interface locale is exactly "en", else "nameAr"; the empty text when that name is
    // absent, with no fall-back to the other language.
    [[nodiscard]] QString localizedName() const;

    VELMORA_RECORD(AdditionEntity)
};

// The add-ons page of one service.
struct AdditionsEntity {
    std::optional<QString> service;
    std::optional<qint64> periodId;
    std::optional<QString> periodEndsAt;
    std::optional<bool> periodLive;
    std::optional<QString> currencyCode;
    std::optional<qint64> currencyDecimals;
    std::optional<double> nextRenewalTotal;
    std::optional<double> walletAvailable;
    std::optional<QString> walletCurrencyCode;
    std::optional<qint64> walletCurrencyDecimals;
    std::optional<qint64> paymentOpenMinutes;
    std::optional<QList<AdditionEntity>> additions;
    VELMORA_RECORD(AdditionsEntity)
};

// The price of a change of add-on quantities.
struct AdditionsQuoteEntity {
    std::optional<double> payNow;
    std::optional<double> nextRenewalTotal;
    std::optional<double> walletAvailable;
    std::optional<QString> walletCurrencyCode;
    std::optional<qint64> walletCurrencyDecimals;
    VELMORA_RECORD(AdditionsQuoteEntity)
};

// One priced add-on line of a bill or quote.
struct AdditionLineEntity {
    std::optional<qint64> typeId;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<qint64> quantity;
    std::optional<double> amount;

    // The bill caption: the name chosen as for AdditionEntity::localizedName, a space and the quantity
    // in parentheses, 0 when absent: "Branches (2)".
    [[nodiscard]] QString title() const;

    VELMORA_RECORD(AdditionLineEntity)
};

// An add-on that a refused save lacks.
struct AdditionShortageEntity {
    std::optional<QString> service;
    std::optional<qint64> typeId;
    std::optional<qint64> neededExtra;
    std::optional<bool> canBuy;
    VELMORA_RECORD(AdditionShortageEntity)
};

// The add-on quantities that the store subscription holds.
struct AdditionLimitEntity {
    std::optional<qint64> typeId;
    std::optional<qint64> included;
    std::optional<qint64> paid;
    std::optional<qint64> renewal;
    std::optional<bool> sold;
    VELMORA_RECORD(AdditionLimitEntity)
};

} // namespace velmora
