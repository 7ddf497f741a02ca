#include "models/commerce/delivery_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(DeliveryCompanyEntity, id, companyNameEn, companyNameAr, localizedName, imageURLString,
                    uploadFile, shouldUploadPhoto)

VELMORA_RECORD_IMPL(MerchantDeliveryCompanyEntity, merchantDeliveryCompanyID, deliveryCompanyID,
                    deliveryCompany, isEnabled, isActivated)

VELMORA_RECORD_IMPL(AramexDeliveryAccountEntity, id, isPlatformAccount, accountNumber, secret(accountPin),
                    username, secret(password), countryCode, accountEntity)

VELMORA_RECORD_IMPL(AramexAvailableAccountEntity, id, countryCode, displayLabel)

VELMORA_RECORD_IMPL(AramexPriceCalculateRequestEntity, sourceCityCode, destinationCityCode,
                    destinationCountryCode, kgs, length, width, height)

VELMORA_RECORD_IMPL(AramexPriceCalculateEntity, currencyCode, value)

VELMORA_RECORD_IMPL(AramexShipmentEntity, id, branchId, shipperCountryCode, shipperCity, shipperPostalCode,
                    shipperLat, shipperLong, shipperPobox, shipperAddressDescription, shipperPersonName,
                    shipperPhoneNumber, shipperEmail, shipperLine1, shipperPickupLocation, pickupDate,
                    readyTime, lastPickupTime, closingTime, isDomestic, comments, goodsDescription,
                    numberOfPieces, productGroup, productType, paymentType, paymentOptions, pickupId,
                    pickupGuid, shipmentAwb, orderId, confirmRecreate)

VELMORA_RECORD_IMPL(AramexDeliveryStatusEntity, waybillNumber, updateCode, updateDescription, updateDateTime,
                    updateLocation, comments, problemCode, grossWeight, chargeableWeight, weightUnit,
                    updateTimeZone)

VELMORA_RECORD_IMPL(CityCoverageSourceEntity, sourceType, sourceValue, isIncluded)

VELMORA_RECORD_IMPL(CityCoverageCarrierEntity, deliveryCompanyId, nameEn, nameAr, reachableCities)

VELMORA_RECORD_IMPL(CityCoverageCityEntity, cityCode, cityNameEn, cityNameAr, governorateEn, isCovered,
                    reachableBy)

VELMORA_RECORD_IMPL(CityCoverageEntity, countryCode, sources, carriers, cities, totalCities, coveredCities,
                    isUnrestricted)

VELMORA_RECORD_IMPL(DigitalCountriesSettingEntity, allCountries, phonePolicy)

ProductDimensionReadinessEntity ProductDimensionReadinessEntity::fromJson(const Json& json) {
    static const Json null;
    const auto valueOf = [&](const char* key) -> const Json& {
        if (!json.is_object()) return null;
        const auto it = json.find(key);
        return it == json.end() ? null : *it;
    };
    const auto count = [&](const char* key) -> qint64 {
        const Json& value = valueOf(key);
        if (value.is_null()) return 0;
        if (!value.is_number_integer()) throwTypeError(std::string(key) + " is not a whole number");
        return value.is_number_unsigned() ? qint64(value.get<quint64>()) : value.get<qint64>();
    };
    const auto flag = [&](const char* key) -> bool {
        const Json& value = valueOf(key);
        if (value.is_null()) return false;
        if (!value.is_boolean()) throwTypeError(std::string(key) + " is not true or false");
        return value.get<bool>();
    };
    ProductDimensionReadinessEntity readiness;
    readiness.totalProducts = count("totalProducts");
    readiness.productsMissingWeight = count("productsMissingWeight");
    readiness.productsMissingDimensions = count("productsMissingDimensions");
    (void)flag("dimensionsEnabled");
    (void)flag("dangerousGoodsEnabled");
    readiness.hasDefaultBox = flag("hasDefaultBox");
    return readiness;
}

} // namespace velmora
