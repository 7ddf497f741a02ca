#include "models/commerce/customer_records.h"

#include "core/record_table.h"

#include "models/commerce/bilingual.h"

namespace velmora {

VELMORA_RECORD_IMPL(CountryEntity, countryCode, countryNameEn, countryNameAr, countryPhoneCode, localizedName,
                    currencyID, isEnabled, isComingSoon)

VELMORA_RECORD_IMPL(CityEntity, country, localizedCityName, countryCode, cityCode, cityNameEn, cityNameAr)

VELMORA_RECORD_IMPL(OrderCompanyEntity, id, orderID, userID, countryCode, postalZone, cityCode, city,
                    citySubdivionName, buildingNumber, taxNo, companyName, customerCompanyID, streetName,
                    nationalAddress)

VELMORA_RECORD_IMPL(AddressEntity, id, cityCode, city, district, streetName, fullAddress, lat,
                    field("long", &AddressEntity::long_), nationalAddress)

VELMORA_RECORD_IMPL(CustomerEntity, id, firstName, lastName, isActive, verifiedPhoneNumber, phoneNumber,
                    emailAddress, signInMethodID, isCompany, address, customerCompany)

VELMORA_RECORD_IMPL(UserEntity, userID, firstName, lastName, address, phoneNo, email, city, countryCode,
                    district, streetName, isActiveAsAdmin, isCompany, customerCompany)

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
