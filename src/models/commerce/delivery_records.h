#pragma once

// Delivery companies, the Aramex account and operations, city coverage and the digital-only cart setting.

#include "core/record.h"

namespace velmora {

// One delivery company of the platform: id 1 is the store's own delivery, 2 is Aramex. "uploadFile" and
// "shouldUploadPhoto" are carried exactly as received.
struct DeliveryCompanyEntity {
    std::optional<qint64> id;
    std::optional<QString> companyNameEn;
    std::optional<QString> companyNameAr;
    std::optional<QString> localizedName;
    std::optional<QString> imageURLString;
    std::optional<Json> uploadFile;
    std::optional<Json> shouldUploadPhoto;

    VELMORA_RECORD(DeliveryCompanyEntity)
};

struct MerchantDeliveryCompanyEntity {
    std::optional<qint64> merchantDeliveryCompanyID;
    std::optional<qint64> deliveryCompanyID;
    std::optional<DeliveryCompanyEntity> deliveryCompany;
    std::optional<bool> isEnabled;
    std::optional<bool> isActivated;

    VELMORA_RECORD(MerchantDeliveryCompanyEntity)
};

// The store's Aramex account. The PIN and the password travel in clear on the wire (the server needs
// them) but are masked in the text form and so in every log line.
struct AramexDeliveryAccountEntity {
    std::optional<qint64> id;
    std::optional<bool> isPlatformAccount;
    std::optional<QString> accountNumber;
    std::optional<QString> accountPin;
    std::optional<QString> username;
    std::optional<QString> password;
    std::optional<QString> countryCode;
    std::optional<QString> accountEntity;

    VELMORA_RECORD(AramexDeliveryAccountEntity)
};

struct AramexAvailableAccountEntity {
    std::optional<qint64> id;
    std::optional<QString> countryCode;
    std::optional<QString> displayLabel;

    VELMORA_RECORD(AramexAvailableAccountEntity)
};

struct AramexPriceCalculateRequestEntity {
    std::optional<QString> sourceCityCode;
    std::optional<QString> destinationCityCode;
    std::optional<QString> destinationCountryCode;
    std::optional<double> kgs;
    std::optional<double> length;
    std::optional<double> width;
    std::optional<double> height;

    VELMORA_RECORD(AramexPriceCalculateRequestEntity)
};

struct AramexPriceCalculateEntity {
    std::optional<QString> currencyCode;
    std::optional<double> value;

    VELMORA_RECORD(AramexPriceCalculateEntity)
};

struct AramexShipmentEntity {
    std::optional<qint64> id;
    std::optional<qint64> branchId;
    std::optional<QString> shipperCountryCode;
    std::optional<QString> shipperCity;
    std::optional<QString> shipperPostalCode;
    std::optional<double> shipperLat;
    std::optional<double> shipperLong;
    std::optional<QString> shipperPobox;
    std::optional<QString> shipperAddressDescription;
    std::optional<QString> shipperPersonName;
    std::optional<QString> shipperPhoneNumber;
    std::optional<QString> shipperEmail;
    std::optional<QString> shipperLine1;
    std::optional<QString> shipperPickupLocation;
    std::optional<qint64> pickupDate;
    std::optional<qint64> readyTime;
    std::optional<qint64> lastPickupTime;
    std::optional<qint64> closingTime;
    std::optional<bool> isDomestic;
    std::optional<QString> comments;
    std::optional<QString> goodsDescription;
    std::optional<qint64> numberOfPieces;
    std::optional<QString> productGroup;
    std::optional<QString> productType;
    std::optional<QString> paymentType;
    std::optional<QString> paymentOptions;
    std::optional<QString> pickupId;
    std::optional<QString> pickupGuid;
    std::optional<QString> shipmentAwb;
    std::optional<qint64> orderId;
    std::optional<bool> confirmRecreate;

    VELMORA_RECORD(AramexShipmentEntity)
};

struct AramexDeliveryStatusEntity {
    std::optional<QString> waybillNumber;
    std::optional<QString> updateCode;
    std::optional<QString> updateDescription;
    std::optional<QString> updateDateTime;
    std::optional<QString> updateLocation;
    std::optional<QString> comments;
    std::optional<QString> problemCode;
    std::optional<QString> grossWeight;
    std::optional<QString> chargeableWeight;
    std::optional<QString> weightUnit;
    std::optional<QString> updateTimeZone;

    VELMORA_RECORD(AramexDeliveryStatusEntity)
};

struct CityCoverageSourceEntity {
    std::optional<QString> sourceType;
    std::optional<QString> sourceValue;
    std::optional<bool> isIncluded;

    VELMORA_RECORD(CityCoverageSourceEntity)
};

struct CityCoverageCarrierEntity {
    std::optional<qint64> deliveryCompanyId;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<qint64> reachableCities;

    VELMORA_RECORD(CityCoverageCarrierEntity)
};

struct CityCoverageCityEntity {
    std::optional<QString> cityCode;
    std::optional<QString> cityNameEn;
    std::optional<QString> cityNameAr;
    std::optional<QString> governorateEn;
    std::optional<bool> isCovered;
    std::optional<QList<qint64>> reachableBy;

    VELMORA_RECORD(CityCoverageCityEntity)
};

struct CityCoverageEntity {
    std::optional<QString> countryCode;
    std::optional<QList<CityCoverageSourceEntity>> sources;
    std::optional<QList<CityCoverageCarrierEntity>> carriers;
    std::optional<QList<CityCoverageCityEntity>> cities;
    std::optional<qint64> totalCities;
    std::optional<qint64> coveredCities;
    std::optional<bool> isUnrestricted;

    VELMORA_RECORD(CityCoverageEntity)
};

struct DigitalCountriesSettingEntity {
    std::optional<bool> allCountries;
    std::optional<qint64> phonePolicy;

    VELMORA_RECORD(DigitalCountriesSettingEntity)
};

// How ready the catalog is for delivery prices that depend on weight and size. Read by its own strict
// parser and never written or registered.
struct ProductDimensionReadinessEntity {
    qint64 totalProducts = 0;
    qint64 productsMissingWeight = 0;
    qint64 productsMissingDimensions = 0;
    bool hasDefaultBox = false;

    // Counts must be whole numbers and flags true or false (absent or null: 0 and false); any other
    // value under one of the six keys the server sends raises a type error, "dimensionsEnabled" and
    // "dangerousGoodsEnabled" included although they are not kept.
    [[nodiscard]] static ProductDimensionReadinessEntity fromJson(const Json& json);
};

} // namespace velmora
