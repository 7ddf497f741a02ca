#include "features/customers/add_edit_customer.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "core/session_facts.h"
#include "features/customers/customers_look.h"
#include "features/media/country_city_chooser.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "ui/buttons.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/orient_row_column.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"
#include "ui/wizard_dropdown.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora::customers {

namespace customer_editor {

// Texts the form shows in English in both languages.
const QString kNationalAddressLabel = QStringLiteral("National Address");

template <class T> QList<T> listOf(const net::Result<QList<T>>& answer) {
    return !answer.failed() && answer.entity() ? *answer.entity() : QList<T>();
}

bool sameCode(const std::optional<QString>& a, const std::optional<QString>& b) {
    return a && b && a->compare(*b, Qt::CaseInsensitive) == 0;
}

} // namespace customer_editor

AddEditCustomer::AddEditCustomer(AddEditMode mode, std::optional<CustomerEntity> customer, QWidget* parent)
    : QWidget(parent)
    , m_mode(mode == AddEditMode::edit && customer ? AddEditMode::edit : AddEditMode::add)
    , m_customer(customer.value_or(CustomerEntity{})) {
    if (m_mode == AddEditMode::edit) m_entries = entriesOf(m_customer);
    const std::optional<qint64> id = m_mode == AddEditMode::edit ? m_customer.id : std::nullopt;
    m_page = new EditorPage<CustomerEntries, api::CustomerForm>(
        this, m_entries, [this] { return m_entries; },
        [id](const CustomerEntries& entries) { return checkCustomer(entries, id); });
    const S s = S::current();

    auto* content = new QWidget;
    content->setMaximumWidth(look::customerFormMaxWidth);
    auto* form = new QVBoxLayout(content);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(look::customerFormGap);

    if (m_mode == AddEditMode::edit) {
        CustomTextField::Options id;
        id.label = s.id();
        id.icon = std::nullopt;
        id.readOnly = true;
        id.text = QString::number(m_customer.id.value_or(0));
        m_id = new CustomTextField(id);
        form->addWidget(m_id);
    }

    // A field is named after its entry, as the check names the entry at fault.
    const auto makeField = [this](std::function<QString()> label, QString CustomerEntries::*entry,
                                  const char* name, bool leftToRight = false) {
        CustomTextField::Options options;
        options.label = label();
        options.icon = std::nullopt;
        options.forceLtr = leftToRight;
        options.text = m_entries.*entry;
        options.onChanged = [this, entry](const QString& text) { m_entries.*entry = text; };
        auto* widget = new CustomTextField(options);
        widget->setObjectName(QString::fromLatin1(name));
        m_fields.append({widget, entry, std::move(label)});
        return widget;
    };
    using Entries = CustomerEntries;
    const auto text = [](QString (l10n::Texts::*key)() const) {
        return [key] { return (S::current().*key)(); };
    };
    // Two fields side by side on a wide window, the second under the first on a narrow one.
    const OrientRowColumn::Options paired{.gap = look::customerFormGap};

    // The rows of both kinds, in the order they stand; the other kind's rows are hidden.
    QWidget* companyName =
        makeField(text(&S::ADDEDITCUSTOMER_companyName), &Entries::companyName, "companyName");
    m_companyRows << companyName;
    form->addWidget(companyName);
    QWidget* names =
        new OrientRowColumn({makeField(text(&S::ADDEDITCUSTOMER_firstName), &Entries::firstName, "firstName"),
                             makeField(text(&S::ADDEDITCUSTOMER_lastName), &Entries::lastName, "lastName")},
                            paired);
    m_privateRows << names;
    form->addWidget(names);

    m_place = new media::CountryCityChooser(
        {.countryLabel = [] { return S::current().ADD_EDIT_BRANCH_selectCountry(); },
         .cityLabel = [] { return S::current().ADD_EDIT_BRANCH_selectCity(); }},
        content);
    connect(m_place, &media::CountryCityChooser::countryPicked, this, [this](const CountryEntity& country) {
        m_entries.country = country;
        m_entries.city.reset();
        refresh();
    });
    connect(m_place, &media::CountryCityChooser::cityPicked, this, [this](const CityEntity& city) {
        m_entries.city = city;
        refresh();
    });
    connect(m_place, &media::CountryCityChooser::citiesArrived, this, [this] { chooseFirstCity(); });
    form->addWidget(new OrientRowColumn({m_place->countryBox(), m_place->cityBox()}, paired));

    QWidget* postal = new OrientRowColumn(
        {makeField(text(&S::ADDEDITCUSTOMER_postalCode), &Entries::postalCode, "postalCode"),
         makeField(text(&S::ADDEDITCUSTOMER_citySubdivisionName), &Entries::citySubdivision,
                   "citySubdivision")},
        paired);
    QWidget* district = new OrientRowColumn(
        {makeField(text(&S::ADDEDITCUSTOMER_districtName), &Entries::district, "district"),
         makeField(text(&S::ADDEDITCUSTOMER_streetName), &Entries::streetName, "streetName")},
        paired);
    QWidget* building = new OrientRowColumn(
        {makeField(text(&S::ADDEDITCUSTOMER_buildingNumber), &Entries::buildingNumber, "buildingNumber"),
         makeField(text(&S::ADDEDITCUSTOMER_streetName), &Entries::streetName, "streetName")},
        paired);
    QWidget* address = new OrientRowColumn(
        {makeField(text(&S::ADDEDITCUSTOMER_address), &Entries::address, "address"),
         makeField(text(&S::ADDEDITCUSTOMER_phoneNumber), &Entries::phone, "phone", true)},
        paired);
    QWidget* tax = new OrientRowColumn(
        {makeField(text(&S::ADDEDITCUSTOMER_taxNo), &Entries::taxNo, "taxNo", true),
         makeField(text(&S::ADDEDITCUSTOMER_phoneNumber), &Entries::phone, "phone", true)},
        paired);
    m_companyRows << postal << building << tax;
    m_privateRows << district << address;
    for (QWidget* row : {postal, district, building, address, tax})
        form->addWidget(row);

    m_nationalRow = makeField([] { return customer_editor::kNationalAddressLabel; },
                              &Entries::nationalAddress, "nationalAddress", true);
    form->addWidget(m_nationalRow);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::faintShadow)));
    form->addWidget(divider);
    m_method = new WizardDropdown(s.ADDEDITCUSTOMERchooseSigninMethod(), false);
    connect(m_method, &WizardDropdown::picked, this, [this](int index) {
        chooseMethod(index == 0 ? SignInMethod::phoneNumber : SignInMethod::email);
    });
    m_signInPhone =
        makeField(text(&S::ADDEDITCUSTOMER_signinPhoneNumber), &Entries::signInPhone, "signInPhone", true);
    m_signInEmail = makeField(text(&S::ADDEDITCUSTOMER_signinEmail), &Entries::signInEmail, "signInEmail");
    auto* signInValue = new QWidget;
    auto* signInStack = new QVBoxLayout(signInValue);
    signInStack->setContentsMargins(0, 0, 0, 0);
    signInStack->addWidget(m_signInPhone);
    signInStack->addWidget(m_signInEmail);
    auto* signIn = new OrientRowColumn({m_method, signInValue}, paired);
    signIn->box()->setStretch(0, 1);
    signIn->box()->setStretch(1, look::customerSignInFieldShare);
    form->addWidget(signIn);
    form->addStretch(1);

    // The form lies on the page's own ground (setting the widget turns its own fill on).
    auto* scroll = transparentScroll();
    scroll->setWidget(content);
    content->setAutoFillBackground(false);

    m_companySwitch = new CustomSwitch([this](bool company) { setCompany(company); }, m_entries.isCompany,
                                       {.title = s.ADDEDITCUSTOMER_companyUser()});
    m_submit = new SubmitButton(
        s.submit(), [this] { QCoro::connect(submit(), this, [] {}); }, true);
    m_frame = new TitleWidget(scroll, true,
                              m_mode == AddEditMode::add ? s.CUSTOMERS_LIST_addCustomer()
                                                         : s.CUSTOMERS_LIST_editCustomer(),
                              {.botChild = m_submit, .topChild = m_companySwitch}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    m_page->setSubmitButton(m_submit);
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    retranslate();
    refresh();
    QCoro::connect(loadCountries(), this, [] {});
}

WizardDropdown* AddEditCustomer::countryPicker() const {
    return m_place->countryBox();
}

WizardDropdown* AddEditCustomer::cityPicker() const {
    return m_place->cityBox();
}

bool AddEditCustomer::listsLoaded() const {
    return m_place->countriesAnswered() && (!m_entries.country || m_place->citiesAnswered());
}

bool AddEditCustomer::hasChanges() const {
    return m_page->dirty();
}

CustomTextField* AddEditCustomer::field(const QString& label) const {
    for (const Field& f : m_fields)
        if (f.widget->options().label == label || f.label() == label)
            if (f.widget->isVisibleTo(const_cast<AddEditCustomer*>(this))) return f.widget;
    return label == S::current().id() ? m_id : nullptr;
}

void AddEditCustomer::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(m_mode == AddEditMode::add ? s.CUSTOMERS_LIST_addCustomer()
                                                              : s.CUSTOMERS_LIST_editCustomer());
    m_companySwitch->title()->setText(s.ADDEDITCUSTOMER_companyUser());
    m_submit->setText(s.submit());
    m_submit->label()->setText(s.submit());
    if (m_id) m_id->setLabel(s.id());
    m_method->setLabel(s.ADDEDITCUSTOMERchooseSigninMethod());
    for (const Field& f : m_fields)
        f.widget->setLabel(f.label());
    refresh();
}

void AddEditCustomer::refresh() {
    const bool company = m_entries.isCompany;
    for (QWidget* row : m_companyRows)
        row->setVisible(company);
    for (QWidget* row : m_privateRows)
        row->setVisible(!company);
    m_nationalRow->setVisible(asksNationalAddress(m_entries.country));
    // The two street and phone fields edit one entry each: the one shown reads it.
    for (const Field& f : m_fields)
        if (f.widget->text() != m_entries.*f.entry) f.widget->setText(m_entries.*f.entry);

    m_method->setItems(
        {{signInMethodName(SignInMethod::phoneNumber)}, {signInMethodName(SignInMethod::email)}});
    m_method->setSelectedIndex(m_entries.method == SignInMethod::phoneNumber ? 0 : 1);
    m_signInPhone->setVisible(m_entries.method == SignInMethod::phoneNumber);
    m_signInEmail->setVisible(m_entries.method == SignInMethod::email);
    m_companySwitch->setValue(company);
}

void AddEditCustomer::choose(const std::function<void(CustomerEntries&)>& change) {
    const bool untouched = !m_page->dirty();
    change(m_entries);
    if (untouched) m_page->setLoaded(m_entries);
}

void AddEditCustomer::setCompany(bool company) {
    m_entries.isCompany = company;
    refresh();
}

void AddEditCustomer::chooseMethod(SignInMethod method) {
    m_entries.method = method;
    refresh();
}

QCoro::Task<> AddEditCustomer::loadCountries() {
    QPointer<AddEditCustomer> self(this);
    const auto answer =
        co_await api::APICaller::instance().session().getSystemCountries(api::CountryTier::targeting);
    if (!self) co_return;
    m_place->setCountries(customer_editor::listOf(answer));
    // A new customer starts in the store's own country; an edited one in its own.
    const std::optional<QString> wanted = m_mode == AddEditMode::add
                                              ? std::optional<QString>(SessionFacts::storeCountryCode())
                                              : customerCountryCode(m_customer);
    for (const CountryEntity& country : m_place->countries())
        if (customer_editor::sameCode(country.countryCode, wanted)) {
            choose([&country](CustomerEntries& e) { e.country = country; });
            break;
        }
    refresh();
    co_await m_place->setCountry(m_entries.country);
}

void AddEditCustomer::chooseFirstCity() {
    const QList<CityEntity>& cities = m_place->cities();
    const std::optional<QString> wanted = m_mode == AddEditMode::add
                                              ? (cities.isEmpty() ? std::nullopt : cities.first().cityCode)
                                              : customerCityCode(m_customer);
    if (!m_entries.city)
        for (const CityEntity& city : cities)
            if (customer_editor::sameCode(city.cityCode, wanted)) {
                choose([&city](CustomerEntries& e) { e.city = city; });
                break;
            }
    m_place->setCity(m_entries.city ? m_entries.city->cityCode : std::nullopt);
    refresh();
}

QCoro::Task<> AddEditCustomer::submit() {
    const bool adding = m_mode == AddEditMode::add;
    const S s = S::current();
    co_await m_page->submit(
        [adding](const api::CustomerForm& form) {
            api::CustomerEndpoints& calls = api::APICaller::instance().customers();
            return adding ? calls.createCustomerFromDash(form) : calls.updateCustomerFromDash(form);
        },
        adding ? s.ADDEDITCUSTOMER_customerCreatedSuccessfully()
               : s.ADDEDITCUSTOMER_customerUpdatedSuccessfully());
}

} // namespace velmora::customers

#include "moc_add_edit_customer.cpp"
