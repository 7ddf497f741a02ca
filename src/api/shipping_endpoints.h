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

// A cart to price in the simulator; the simulator never names a delivery option. No city prices the cart
// for any city of the country (null on the wire).
struct ShippingPriceRequest {
    QString countryCode;
    std::optional<QString> cityCode;
    QList<ShippingCartItemEntity> items;
    QList<ShippingCountryEntity> countries;
};

// The merchant's Aramex account: the platform's, or the merchant's own with its credentials.
struct AramexAccountRequest {
    bool isPlatformAccount = true;
    std::optional<QString> accountNumber;
    std::optional<QString> accountPin;
    std::optional<QString> username;
    std::optional<QString> password;
    std::optional<QString> accountEntity;
    VELMORA_REQUEST(AramexAccountRequest)
};

// The shipping countries, and optionally the digital-product settings (left out of the body when absent).
struct ShippingConfigRequest {
    QList<ShippingCountryEntity> countries;
    std::optional<bool> digitalAllCountries;
    std::optional<qint64> digitalPhonePolicy;
};

// A delivery company of the store switched on or off.
struct DeliveryCompanySwitch {
    qint64 deliveryCompanyId = 0;
    bool isEnabled = false;
    VELMORA_REQUEST(DeliveryCompanySwitch)
};

class ShippingEndpoints : public Endpoints {
public:
    using Endpoints::Endpoints;

    [[nodiscard]] Reply<QList<ShippingCountryEntity>> getShippingCountries();
    [[nodiscard]] Reply<QList<ShippingCountryEntity>> saveShippingConfig(ShippingConfigRequest config);
    [[nodiscard]] Reply<ShippingPriceResultEntity> simulateShippingPrice(ShippingPriceRequest cart);
    [[nodiscard]] Reply<DigitalCountriesSettingEntity> getDigitalCountriesSetting();
    [[nodiscard]] Reply<Json> getProductDimensionReadiness();
    [[nodiscard]] Reply<Json> saveProductDimensions(Json changedProducts);
    [[nodiscard]] Reply<CityCoverageEntity> getCityCoverage(QString countryCode);
    [[nodiscard]] Reply<CityCoverageEntity> saveCityCoverage(QString countryCode,
                                                             QList<CityCoverageSourceEntity> sources);
    [[nodiscard]] ComposedReply<QList<MerchantDeliveryCompanyEntity>> getMerchantDeliveryCompanies();
    [[nodiscard]] Reply<Json> updateMerchantDeliveryCompany(DeliveryCompanySwitch change);
    [[nodiscard]] Reply<AramexDeliveryAccountEntity> getMerchantAramexDeliveryAccount();
    [[nodiscard]] Reply<Json> updateMerchantAramexDeliveryAccount(AramexAccountRequest account);
    [[nodiscard]] Reply<QList<AramexAvailableAccountEntity>> getAvailableAramexAccountsForCalculator();
    [[nodiscard]] Reply<AramexPriceCalculateEntity> calculateAramexShipmentPrice(AramexPriceRequest request);
    [[nodiscard]] Reply<AramexShipmentEntity> getLastAramexShipment();
    // Silent: the shipment form shows the refusal itself and reads its code (201: the wallet cannot pay).
    [[nodiscard]] Reply<Json> createAramexShipment(AramexShipmentEntity shipment);
    [[nodiscard]] Reply<QList<AramexDeliveryStatusEntity>> getAramexDeliveryStatuses(QString waybillNumber);
    [[nodiscard]] Reply<QString> getDeliveryWaybillLink(std::optional<qint64> deliveryOrderId,
                                                        qint64 orderId);
};

} // namespace velmora::api
