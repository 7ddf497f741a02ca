#include "api/shipping_endpoints.h"

#include "api/endpoint_support.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcShippingEndpoints, "velmora.api.shipping")

namespace velmora::api {

QCoro::Task<APIResponse<IsSuccessEntity<QList<ShippingCountryEntity>>>> ShippingEndpoints::getShippingCountries() {
    return envelope<QList<ShippingCountryEntity>>(Call::get(u"/api/Delivery/GetShippingCountries"));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<ShippingCountryEntity>>>> ShippingEndpoints::saveShippingConfig(QList<ShippingCountryEntity> countries,
                                                                                                            std::optional<bool> digitalAllCountries,
                                                                                                            std::optional<qint64> digitalPhonePolicy) {
    Json body{{"Countries", entityList(countries)}};
    if (digitalAllCountries) body["DigitalAllCountries"] = *digitalAllCountries;
    if (digitalPhonePolicy) body["DigitalPhonePolicy"] = *digitalPhonePolicy;
    return envelope<QList<ShippingCountryEntity>>(Call::post(u"/api/Delivery/SaveShippingConfig", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<ShippingPriceResultEntity>>> ShippingEndpoints::simulateShippingPrice(QString cityCode,
                                                                                                            QList<ShippingCountryEntity> countries,
                                                                                                            QString countryCode,
                                                                                                            QList<ShippingCartItemEntity> items) {
    Json body{{"CountryCode", countryCode}, {"CityCode", cityCode}, {"OptionId", nullptr}, {"Items", entityList(items)}, {"Countries", entityList(countries)}};
    return envelope<ShippingPriceResultEntity>(Call::post(u"/api/Delivery/SimulateShippingPrice", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<DigitalCountriesSettingEntity>>> ShippingEndpoints::getDigitalCountriesSetting() {
    return envelope<DigitalCountriesSettingEntity>(Call::get(u"/api/Delivery/GetDigitalCountriesSetting"));
}

QCoro::Task<APIResponse<Untyped>> ShippingEndpoints::getProductDimensionReadiness() {
    return untyped(Call::get(u"/api/Delivery/GetProductDimensionReadiness"));
}

QCoro::Task<APIResponse<Untyped>> ShippingEndpoints::saveProductDimensions(Json changedProducts) {
    return untyped(Call::post(u"/api/Delivery/SaveProductDimensions", std::move(changedProducts)));
}

QCoro::Task<APIResponse<IsSuccessEntity<CityCoverageEntity>>> ShippingEndpoints::getCityCoverage(QString countryCode) {
    return envelope<CityCoverageEntity>(Call::get(u"/api/Delivery/GetCityCoverage", Query().add(u"countryCode", countryCode)));
}

QCoro::Task<APIResponse<IsSuccessEntity<CityCoverageEntity>>> ShippingEndpoints::saveCityCoverage(QString countryCode,
                                                                                                 QList<CityCoverageSourceEntity> sources) {
    return envelope<CityCoverageEntity>(
        Call::post(u"/api/Delivery/SaveCityCoverage", Json{{"CountryCode", countryCode}, {"Sources", entityList(sources)}}));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<MerchantDeliveryCompanyEntity>>>> ShippingEndpoints::getMerchantDeliveryCompanies() {
    Call call = Call::get(u"/api/Delivery/GetMerchantDeliveryCompanies");
    const APIResponse<Json> raw = co_await send(std::move(call));
    if (raw.value) qCDebug(lcShippingEndpoints).noquote() << jsonText(*raw.value);
    co_return net::APIManager::instance().handleIsSuccessEntity<QList<MerchantDeliveryCompanyEntity>>(raw);
}

QCoro::Task<APIResponse<Untyped>> ShippingEndpoints::updateMerchantDeliveryCompany(qint64 deliveryCompanyId, bool enabled) {
    return untyped(Call::post(u"/api/Delivery/UpdateMerchantDeliveryCompany",
                              Json{{"DeliveryCompanyID", deliveryCompanyId}, {"IsEnabled", enabled}, {"IsActivated", nullptr}}));
}

QCoro::Task<APIResponse<IsSuccessEntity<AramexDeliveryAccountEntity>>> ShippingEndpoints::getMerchantAramexDeliveryAccount() {
    return envelope<AramexDeliveryAccountEntity>(Call::get(u"/api/Delivery/GetMerchantAramexDeliveryAccount"));
}

QCoro::Task<APIResponse<Untyped>> ShippingEndpoints::updateMerchantAramexDeliveryAccount(bool isPlatformAccount, std::optional<QString> accountNumber,
                                                                                          std::optional<QString> accountPin,
                                                                                          std::optional<QString> username,
                                                                                          std::optional<QString> password,
                                                                                          std::optional<QString> accountEntity) {
    Json body{{"IsPlatformAccount", isPlatformAccount}, {"AccountNumber", orNull(accountNumber)}, {"AccountPin", orNull(accountPin)},
              {"Username", orNull(username)},           {"Password", orNull(password)},           {"AccountEntity", orNull(accountEntity)}};
    return untyped(Call::post(u"/api/Delivery/UpdateMerchantAramexDeliveryAccount", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<AramexAvailableAccountEntity>>>> ShippingEndpoints::getAvailableAramexAccountsForCalculator() {
    return envelope<QList<AramexAvailableAccountEntity>>(Call::get(u"/api/Delivery/GetAvailableAramexAccountsForCalculator"));
}

QCoro::Task<APIResponse<IsSuccessEntity<AramexPriceCalculateEntity>>> ShippingEndpoints::calculateAramexShipmentPrice(
    qint64 accountId, std::optional<QString> sourceCityCode, std::optional<QString> destinationCityCode, std::optional<QString> sourceCountryCode,
    std::optional<QString> destinationCountryCode, double kgs, std::optional<double> length, std::optional<double> width,
    std::optional<double> height, bool containsDangerousGoods) {
    Json body{{"AccountId", accountId},
              {"SourceCityCode", orNull(sourceCityCode)},
              {"DestinationCityCode", orNull(destinationCityCode)},
              {"SourceCountryCode", orNull(sourceCountryCode)},
              {"DestinationCountryCode", orNull(destinationCountryCode)},
              {"Kgs", kgs},
              {"Length", orNull(length)},
              {"Width", orNull(width)},
              {"Height", orNull(height)},
              {"ContainsDangerousGoods", containsDangerousGoods}};
    return envelope<AramexPriceCalculateEntity>(Call::post(u"/api/Delivery/CalculateAramexShipmentPrice", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<AramexShipmentEntity>>> ShippingEndpoints::getLastAramexShipment() {
    return silent<AramexShipmentEntity>(Call::get(u"/api/Delivery/GetLastAramexShipment"));
}

QCoro::Task<APIResponse<Untyped>> ShippingEndpoints::createAramexShipment(AramexShipmentEntity shipment) {
    return untyped(Call::post(u"/api/Delivery/AramexCreateShipment", shipment.toJson()));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<AramexDeliveryStatusEntity>>>> ShippingEndpoints::getAramexDeliveryStatuses(QString waybillNumber) {
    return silent<QList<AramexDeliveryStatusEntity>>(Call::post(u"/api/Delivery/GetAramexDeliveryStatuses", Json{{"Text", waybillNumber}}));
}

QCoro::Task<APIResponse<IsSuccessEntity<QString>>> ShippingEndpoints::getDeliveryWaybillLink(std::optional<qint64> deliveryOrderId, qint64 orderId) {
    return envelope<QString>(Call::post(u"/api/Delivery/GetDeliveryWaybillLink", Json{{"ID", orderId}, {"DeliveryOrderID", orNull(deliveryOrderId)}}));
}

} // namespace velmora::api
