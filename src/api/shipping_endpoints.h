#pragma once

// The shipping and delivery calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in shipping_endpoints.cpp.

#include "api/endpoint_types.h"
#include "core/json.h"
#include "models/commerce/delivery_records.h"
#include "models/commerce/shipping_records.h"

#include <QList>

namespace velmora::api {

class ShippingEndpoints {
public:
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<ShippingCountryEntity>>>> getShippingCountries();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<ShippingCountryEntity>>>> saveShippingConfig(QList<ShippingCountryEntity> countries,
                                                                                                           std::optional<bool> digitalAllCountries,
                                                                                                           std::optional<qint64> digitalPhonePolicy);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<ShippingPriceResultEntity>>> simulateShippingPrice(QString cityCode,
                                                                                                           QList<ShippingCountryEntity> countries,
                                                                                                           QString countryCode,
                                                                                                           QList<ShippingCartItemEntity> items);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<DigitalCountriesSettingEntity>>> getDigitalCountriesSetting();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> getProductDimensionReadiness();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> saveProductDimensions(Json changedProducts);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<CityCoverageEntity>>> getCityCoverage(QString countryCode);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<CityCoverageEntity>>> saveCityCoverage(QString countryCode,
                                                                                                QList<CityCoverageSourceEntity> sources);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<MerchantDeliveryCompanyEntity>>>> getMerchantDeliveryCompanies();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateMerchantDeliveryCompany(qint64 deliveryCompanyId, bool enabled);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<AramexDeliveryAccountEntity>>> getMerchantAramexDeliveryAccount();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateMerchantAramexDeliveryAccount(
        bool isPlatformAccount, std::optional<QString> accountNumber = std::nullopt, std::optional<QString> accountPin = std::nullopt,
        std::optional<QString> username = std::nullopt, std::optional<QString> password = std::nullopt,
        std::optional<QString> accountEntity = std::nullopt);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<AramexAvailableAccountEntity>>>> getAvailableAramexAccountsForCalculator();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<AramexPriceCalculateEntity>>> calculateAramexShipmentPrice(
        qint64 accountId, std::optional<QString> sourceCityCode, std::optional<QString> destinationCityCode,
        std::optional<QString> sourceCountryCode, std::optional<QString> destinationCountryCode, double kgs, std::optional<double> length,
        std::optional<double> width, std::optional<double> height, bool containsDangerousGoods);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<AramexShipmentEntity>>> getLastAramexShipment();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> createAramexShipment(AramexShipmentEntity shipment);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<AramexDeliveryStatusEntity>>>> getAramexDeliveryStatuses(QString waybillNumber);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QString>>> getDeliveryWaybillLink(std::optional<qint64> deliveryOrderId, qint64 orderId);
};

} // namespace velmora::api
