#pragma once

// The people and places that commerce records name: customers, their addresses and companies, users, and the
// location catalogue.

#include "core/record.h"

namespace velmora {

struct CountryEntity {
    std::optional<QString> countryCode;
    std::optional<QString> countryNameEn;
    std::optional<QString> countryNameAr;
    std::optional<QString> countryPhoneCode;
    std::optional<QString> localizedName;
    std::optional<qint64> currencyID;
    std::optional<bool> isEnabled;
    std::optional<bool> isComingSoon;

    // countryNameEn when the interface locale is exactly "en", else countryNameAr; no fallback.
    [[nodiscard]] std::optional<QString> getLocalizedName() const;
    friend bool operator==(const CountryEntity&, const CountryEntity&) = default;

    VELMORA_RECORD(CountryEntity)
};

struct CityEntity {
    std::optional<CountryEntity> country;
    std::optional<QString> localizedCityName;
    std::optional<QString> countryCode;
    std::optional<QString> cityCode;
    std::optional<QString> cityNameEn;
    std::optional<QString> cityNameAr;

    // cityNameEn when the interface locale is exactly "en", else cityNameAr; no fallback.
    [[nodiscard]] std::optional<QString> getLocalizedCityName() const;
    friend bool operator==(const CityEntity&, const CityEntity&) = default;

    VELMORA_RECORD(CityEntity)
};

struct OrderCompanyEntity {
    std::optional<qint64> id;
    std::optional<qint64> orderID;
    std::optional<qint64> userID;
    std::optional<QString> countryCode;
    std::optional<QString> postalZone;
    std::optional<QString> cityCode;
    std::optional<CityEntity> city;
    std::optional<QString> citySubdivionName;
    std::optional<QString> buildingNumber;
    std::optional<QString> taxNo;
    std::optional<QString> companyName;
    std::optional<qint64> customerCompanyID;
    std::optional<QString> streetName;
    std::optional<QString> nationalAddress;

    VELMORA_RECORD(OrderCompanyEntity)
};

struct AddressEntity {
    std::optional<qint64> id;
    std::optional<QString> cityCode;
    std::optional<CityEntity> city;
    std::optional<QString> district;
    std::optional<QString> streetName;
    std::optional<QString> fullAddress;
    std::optional<QString> lat;
    std::optional<QString> long_; // the key "long"
    std::optional<QString> nationalAddress;

    VELMORA_RECORD(AddressEntity)
};

struct CustomerEntity {
    std::optional<qint64> id;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<bool> isActive;
    std::optional<QString> verifiedPhoneNumber;
    std::optional<QString> phoneNumber;
    std::optional<QString> emailAddress;
    std::optional<qint64> signInMethodID;
    std::optional<bool> isCompany;
    std::optional<AddressEntity> address;
    std::optional<OrderCompanyEntity> customerCompany;

    VELMORA_RECORD(CustomerEntity)
};

struct UserEntity {
    std::optional<qint64> userID;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> address;
    std::optional<QString> phoneNo;
    std::optional<QString> email;
    std::optional<CityEntity> city;
    std::optional<QString> countryCode;
    std::optional<QString> district;
    std::optional<QString> streetName;
    std::optional<bool> isActiveAsAdmin;
    std::optional<bool> isCompany;
    std::optional<OrderCompanyEntity> customerCompany;

    // A company buyer by its company name (nothing without a company record), anyone else as
    // "first last", untrimmed, each missing name taken as empty.
    [[nodiscard]] std::optional<QString> getName() const;

    VELMORA_RECORD(UserEntity)
};

} // namespace velmora
