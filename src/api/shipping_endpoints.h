#pragma once

// The shipping and delivery calls of the endpoint catalogue. Call them as
// APICaller::instance().shipping().method(…). Definitions in shipping_endpoints.cpp.

#include "api/endpoints.h"
#include "core/json.h"
#include "models/commerce/delivery_records.h"
#include "models/commerce/shipping_records.h"

#include <QList>

namespace velmora::api {

// A price question to Aramex: a domestic one names the cities, an international one the countries;
// dimensions in centimetres, weight in kilograms.
struct AramexPriceRequest {
    qint64 accountId = 0;
    std::optional<QString> sourceCityCode;
    std::optional<QString> destinationCityCode;
    std::optional<QString> sourceCountryCode;
    std::optional<QString> destinationCountryCode;
    double kgs = 0;
    std::optional<double> length;
    std::optional<double> width;
    std::optional<double> height;
    bool containsDangerousGoods = false;
};

class ShippingEndpoints : public Endpoints {
public:
    using Endpoints::Endpoints;

    [[nodiscard]] Reply<QList<ShippingCountryEntity>> getShippingCountries();
    [[nodiscard]] Reply<QList<ShippingCountryEntity>>
    saveShippingConfig(QList<ShippingCountryEntity> countries, std::optional<bool> digitalAllCountries,
                       std::optional<qint64> digitalPhonePolicy);
    [[nodiscard]] Reply<ShippingPriceResultEntity>
    simulateShippingPrice(QString cityCode, QList<ShippingCountryEntity> countries, QString countryCode,
                          QList<ShippingCartItemEntity> items);
    [[nodiscard]] Reply<DigitalCountriesSettingEntity> getDigitalCountriesSetting();
    [[nodiscard]] Reply<Json> getProductDimensionReadiness();
    [[nodiscard]] Reply<Json> saveProductDimensions(Json changedProducts);
    [[nodiscard]] Reply<CityCoverageEntity> getCityCoverage(QString countryCode);
    [[nodiscard]] Reply<CityCoverageEntity> saveCityCoverage(QString countryCode,
                                                             QList<CityCoverageSourceEntity> sources);
    [[nodiscard]] Reply<QList<MerchantDeliveryCompanyEntity>> getMerchantDeliveryCompanies();
    [[nodiscard]] Reply<Json> updateMerchantDeliveryCompany(qint64 deliveryCompanyId, bool enabled);
    [[nodiscard]] Reply<AramexDeliveryAccountEntity> getMerchantAramexDeliveryAccount();
    [[nodiscard]] Reply<Json> updateMerchantAramexDeliveryAccount(
        bool isPlatformAccount, std::optional<QString> accountNumber = std::nullopt,
        std::optional<QString> accountPin = std::nullopt, std::optional<QString> username = std::nullopt,
        std::optional<QString> password = std::nullopt, std::optional<QString> accountEntity = std::nullopt);
    [[nodiscard]] Reply<QList<AramexAvailableAccountEntity>> getAvailableAramexAccountsForCalculator();
    [[nodiscard]] Reply<AramexPriceCalculateEntity> calculateAramexShipmentPrice(AramexPriceRequest request);
    [[nodiscard]] Reply<AramexShipmentEntity> getLastAramexShipment();
    [[nodiscard]] Reply<Json> createAramexShipment(AramexShipmentEntity shipment);
    [[nodiscard]] Reply<QList<AramexDeliveryStatusEntity>> getAramexDeliveryStatuses(QString waybillNumber);
    [[nodiscard]] Reply<QString> getDeliveryWaybillLink(std::optional<qint64> deliveryOrderId,
                                                        qint64 orderId);
};

} // namespace velmora::api
