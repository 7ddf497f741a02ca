#include "models/commerce/customer_records.h"

#include "models/commerce/bilingual.h"

namespace velmora {

VELMORA_RECORD_IMPL(CountryEntity, field("countryCode", &CountryEntity::countryCode),
                    field("countryNameEn", &CountryEntity::countryNameEn),
                    field("countryNameAr", &CountryEntity::countryNameAr),
                    field("countryPhoneCode", &CountryEntity::countryPhoneCode),
                    field("localizedName", &CountryEntity::localizedName),
                    field("currencyID", &CountryEntity::currencyID),
                    field("isEnabled", &CountryEntity::isEnabled),
                    field("isComingSoon", &CountryEntity::isComingSoon))

VELMORA_RECORD_IMPL(CityEntity, field("country", &CityEntity::country),
                    field("localizedCityName", &CityEntity::localizedCityName),
                    field("countryCode", &CityEntity::countryCode), field("cityCode", &CityEntity::cityCode),
                    field("cityNameEn", &CityEntity::cityNameEn),
                    field("cityNameAr", &CityEntity::cityNameAr))

VELMORA_RECORD_IMPL(
    OrderCompanyEntity, field("id", &OrderCompanyEntity::id), field("orderID", &OrderCompanyEntity::orderID),
    field("userID", &OrderCompanyEntity::userID), field("countryCode", &OrderCompanyEntity::countryCode),
    field("postalZone", &OrderCompanyEntity::postalZone), field("cityCode", &OrderCompanyEntity::cityCode),
    field("city", &OrderCompanyEntity::city),
    field("citySubdivionName", &OrderCompanyEntity::citySubdivionName),
    field("buildingNumber", &OrderCompanyEntity::buildingNumber), field("taxNo", &OrderCompanyEntity::taxNo),
    field("companyName", &OrderCompanyEntity::companyName),
    field("customerCompanyID", &OrderCompanyEntity::customerCompanyID),
    field("streetName", &OrderCompanyEntity::streetName),
    field("nationalAddress", &OrderCompanyEntity::nationalAddress))

VELMORA_RECORD_IMPL(AddressEntity, field("id", &AddressEntity::id),
                    field("cityCode", &AddressEntity::cityCode), field("city", &AddressEntity::city),
                    field("district", &AddressEntity::district),
                    field("streetName", &AddressEntity::streetName),
                    field("fullAddress", &AddressEntity::fullAddress), field("lat", &AddressEntity::lat),
                    field("long", &AddressEntity::long_),
                    field("nationalAddress", &AddressEntity::nationalAddress))

VELMORA_RECORD_IMPL(
    CustomerEntity, field("id", &CustomerEntity::id), field("firstName", &CustomerEntity::firstName),
    field("lastName", &CustomerEntity::lastName), field("isActive", &CustomerEntity::isActive),
    field("verifiedPhoneNumber", &CustomerEntity::verifiedPhoneNumber),
    field("phoneNumber", &CustomerEntity::phoneNumber), field("emailAddress", &CustomerEntity::emailAddress),
    field("signInMethodID", &CustomerEntity::signInMethodID), field("isCompany", &CustomerEntity::isCompany),
    field("address", &CustomerEntity::address), field("customerCompany", &CustomerEntity::customerCompany))

VELMORA_RECORD_IMPL(UserEntity, field("userID", &UserEntity::userID),
                    field("firstName", &UserEntity::firstName), field("lastName", &UserEntity::lastName),
                    field("address", &UserEntity::address), field("phoneNo", &UserEntity::phoneNo),
                    field("email", &UserEntity::email), field("city", &UserEntity::city),
                    field("countryCode", &UserEntity::countryCode), field("district", &UserEntity::district),
                    field("streetName", &UserEntity::streetName),
                    field("isActiveAsAdmin", &UserEntity::isActiveAsAdmin),
                    field("isCompany", &UserEntity::isCompany),
                    field("customerCompany", &UserEntity::customerCompany))

std::optional<QString> CountryEntity::getLocalizedName() const {
    return chooseEnglishOnEnglishLocale(countryNameEn, countryNameAr);
}

std::optional<QString> CityEntity::getLocalizedCityName() const {
    return chooseEnglishOnEnglishLocale(cityNameEn, cityNameAr);
}

std::optional<QString> UserEntity::getName() const {
    if (isCompany.value_or(false)) {
        if (!customerCompany) return std::nullopt;
        return customerCompany->companyName;
    }
    return firstName.value_or(QString()) + QLatin1Char(' ') + lastName.value_or(QString());
}

} // namespace velmora
