#include "features/customers/customer_form_rules.h"

#include "l10n/s.h"

#include <QRegularExpression>

namespace velmora::customers {

namespace customer_form {

QString text(const std::optional<QString>& value) {
    return value.value_or(QString());
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace customer_form

qint64 signInMethodId(SignInMethod method) {
    return method == SignInMethod::phoneNumber ? 1 : 4;
}

QString signInMethodName(SignInMethod method) {
    return method == SignInMethod::phoneNumber ? S::current().ADDEDITCUSTOMER_phoneNumber()
                                               : S::current().ADDEDITCUSTOMER_email();
}

CustomerEntries entriesOf(const CustomerEntity& customer) {
    using customer_form::text;
    CustomerEntries entries;
    entries.isCompany = customer.isCompany.value_or(false);
    entries.signInEmail = text(customer.emailAddress);
    entries.signInPhone = text(customer.verifiedPhoneNumber);
    if (customer.signInMethodID == 1) entries.method = SignInMethod::phoneNumber;
    entries.phone = text(customer.phoneNumber);
    if (entries.isCompany) {
        const OrderCompanyEntity company = customer.customerCompany.value_or(OrderCompanyEntity{});
        entries.companyName = text(company.companyName);
        entries.postalCode = text(company.postalZone);
        entries.citySubdivision = text(company.citySubdivionName);
        entries.buildingNumber = text(company.buildingNumber);
        entries.streetName = text(company.streetName);
        entries.taxNo = text(company.taxNo);
        entries.nationalAddress = text(company.nationalAddress);
    } else {
        const AddressEntity address = customer.address.value_or(AddressEntity{});
        entries.firstName = text(customer.firstName);
        entries.lastName = text(customer.lastName);
        entries.district = text(address.district);
        entries.streetName = text(address.streetName);
        entries.address = text(address.fullAddress);
        entries.nationalAddress = text(address.nationalAddress);
    }
    return entries;
}

std::optional<QString> customerCountryCode(const CustomerEntity& customer) {
    if (customer.isCompany.value_or(false))
        return customer.customerCompany ? customer.customerCompany->countryCode : std::nullopt;
    if (!customer.address || !customer.address->city) return std::nullopt;
    return customer.address->city->countryCode;
}

std::optional<QString> customerCityCode(const CustomerEntity& customer) {
    if (customer.isCompany.value_or(false))
        return customer.customerCompany ? customer.customerCompany->cityCode : std::nullopt;
    return customer.address ? customer.address->cityCode : std::nullopt;
}

bool asksNationalAddress(const std::optional<CountryEntity>& country) {
    return country && country->countryCode && country->countryCode->toLower() == u"sa";
}

bool isValidTaxNo(const QString& taxNo) {
    if (taxNo.size() != 15 || !std::all_of(taxNo.begin(), taxNo.end(), &customer_form::isDigit)) return false;
    return taxNo.front() == u'3' && taxNo.back() == u'3';
}

bool isValidNationalAddress(const QString& nationalAddress) {
    static const QRegularExpression rule(QStringLiteral("^[A-Za-z]{4}[0-9]{4}$"));
    return rule.match(nationalAddress).hasMatch();
}

QString nationalAddressMessage() {
    return QStringLiteral("National Address must be 4 letters followed by 4 numbers (e.g., ABCD1234).");
}

Checked<api::CustomerForm> checkCustomer(const CustomerEntries& e, std::optional<qint64> id) {
    const S s = S::current();
    const auto fail = [](const char* field, const QString& message) {
        return FieldProblem{QString::fromLatin1(field), message};
    };
    if (e.phone.isEmpty()) return fail("phone", s.ADDEDITCUSTOMER_pleaseFillPhoneNumber());
    if (e.method == SignInMethod::email && e.signInEmail.isEmpty())
        return fail("signInEmail", s.ADDEDITCUSTOMER_pleaseFillSigninMethodEmail());
    if (e.method == SignInMethod::phoneNumber && e.signInPhone.isEmpty())
        return fail("signInPhone", s.ADDEDITCUSTOMER_pleaseFillSigninMethodPhoneNumber());
    const bool cityChosen = e.city.has_value();
    if (e.isCompany) {
        if (e.companyName.isEmpty()) return fail("companyName", s.ADDEDITCUSTOMER_pleaseFillCompanyName());
        if (e.postalCode.isEmpty()) return fail("postalCode", s.ADDEDITCUSTOMER_pleaseFillPostalCode());
        if (!cityChosen) return fail("city", s.ADDEDITCUSTOMER_pleaseChooseACity());
        if (e.citySubdivision.isEmpty())
            return fail("citySubdivision", s.ADDEDITCUSTOMER_pleaseFillCitySubdivisionName());
        if (e.buildingNumber.isEmpty())
            return fail("buildingNumber", s.ADDEDITCUSTOMER_pleaseFillBuildingNumber());
        if (e.streetName.isEmpty()) return fail("streetName", s.ADDEDITCUSTOMER_pleaseFillStreetName());
        if (e.taxNo.isEmpty()) return fail("taxNo", s.ADDEDITCUSTOMER_pleaseFillTaxNo());
        if (!isValidTaxNo(e.taxNo))
            return fail("taxNo", s.ADDEDITCUSTOMER_taxNoMustBeExactly15NumbersAndStartAnd());
    } else {
        if (e.firstName.isEmpty()) return fail("firstName", s.ADDEDITCUSTOMER_pleaseFillFirstName());
        if (!cityChosen) return fail("city", s.ADDEDITCUSTOMER_pleaseChooseACity());
        if (e.district.isEmpty()) return fail("district", s.ADDEDITCUSTOMER_pleaseFillDistrictName());
    }
    if (asksNationalAddress(e.country) && !isValidNationalAddress(e.nationalAddress))
        return fail("nationalAddress", nationalAddressMessage());

    CustomerEntity customer;
    customer.id = id;
    customer.isCompany = e.isCompany;
    customer.signInMethodID = signInMethodId(e.method);
    customer.phoneNumber = e.phone;
    customer.verifiedPhoneNumber = e.signInPhone;
    customer.emailAddress = e.signInEmail;
    const std::optional<QString> cityCode = e.city->cityCode;
    if (e.isCompany) {
        OrderCompanyEntity company;
        company.companyName = e.companyName;
        company.cityCode = cityCode;
        company.postalZone = e.postalCode;
        company.streetName = e.streetName;
        company.citySubdivionName = e.citySubdivision;
        company.buildingNumber = e.buildingNumber;
        company.taxNo = e.taxNo;
        company.nationalAddress = e.nationalAddress;
        customer.customerCompany = company;
    } else {
        customer.firstName = e.firstName;
        customer.lastName = e.lastName;
        AddressEntity address;
        address.district = e.district;
        address.streetName = e.streetName;
        address.fullAddress = e.address;
        address.cityCode = cityCode;
        address.nationalAddress = e.nationalAddress;
        customer.address = address;
    }
    return api::CustomerForm{customer, e.isCompany};
}

} // namespace velmora::customers
