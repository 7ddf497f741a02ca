#pragma once

// The customer form: a private customer (names and a street address) or a company customer (company
// data and tax number), both with a phone number, a country and city, the national address in Saudi
// Arabia, and the way they sign in. Opened in add mode by "/customers/add", in edit mode by the customers
// list with the row's customer; it closes with true after a save.

#include "features/customers/customer_form_rules.h"
#include "navigation/screen_catalog.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>

namespace velmora {

template <class Entries, class Request> class EditorPage;
class CustomSwitch;
class CustomTextField;
class SubmitButton;
class TitleWidget;
class WizardDropdown;
namespace media {
class CountryCityChooser;
}

namespace customers {

class AddEditCustomer : public QWidget {
    Q_OBJECT
public:
    explicit AddEditCustomer(AddEditMode mode, std::optional<CustomerEntity> customer = std::nullopt,
                             QWidget* parent = nullptr);

    [[nodiscard]] const CustomerEntries& entries() const { return m_entries; }
    [[nodiscard]] bool hasChanges() const;
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }
    [[nodiscard]] CustomSwitch* companySwitch() const { return m_companySwitch; }
    [[nodiscard]] WizardDropdown* countryPicker() const;
    [[nodiscard]] WizardDropdown* cityPicker() const;
    [[nodiscard]] WizardDropdown* methodPicker() const { return m_method; }
    // The shown field whose caption is this label (nullptr when none is shown).
    [[nodiscard]] CustomTextField* field(const QString& label) const;
    // The country and city lists have been answered (and the cities of the chosen country).
    [[nodiscard]] bool listsLoaded() const;

    void setCompany(bool company);
    void chooseMethod(SignInMethod method);
    QCoro::Task<> submit();

private:
    QCoro::Task<> loadCountries();
    // The cities are here: a new customer takes the first, an edited one its own.
    void chooseFirstCity();
    void retranslate();
    void refresh();
    // An automatic choice (the store's country, a first city) is part of what the form opened with.
    void choose(const std::function<void(CustomerEntries&)>& change);

    AddEditMode m_mode;
    CustomerEntity m_customer;
    CustomerEntries m_entries;
    EditorPage<CustomerEntries, api::CustomerForm>* m_page = nullptr;

    TitleWidget* m_frame = nullptr;
    SubmitButton* m_submit = nullptr;
    CustomSwitch* m_companySwitch = nullptr;
    media::CountryCityChooser* m_place = nullptr;
    WizardDropdown* m_method = nullptr;
    CustomTextField* m_id = nullptr;
    CustomTextField* m_signInPhone = nullptr;
    CustomTextField* m_signInEmail = nullptr;
    QWidget* m_nationalRow = nullptr;
    QList<QWidget*> m_companyRows;
    QList<QWidget*> m_privateRows;
    // Every text field with the entry it edits and its caption's key reader.
    struct Field {
        CustomTextField* widget;
        QString CustomerEntries::*entry;
        std::function<QString()> label;
    };
    QList<Field> m_fields;
};

} // namespace customers
} // namespace velmora
