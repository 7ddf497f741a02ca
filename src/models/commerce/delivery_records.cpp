#include "models/commerce/delivery_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(DeliveryCompanyEntity, field("id", &DeliveryCompanyEntity::id),
                    field("companyNameEn", &DeliveryCompanyEntity::companyNameEn),
                    field("companyNameAr", &DeliveryCompanyEntity::companyNameAr),
                    field("localizedName", &DeliveryCompanyEntity::localizedName),
                    field("imageURLString", &DeliveryCompanyEntity::imageURLString),
                    field("uploadFile", &DeliveryCompanyEntity::uploadFile),
                    field("shouldUploadPhoto", &DeliveryCompanyEntity::shouldUploadPhoto))

VELMORA_RECORD_IMPL(MerchantDeliveryCompanyEntity,
                    field("merchantDeliveryCompanyID",
                          &MerchantDeliveryCompanyEntity::merchantDeliveryCompanyID),
                    field("deliveryCompanyID", &MerchantDeliveryCompanyEntity::deliveryCompanyID),
                    field("deliveryCompany", &MerchantDeliveryCompanyEntity::deliveryCompany),
                    field("isEnabled", &MerchantDeliveryCompanyEntity::isEnabled),
                    field("isActivated", &MerchantDeliveryCompanyEntity::isActivated))

VELMORA_RECORD_IMPL(AramexDeliveryAccountEntity, field("id", &AramexDeliveryAccountEntity::id),
                    field("isPlatformAccount", &AramexDeliveryAccountEntity::isPlatformAccount),
                    field("accountNumber", &AramexDeliveryAccountEntity::accountNumber),
                    secretField("accountPin", &AramexDeliveryAccountEntity::accountPin),
                    field("username", &AramexDeliveryAccountEntity::username),
                    secretField("password", &AramexDeliveryAccountEntity::password),
                    field("countryCode", &AramexDeliveryAccountEntity::countryCode),
                    field("accountEntity", &AramexDeliveryAccountEntity::accountEntity))

VELMORA_RECORD_IMPL(AramexAvailableAccountEntity, field("id", &AramexAvailableAccountEntity::id),
                    field("countryCode", &AramexAvailableAccountEntity::countryCode),
                    field("displayLabel", &AramexAvailableAccountEntity::displayLabel))

VELMORA_RECORD_IMPL(AramexPriceCalculateRequestEntity,
                    field("sourceCityCode", &AramexPriceCalculateRequestEntity::sourceCityCode),
                    field("destinationCityCode", &AramexPriceCalculateRequestEntity::destinationCityCode),
                    field("destinationCountryCode",
                          &AramexPriceCalculateRequestEntity::destinationCountryCode),
                    field("kgs", &AramexPriceCalculateRequestEntity::kgs),
                    field("length", &AramexPriceCalculateRequestEntity::length),
                    field("width", &AramexPriceCalculateRequestEntity::width),
                    field("height", &AramexPriceCalculateRequestEntity::height))

VELMORA_RECORD_IMPL(AramexPriceCalculateEntity,
                    field("currencyCode", &AramexPriceCalculateEntity::currencyCode),
                    field("value", &AramexPriceCalculateEntity::value))

VELMORA_RECORD_IMPL(AramexShipmentEntity, field("id", &AramexShipmentEntity::id),
                    field("branchId", &AramexShipmentEntity::branchId),
                    field("shipperCountryCode", &AramexShipmentEntity::shipperCountryCode),
                    field("shipperCity", &AramexShipmentEntity::shipperCity),
                    field("shipperPostalCode", &AramexShipmentEntity::shipperPostalCode),
                    field("shipperLat", &AramexShipmentEntity::shipperLat),
                    field("shipperLong", &AramexShipmentEntity::shipperLong),
                    field("shipperPobox", &AramexShipmentEntity::shipperPobox),
                    field("shipperAddressDescription", &AramexShipmentEntity::shipperAddressDescription),
                    field("shipperPersonName", &AramexShipmentEntity::shipperPersonName),
                    field("shipperPhoneNumber", &AramexShipmentEntity::shipperPhoneNumber),
                    field("shipperEmail", &AramexShipmentEntity::shipperEmail),
                    field("shipperLine1", &AramexShipmentEntity::shipperLine1),
                    field("shipperPickupLocation", &AramexShipmentEntity::shipperPickupLocation),
                    field("pickupDate", &AramexShipmentEntity::pickupDate),
                    field("readyTime", &AramexShipmentEntity::readyTime),
                    field("lastPickupTime", &AramexShipmentEntity::lastPickupTime),
                    field("closingTime", &AramexShipmentEntity::closingTime),
                    field("isDomestic", &AramexShipmentEntity::isDomestic),
                    field("comments", &AramexShipmentEntity::comments),
                    field("goodsDescription", &AramexShipmentEntity::goodsDescription),
                    field("numberOfPieces", &AramexShipmentEntity::numberOfPieces),
                    field("productGroup", &AramexShipmentEntity::productGroup),
                    field("productType", &AramexShipmentEntity::productType),
                    field("paymentType", &AramexShipmentEntity::paymentType),
                    field("paymentOptions", &AramexShipmentEntity::paymentOptions),
                    field("pickupId", &AramexShipmentEntity::pickupId),
                    field("pickupGuid", &AramexShipmentEntity::pickupGuid),
                    field("shipmentAwb", &AramexShipmentEntity::shipmentAwb),
                    field("orderId", &AramexShipmentEntity::orderId),
                    field("confirmRecreate", &AramexShipmentEntity::confirmRecreate))

VELMORA_RECORD_IMPL(AramexDeliveryStatusEntity,
                    field("waybillNumber", &AramexDeliveryStatusEntity::waybillNumber),
                    field("updateCode", &AramexDeliveryStatusEntity::updateCode),
                    field("updateDescription", &AramexDeliveryStatusEntity::updateDescription),
                    field("updateDateTime", &AramexDeliveryStatusEntity::updateDateTime),
                    field("updateLocation", &AramexDeliveryStatusEntity::updateLocation),
                    field("comments", &AramexDeliveryStatusEntity::comments),
                    field("problemCode", &AramexDeliveryStatusEntity::problemCode),
                    field("grossWeight", &AramexDeliveryStatusEntity::grossWeight),
                    field("chargeableWeight", &AramexDeliveryStatusEntity::chargeableWeight),
                    field("weightUnit", &AramexDeliveryStatusEntity::weightUnit),
                    field("updateTimeZone", &AramexDeliveryStatusEntity::updateTimeZone))

VELMORA_RECORD_IMPL(CityCoverageSourceEntity, field("sourceType", &CityCoverageSourceEntity::sourceType),
                    field("sourceValue", &CityCoverageSourceEntity::sourceValue),
                    field("isIncluded", &CityCoverageSourceEntity::isIncluded))

VELMORA_RECORD_IMPL(CityCoverageCarrierEntity,
                    field("deliveryCompanyId", &CityCoverageCarrierEntity::deliveryCompanyId),
                    field("nameEn", &CityCoverageCarrierEntity::nameEn),
                    field("nameAr", &CityCoverageCarrierEntity::nameAr),
                    field("reachableCities", &CityCoverageCarrierEntity::reachableCities))

VELMORA_RECORD_IMPL(CityCoverageCityEntity, field("cityCode", &CityCoverageCityEntity::cityCode),
                    field("cityNameEn", &CityCoverageCityEntity::cityNameEn),
                    field("cityNameAr", &CityCoverageCityEntity::cityNameAr),
                    field("governorateEn", &CityCoverageCityEntity::governorateEn),
                    field("isCovered", &CityCoverageCityEntity::isCovered),
                    field("reachableBy", &CityCoverageCityEntity::reachableBy))

VELMORA_RECORD_IMPL(CityCoverageEntity, field("countryCode", &CityCoverageEntity::countryCode),
                    field("sources", &CityCoverageEntity::sources),
                    field("carriers", &CityCoverageEntity::carriers),
                    field("cities", &CityCoverageEntity::cities),
                    field("totalCities", &CityCoverageEntity::totalCities),
                    field("coveredCities", &CityCoverageEntity::coveredCities),
                    field("isUnrestricted", &CityCoverageEntity::isUnrestricted))

VELMORA_RECORD_IMPL(DigitalCountriesSettingEntity,
                    field("allCountries", &DigitalCountriesSettingEntity::allCountries),
                    field("phonePolicy", &DigitalCountriesSettingEntity::phonePolicy))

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
