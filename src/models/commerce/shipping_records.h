#pragma once

// The store's shipping configuration tree and its price tester.

#include "core/record.h"

namespace velmora {

struct ShippingConditionValueEntity {
    std::optional<qint64> id;
    std::optional<qint64> merchantShippingConditionId;
    std::optional<QString> cityCode;
    std::optional<qint64> classificationId;

    VELMORA_RECORD(ShippingConditionValueEntity)
};

struct ShippingConditionEntity {
    std::optional<qint64> id;
    std::optional<qint64> merchantShippingOverrideId;
    std::optional<qint64> conditionTypeId;
    std::optional<double> minValue;
    std::optional<double> maxValue;
    std::optional<QList<ShippingConditionValueEntity>> values;

    VELMORA_RECORD(ShippingConditionEntity)
};

struct ShippingOverrideEntity {
    std::optional<qint64> id;
    std::optional<qint64> merchantShippingOptionId;
    std::optional<qint64> priority;
    std::optional<qint64> outcomeTypeId;
    std::optional<double> outcomePrice;
    std::optional<qint64> outcomeMerchantDeliveryCompanyId;
    std::optional<bool> isStackable;
    std::optional<bool> isSplit;
    std::optional<bool> showFreeShippingProgressInCart;
    std::optional<bool> requireCourierRate;
    std::optional<QList<ShippingConditionEntity>> conditions;

    VELMORA_RECORD(ShippingOverrideEntity)
};

struct ShippingOptionEntity {
    std::optional<qint64> id;
    std::optional<qint64> merchantShippingCountryId;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<QString> deliveryEtaEn;
    std::optional<QString> deliveryEtaAr;
    std::optional<qint64> pricingTypeId;
    std::optional<double> basePrice;
    std::optional<qint64> merchantDeliveryCompanyId;
    std::optional<double> fallbackPrice;
    std::optional<bool> requireCourierRate;
    std::optional<qint64> displayOrder;
    std::optional<bool> isActive;
    std::optional<QList<ShippingOverrideEntity>> overrides;

    VELMORA_RECORD(ShippingOptionEntity)
};

struct ShippingCountryEntity {
    std::optional<qint64> id;
    std::optional<QString> countryCode;
    std::optional<QString> countryNameEn;
    std::optional<QString> countryNameAr;
    std::optional<bool> isActive;
    std::optional<bool> isLocal;
    std::optional<qint64> displayOrder;
    std::optional<QList<ShippingOptionEntity>> options;

    // countryNameEn when the interface locale is exactly "en", else countryNameAr; no fallback.
    [[nodiscard]] std::optional<QString> getLocalizedCountryName() const;

    VELMORA_RECORD(ShippingCountryEntity)
};

struct ShippingCartItemEntity {
    std::optional<qint64> productId;
    std::optional<qint64> classificationId;
    std::optional<qint64> quantity;
    std::optional<double> linePrice;
    std::optional<double> unitWeight;
    std::optional<bool> isDigital;
    std::optional<double> length;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<bool> isDangerousGoods;

    VELMORA_RECORD(ShippingCartItemEntity)
};

struct ShippingTraceEntryEntity {
    std::optional<QString> stepCode;
    std::optional<qint64> overrideId;
    std::optional<qint64> priority;
    std::optional<double> amount;
    std::optional<qint64> matchedQuantity;
    std::optional<qint64> matchedItemsCount;
    std::optional<qint64> remainingItemsCount;
    std::optional<QString> detail;

    VELMORA_RECORD(ShippingTraceEntryEntity)
};

struct ShippingPriceResultEntity {
    std::optional<double> deliveryPrice;
    std::optional<qint64> merchantShippingOptionId;
    std::optional<QString> optionNameEn;
    std::optional<QString> optionNameAr;
    std::optional<QString> deliveryEtaEn;
    std::optional<QString> deliveryEtaAr;
    std::optional<QString> errorCode;
    std::optional<QString> errorMessage;
    std::optional<bool> courierFallbackUsed;
    std::optional<QList<ShippingTraceEntryEntity>> trace;

    // The delivery time in the interface language, else the other one (see pickOnEnglishLocale).
    [[nodiscard]] QString getLocalizedEta() const;

    VELMORA_RECORD(ShippingPriceResultEntity)
};

} // namespace velmora
