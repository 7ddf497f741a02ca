#pragma once

// What the customer editor decides without its widgets: the entries a customer opens with, the checks of
// Submit in their order and the customer it sends.

#include "api/customer_endpoints.h"
#include "core/checked.h"
#include "models/commerce/customer_records.h"

#include <QString>

#include <optional>

namespace velmora::customers {

// How the customer signs in to the storefront; it travels as "SignInMethodID" 1 or 4.
enum class SignInMethod { phoneNumber, email };
[[nodiscard]] qint64 signInMethodId(SignInMethod method);
// The method's name in the interface language.
[[nodiscard]] QString signInMethodName(SignInMethod method);

// What the person entered. Fields of the other kind keep what they hold while the company switch is
// flipped, and go along only with their own kind.
struct CustomerEntries {
    bool isCompany = false;
    SignInMethod method = SignInMethod::email;
    QString companyName;
    QString firstName;
    QString lastName;
    QString postalCode;
    QString citySubdivision;
    QString buildingNumber;
    QString district;
    QString streetName;
    QString address;
    QString taxNo;
    QString phone;
    QString nationalAddress;
    QString signInPhone;
    QString signInEmail;
    std::optional<CountryEntity> country;
    std::optional<CityEntity> city;
    friend bool operator==(const CustomerEntries&, const CustomerEntries&) = default;
};

// The entries of a customer opened for editing (its country and city are chosen from the lists later). A
// sign-in method other than 1 and 4 opens as e-mail, the form's first choice.
[[nodiscard]] CustomerEntries entriesOf(const CustomerEntity& customer);
// The codes the country and city lists are searched for when a customer is opened for editing: the
// company's for a company, else those of the address's city.
[[nodiscard]] std::optional<QString> customerCountryCode(const CustomerEntity& customer);
[[nodiscard]] std::optional<QString> customerCityCode(const CustomerEntity& customer);

// A country whose code is "sa" in any case asks for the national address.
[[nodiscard]] bool asksNationalAddress(const std::optional<CountryEntity>& country);
// Exactly 15 digits 0 to 9, the first and the last a 3.
[[nodiscard]] bool isValidTaxNo(const QString& taxNo);
// Four Latin letters of either case, then four digits 0 to 9.
[[nodiscard]] bool isValidNationalAddress(const QString& nationalAddress);
// The national address's message: the same English text in both interface languages.
[[nodiscard]] QString nationalAddressMessage();

// The first failed check (its field is the entry's name, the object name of the field that edits it;
// "city" for the city picker), or the customer to send; `id` is the edited customer's (none when adding).
// Nothing is trimmed: a text of blanks counts as filled.
[[nodiscard]] Checked<api::CustomerForm> checkCustomer(const CustomerEntries& entries,
                                                       std::optional<qint64> id);

} // namespace velmora::customers
