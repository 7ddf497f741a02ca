#include "customers_fixture.h"
#include "features/customers/add_edit_customer.h"
#include "features/customers/customer_form_rules.h"
#include "features/customers/customers_view.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/wizard_dropdown.h"

#include <QLineEdit>

namespace velmora::test {
namespace customer_editor_test {

using customers::CustomerEntries;
using customers::SignInMethod;
const QString kCreatePath = QString::fromLatin1(testbackend::CustomerRoutes::kCreatePath);
const QString kUpdatePath = QString::fromLatin1(testbackend::CustomerRoutes::kUpdatePath);
const QString kListPath = QString::fromLatin1(testbackend::CustomerRoutes::kListPath);

CountryEntity country(const char* code) {
    CountryEntity c;
    c.countryCode = QString::fromLatin1(code);
    return c;
}

CityEntity city(const char* code) {
    CityEntity c;
    c.cityCode = QString::fromLatin1(code);
    return c;
}

// A private customer in Oman that passes every check.
CustomerEntries person() {
    CustomerEntries e;
    e.phone = QStringLiteral("+96891234567");
    e.signInEmail = QStringLiteral("salim@example.om");
    e.firstName = QStringLiteral("Salim");
    e.district = QStringLiteral("Qurum");
    e.country = country("OM");
    e.city = city("MCT");
    return e;
}

CustomerEntries company() {
    CustomerEntries e = person();
    e.isCompany = true;
    e.companyName = QStringLiteral("Oasis Trading LLC");
    e.postalCode = QStringLiteral("112");
    e.citySubdivision = QStringLiteral("Ruwi");
    e.buildingNumber = QStringLiteral("44");
    e.streetName = QStringLiteral("Markaz Mutrah St");
    e.taxNo = QStringLiteral("300000000000003");
    return e;
}

QString errorOf(const CustomerEntries& entries) {
    return customers::checkCustomer(entries, std::nullopt).error();
}

TEST(CustomerChecks, StopAtTheFirstFailureInTheirOrder) {
    const S s = S::current();
    // Everything empty: only the phone number is asked for.
    EXPECT_EQ(errorOf(CustomerEntries{}), s.ADDEDITCUSTOMER_pleaseFillPhoneNumber());
    CustomerEntries e;
    e.phone = QStringLiteral("1");
    EXPECT_EQ(errorOf(e), s.ADDEDITCUSTOMER_pleaseFillSigninMethodEmail()); // before any name or address
    e.method = SignInMethod::phoneNumber;
    EXPECT_EQ(errorOf(e), s.ADDEDITCUSTOMER_pleaseFillSigninMethodPhoneNumber());
    e.signInPhone = QStringLiteral(" "); // blanks count as filled
    EXPECT_EQ(errorOf(e), s.ADDEDITCUSTOMER_pleaseFillFirstName());
    e.firstName = QStringLiteral("Noura");
    EXPECT_EQ(errorOf(e), s.ADDEDITCUSTOMER_pleaseChooseACity());
    e.city = city("MCT");
    EXPECT_EQ(errorOf(e), s.ADDEDITCUSTOMER_pleaseFillDistrictName());

    struct Case {
        QString CustomerEntries::*field;
        QString expected;
    };
    const Case companyCases[] = {
        {&CustomerEntries::companyName, s.ADDEDITCUSTOMER_pleaseFillCompanyName()},
        {&CustomerEntries::postalCode, s.ADDEDITCUSTOMER_pleaseFillPostalCode()},
        {&CustomerEntries::citySubdivision, s.ADDEDITCUSTOMER_pleaseFillCitySubdivisionName()},
        {&CustomerEntries::buildingNumber, s.ADDEDITCUSTOMER_pleaseFillBuildingNumber()},
        {&CustomerEntries::streetName, s.ADDEDITCUSTOMER_pleaseFillStreetName()},
        {&CustomerEntries::taxNo, s.ADDEDITCUSTOMER_pleaseFillTaxNo()},
    };
    for (const Case& c : companyCases) {
        CustomerEntries entries = company();
        entries.*c.field = QString();
        EXPECT_EQ(errorOf(entries), c.expected);
    }
    CustomerEntries noCity = company();
    noCity.city.reset();
    noCity.citySubdivision.clear();
    EXPECT_EQ(errorOf(noCity), s.ADDEDITCUSTOMER_pleaseChooseACity()); // after the postal code
}

TEST(CustomerChecks, TheTaxNumberAndTheSaudiNationalAddress) {
    const QString taxMessage = S::current().ADDEDITCUSTOMER_taxNoMustBeExactly15NumbersAndStartAnd();
    const struct {
        const char* taxNo;
        bool passes;
    } taxCases[] = {{"300000000000003", true},  {"30000000000003", false},   {"300000000000004", false},
                    {"3000000000A0003", false}, {"3000000000000003", false}, {"400000000000003", false}};
    for (const auto& c : taxCases) {
        CustomerEntries e = company();
        e.taxNo = QString::fromLatin1(c.taxNo);
        EXPECT_EQ(errorOf(e), c.passes ? QString() : taxMessage) << c.taxNo;
    }

    const QString nationalMessage =
        QStringLiteral("National Address must be 4 letters followed by 4 numbers (e.g., ABCD1234).");
    const struct {
        const char* code;
        const char* nationalAddress;
        bool passes;
    } nationalCases[] = {{"SA", "abcd1234", true}, {"sa", "RRRD2929", true},   {"SA", "ABC12345", false},
                         {"SA", "", false},        {"SA", "ABCD12345", false}, {"SA", "ABCD١٢٣٤", false},
                         {"OM", "", true},         {"OM", "ABC12345", true}};
    for (const bool arabic : {false, true}) {
        S::load(arabic ? "ar" : "en");
        for (const auto& c : nationalCases) {
            CustomerEntries e = company();
            e.country = country(c.code);
            e.nationalAddress = QString::fromUtf8(c.nationalAddress);
            EXPECT_EQ(errorOf(e), c.passes ? QString() : nationalMessage) << c.code << c.nationalAddress;
        }
    }
    S::load("en");
    CustomerEntries none = person();
    none.country.reset();
    EXPECT_EQ(errorOf(none), QString());
}

TEST(CustomerChecks, EachKindSendsOnlyItsOwnFields) {
    CustomerEntries e = person();
    e.companyName = QStringLiteral("left from the company form");
    e.method = SignInMethod::phoneNumber;
    e.signInPhone = QStringLiteral("+96891234567");
    const auto privateForm = customers::checkCustomer(e, 42);
    ASSERT_TRUE(privateForm);
    EXPECT_FALSE(privateForm->isCompany);
    EXPECT_EQ(privateForm->customer.id, 42);
    EXPECT_EQ(privateForm->customer.signInMethodID, 1);
    EXPECT_FALSE(privateForm->customer.customerCompany);
    EXPECT_EQ(privateForm->customer.address->cityCode, "MCT");
    EXPECT_EQ(privateForm->customer.emailAddress, "salim@example.om"); // the hidden sign-in value goes too

    e = company();
    e.firstName = QStringLiteral("Khalid");
    const auto companyForm = customers::checkCustomer(e, std::nullopt);
    ASSERT_TRUE(companyForm);
    EXPECT_TRUE(companyForm->isCompany);
    EXPECT_FALSE(companyForm->customer.firstName);
    EXPECT_FALSE(companyForm->customer.address);
    EXPECT_EQ(companyForm->customer.customerCompany->cityCode, "MCT");
    EXPECT_EQ(companyForm->customer.signInMethodID, 4);
}

class CustomerEditorTest : public CustomersTest {
protected:
    customers::AddEditCustomer* openAdd() {
        router().replaceAll(QStringLiteral("/customers"));
        auto* list = shownScreen<customers::CustomersView>();
        EXPECT_TRUE(list);
        if (!list) return nullptr;
        list->addButton()->click();
        EXPECT_EQ(router().currentRouteName(), "/customers/add");
        auto* editor = shownScreen<customers::AddEditCustomer>();
        EXPECT_TRUE(editor);
        if (editor) {
            EXPECT_TRUE(waitFor([&] { return editor->listsLoaded(); }));
        }
        return editor;
    }
    static void type(customers::AddEditCustomer* editor, const QString& label, const QString& text) {
        CustomTextField* field = editor->field(label);
        ASSERT_TRUE(field) << label.toStdString();
        field->input()->setText(text);
    }
};

TEST_F(CustomerEditorTest, AddModeStartsInTheStoresCountryAndSavesAPrivateCustomer) {
    auto* editor = openAdd();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->entries().country);
    EXPECT_EQ(editor->entries().country->countryCode, "OM");
    ASSERT_TRUE(editor->entries().city);
    EXPECT_EQ(editor->entries().city->cityCode, "MCT");
    EXPECT_EQ(editor->cityPicker()->shownText(), "Muscat / مسقط");
    EXPECT_FALSE(editor->hasChanges()); // the automatic choices are what the form opened with
    EXPECT_FALSE(editor->field(QStringLiteral("National Address")));

    const S s = S::current();
    editor->submitButton()->click();
    EXPECT_EQ(toastMessage(), s.ADDEDITCUSTOMER_pleaseFillPhoneNumber());
    type(editor, s.ADDEDITCUSTOMER_phoneNumber(), QStringLiteral("+96892345678"));
    type(editor, s.ADDEDITCUSTOMER_signinEmail(), QStringLiteral("fatma@example.om"));
    type(editor, s.ADDEDITCUSTOMER_firstName(), QStringLiteral("Fatma"));
    type(editor, s.ADDEDITCUSTOMER_districtName(), QStringLiteral("Al Hail"));
    EXPECT_TRUE(editor->hasChanges());
    editor->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return toastMessage() == s.ADDEDITCUSTOMER_customerCreatedSuccessfully(); }));
    const Json body = backend.lastRequestTo(kCreatePath)->json();
    EXPECT_TRUE(body["CustomerCompany"].is_null());
    EXPECT_EQ(body["FirstName"], "Fatma");
    EXPECT_EQ(body["SignInMethodID"], 4);
    EXPECT_EQ(body["Address"], (Json{{"CityCode", "MCT"},
                                     {"District", "Al Hail"},
                                     {"StreetName", ""},
                                     {"FullAddress", ""},
                                     {"NationalAddress", ""}}));
    // The editor closed with its change and the list loads again, with the new customer first.
    auto* list = shownScreen<customers::CustomersView>();
    ASSERT_TRUE(list);
    EXPECT_TRUE(waitFor([&] {
        return !list->list().rows().isEmpty() &&
               customers::customerName(list->list().rows().first()) == "Fatma";
    }));
}

TEST_F(CustomerEditorTest, ASaudiCompanyNeedsItsNationalAddressAndSendsNoPersonalFields) {
    auto* editor = openAdd();
    ASSERT_TRUE(editor);
    const S s = S::current();
    editor->setCompany(true);
    type(editor, s.ADDEDITCUSTOMER_companyName(), QStringLiteral("Najd Hospitality Group"));
    type(editor, s.ADDEDITCUSTOMER_phoneNumber(), QStringLiteral("+966512345678"));
    type(editor, s.ADDEDITCUSTOMER_postalCode(), QStringLiteral("12271"));
    type(editor, s.ADDEDITCUSTOMER_citySubdivisionName(), QStringLiteral("Al Olaya"));
    type(editor, s.ADDEDITCUSTOMER_buildingNumber(), QStringLiteral("2929"));
    type(editor, s.ADDEDITCUSTOMER_streetName(), QStringLiteral("Prince Sultan St"));
    type(editor, s.ADDEDITCUSTOMER_taxNo(), QStringLiteral("310123456700003"));
    type(editor, s.ADDEDITCUSTOMER_signinEmail(), QStringLiteral("stay@najd.example"));

    int saudi = -1;
    for (int i = 0; i < editor->countryPicker()->items().size(); ++i)
        if (editor->countryPicker()->items()[i].text.startsWith(u"Saudi Arabia")) saudi = i;
    ASSERT_GE(saudi, 0);
    editor->countryPicker()->choose(saudi);
    ASSERT_TRUE(waitFor([&] { return editor->listsLoaded() && editor->entries().city; }));
    EXPECT_EQ(editor->entries().city->cityCode, "RUH");
    ASSERT_TRUE(editor->field(QStringLiteral("National Address")));
    editor->submitButton()->click();
    EXPECT_EQ(toastMessage(),
              QStringLiteral("National Address must be 4 letters followed by 4 numbers (e.g., ABCD1234)."));
    EXPECT_TRUE(backend.requestsTo(kCreatePath).isEmpty());
    type(editor, QStringLiteral("National Address"), QStringLiteral("RRRD2929"));
    editor->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return !backend.requestsTo(kCreatePath).isEmpty(); }));
    const Json body = backend.lastRequestTo(kCreatePath)->json();
    EXPECT_TRUE(body["FirstName"].is_null());
    EXPECT_EQ(body["Address"], (Json{{"CityCode", ""},
                                     {"District", ""},
                                     {"StreetName", ""},
                                     {"FullAddress", ""},
                                     {"NationalAddress", ""}}));
    EXPECT_EQ(body["CustomerCompany"]["TaxNo"], "310123456700003");
    EXPECT_EQ(body["CustomerCompany"]["CityCode"], "RUH");
    EXPECT_EQ(body["CustomerCompany"]["NationalAddress"], "RRRD2929");
}

TEST_F(CustomerEditorTest, EditingOpensTheRowsCustomerAndSwitchingKindKeepsTheSharedFields) {
    router().replaceAll(QStringLiteral("/customers"));
    auto* list = shownScreen<customers::CustomersView>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitFor([&] { return list->list().answered() && !list->list().busy(); }));
    int row = 0;
    while (list->list().rows().at(row).isCompany == true)
        ++row;
    const CustomerEntity shown = list->list().rows().at(row);
    list->editRow(row);
    auto* editor = shownScreen<customers::AddEditCustomer>();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitFor([&] { return editor->listsLoaded() && editor->entries().city; }));
    EXPECT_EQ(editor->entries().city->cityCode, shown.address->cityCode);
    EXPECT_EQ(editor->field(QStringLiteral("ID"))->text(), QString::number(*shown.id));
    EXPECT_FALSE(editor->hasChanges());

    const S s = S::current();
    const QString street = editor->entries().streetName;
    editor->setCompany(true);
    EXPECT_EQ(editor->field(s.ADDEDITCUSTOMER_streetName())->text(), street);
    EXPECT_EQ(editor->field(s.ADDEDITCUSTOMER_phoneNumber())->text(), shown.phoneNumber.value_or(QString()));
    EXPECT_TRUE(editor->field(s.ADDEDITCUSTOMER_companyName()));
    EXPECT_FALSE(editor->field(s.ADDEDITCUSTOMER_firstName()));
    editor->submitButton()->click();
    EXPECT_EQ(toastMessage(), s.ADDEDITCUSTOMER_pleaseFillCompanyName());
    editor->setCompany(false);
    editor->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return toastMessage() == s.ADDEDITCUSTOMER_customerUpdatedSuccessfully(); }));
    EXPECT_EQ(backend.lastRequestTo(kUpdatePath)->json()["Id"], *shown.id);
}

TEST_F(CustomerEditorTest, ItsTextsFollowALanguageChange) {
    auto* editor = openAdd();
    ASSERT_TRUE(editor);
    expectNoStaleTexts(editor, {QStringLiteral("National Address"), QStringLiteral("ID")});
    expectNoLatinText(editor, {QStringLiteral("Oman Muscat")}); // the store's two languages, side by side
}

} // namespace customer_editor_test
} // namespace velmora::test
