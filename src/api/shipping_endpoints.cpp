#include "api/shipping_endpoints.h"

#include "api/endpoint_support.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcShippingEndpoints, "velmora.api.shipping")

namespace velmora::api {

VELMORA_REQUEST_IMPL(AramexAccountRequest, (IsPlatformAccount, isPlatformAccount),
                     (AccountNumber, accountNumber), (AccountPin, accountPin), (Username, username),
                     (Password, password), (AccountEntity, accountEntity))
VELMORA_REQUEST_IMPL(DeliveryCompanySwitch, (DeliveryCompanyID, deliveryCompanyId), (IsEnabled, isEnabled))

Reply<QList<ShippingCountryEntity>> ShippingEndpoints::getShippingCountries() {
    return m_layer.send<QList<ShippingCountryEntity>>(Call::get(u"/api/Delivery/GetShippingCountries"),
                                                      envelope);
}

Reply<QList<ShippingCountryEntity>> ShippingEndpoints::saveShippingConfig(ShippingConfigRequest config) {
    Json body{{"Countries", entityList(config.countries)}};
    if (config.digitalAllCountries) body["DigitalAllCountries"] = *config.digitalAllCountries;
    if (config.digitalPhonePolicy) body["DigitalPhonePolicy"] = *config.digitalPhonePolicy;
    return m_layer.send<QList<ShippingCountryEntity>>(
        Call::post(u"/api/Delivery/SaveShippingConfig", std::move(body)), envelope);
}

Reply<ShippingPriceResultEntity> ShippingEndpoints::simulateShippingPrice(ShippingPriceRequest cart) {
    Json body{{"CountryCode", cart.countryCode},
              {"CityCode", orNull(cart.cityCode)},
              {"OptionId", nullptr},
              {"Items", entityList(cart.items)},
              {"Countries", entityList(cart.countries)}};
    return m_layer.send<ShippingPriceResultEntity>(
        Call::post(u"/api/Delivery/SimulateShippingPrice", std::move(body)), envelope);
}

Reply<DigitalCountriesSettingEntity> ShippingEndpoints::getDigitalCountriesSetting() {
    return m_layer.send<DigitalCountriesSettingEntity>(Call::get(u"/api/Delivery/GetDigitalCountriesSetting"),
                                                       envelope);
}

Reply<Json> ShippingEndpoints::getProductDimensionReadiness() {
    return m_layer.send<Json>(Call::get(u"/api/Delivery/GetProductDimensionReadiness"), envelope);
}

Reply<Json> ShippingEndpoints::saveProductDimensions(Json changedProducts) {
    return m_layer.send<Json>(Call::post(u"/api/Delivery/SaveProductDimensions", std::move(changedProducts)),
                              envelope);
}

Reply<CityCoverageEntity> ShippingEndpoints::getCityCoverage(QString countryCode) {
    return m_layer.send<CityCoverageEntity>(
        Call::get(u"/api/Delivery/GetCityCoverage", Query().add(u"countryCode", countryCode)), envelope);
}

Reply<CityCoverageEntity> ShippingEndpoints::saveCityCoverage(QString countryCode,
                                                              QList<CityCoverageSourceEntity> sources) {
    return m_layer.send<CityCoverageEntity>(
        Call::post(u"/api/Delivery/SaveCityCoverage",
                   Json{{"CountryCode", countryCode}, {"Sources", entityList(sources)}}),
        envelope);
}

ComposedReply<QList<MerchantDeliveryCompanyEntity>> ShippingEndpoints::getMerchantDeliveryCompanies() {
    Result<QList<MerchantDeliveryCompanyEntity>> companies =
        co_await m_layer.send<QList<MerchantDeliveryCompanyEntity>>(
            Call::get(u"/api/Delivery/GetMerchantDeliveryCompanies"), envelope);
    qCDebug(lcShippingEndpoints).noquote() << jsonText(companies.raw());
    co_return companies;
}

Reply<Json> ShippingEndpoints::updateMerchantDeliveryCompany(DeliveryCompanySwitch change) {
    Json body = change.toJson();
    body["IsActivated"] = nullptr; // the server's to decide
    return m_layer.send<Json>(Call::post(u"/api/Delivery/UpdateMerchantDeliveryCompany", std::move(body)),
                              envelope);
}

Reply<AramexDeliveryAccountEntity> ShippingEndpoints::getMerchantAramexDeliveryAccount() {
    return m_layer.send<AramexDeliveryAccountEntity>(
        Call::get(u"/api/Delivery/GetMerchantAramexDeliveryAccount"), envelope);
}

Reply<Json> ShippingEndpoints::updateMerchantAramexDeliveryAccount(AramexAccountRequest account) {
    return m_layer.send<Json>(
        Call::post(u"/api/Delivery/UpdateMerchantAramexDeliveryAccount", account.toJson()), envelope);
}

Reply<QList<AramexAvailableAccountEntity>> ShippingEndpoints::getAvailableAramexAccountsForCalculator() {
    return m_layer.send<QList<AramexAvailableAccountEntity>>(
        Call::get(u"/api/Delivery/GetAvailableAramexAccountsForCalculator"), envelope);
}

Reply<AramexPriceCalculateEntity> ShippingEndpoints::calculateAramexShipmentPrice(AramexPriceRequest r) {
    Json body{{"AccountId", r.accountId},
              {"SourceCityCode", orNull(r.sourceCityCode)},
              {"DestinationCityCode", orNull(r.destinationCityCode)},
              {"SourceCountryCode", orNull(r.sourceCountryCode)},
              {"DestinationCountryCode", orNull(r.destinationCountryCode)},
              {"Kgs", r.kgs},
              {"Length", orNull(r.length)},
              {"Width", orNull(r.width)},
              {"Height", orNull(r.height)},
              {"ContainsDangerousGoods", r.containsDangerousGoods}};
    return m_layer.send<AramexPriceCalculateEntity>(
        Call::post(u"/api/Delivery/CalculateAramexShipmentPrice", std::move(body)), envelope);
}

Reply<AramexShipmentEntity> ShippingEndpoints::getLastAramexShipment() {
    return m_layer.send<AramexShipmentEntity>(Call::get(u"/api/Delivery/GetLastAramexShipment"), silent);
}

Reply<Json> ShippingEndpoints::createAramexShipment(AramexShipmentEntity shipment) {
    return m_layer.send<Json>(Call::post(u"/api/Delivery/AramexCreateShipment", shipment.toJson()), silent);
}

Reply<QList<AramexDeliveryStatusEntity>> ShippingEndpoints::getAramexDeliveryStatuses(QString waybillNumber) {
    return m_layer.send<QList<AramexDeliveryStatusEntity>>(
        Call::post(u"/api/Delivery/GetAramexDeliveryStatuses", Json{{"Text", waybillNumber}}), silent);
}

Reply<QString> ShippingEndpoints::getDeliveryWaybillLink(std::optional<qint64> deliveryOrderId,
                                                         qint64 orderId) {
    return m_layer.send<QString>(
        Call::post(u"/api/Delivery/GetDeliveryWaybillLink",
                   Json{{"ID", orderId}, {"DeliveryOrderID", orNull(deliveryOrderId)}}),
        envelope);
}

} // namespace velmora::api
