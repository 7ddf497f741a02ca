#pragma once

// The setup wizard: the dialog the welcome screen opens while the store's status still lists setup
// fields. It collects country, city and base currency, a contact number and the sub-domain, and for
// an e-commerce store its languages, first payment methods and delivery price. It cannot be dismissed:
// it ends with a submission (and the landing page) or with going back to the login screen.

#include "features/welcome/dash_welcome_screen.h"
#include "features/welcome/setup_wizard_rules.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace QCoro {
template <class T> class Task;
}

class QAbstractButton;
class QCheckBox;
class QLabel;
class QRadioButton;

namespace velmora {

class AlertDialog;
class CustomTextField;
class WizardDropdown;
namespace media {
class CountryCityChooser;
}

namespace welcome {

class SetupWizard : public QWidget {
    Q_OBJECT
public:
    // Loads the lists and, while the screen is still shown, opens the dialog over it.
    static QCoro::Task<void> open(DashWelcomeScreen* screen);
    // The wizard on screen, if any (tests and the leave confirmation).
    [[nodiscard]] static SetupWizard* current();

    ~SetupWizard() override;

    [[nodiscard]] const WizardEntries& entries() const { return m_entries; }
    [[nodiscard]] const QList<CountryEntity>& countries() const { return m_countries; }
    [[nodiscard]] const QList<CityEntity>& cities() const;
    [[nodiscard]] const QList<CurrencyEntity>& currencies() const { return m_currencies; }
    [[nodiscard]] AlertDialog* dialog() const { return m_dialog; }
    [[nodiscard]] WizardDropdown* countryPicker() const;
    [[nodiscard]] WizardDropdown* cityPicker() const { return m_cityPicker; }
    [[nodiscard]] WizardDropdown* currencyPicker() const { return m_currencyPicker; }
    [[nodiscard]] CustomTextField* phoneField() const { return m_phone; }
    [[nodiscard]] CustomTextField* subDomainField() const { return m_subDomain; }
    [[nodiscard]] CustomTextField* deliveryPriceField() const { return m_deliveryPrice; }
    [[nodiscard]] QWidget* secondColumn() const { return m_secondColumn; }
    [[nodiscard]] QAbstractButton* finishButton() const { return m_finish; }
    // "ar", "en", "both"; then the main language's "ar", "en".
    [[nodiscard]] QRadioButton* languageChoice(const QString& choice) const;
    [[nodiscard]] QRadioButton* mainLanguageChoice(const QString& choice) const;
    [[nodiscard]] QCheckBox* bankTransferBox() const { return m_bankTransfer; }
    [[nodiscard]] QCheckBox* cashOnDeliveryBox() const { return m_cashOnDelivery; }

    QCoro::Task<void> finish();
    // The header cross: the confirmation of going back to the login screen.
    void leave();

private:
    SetupWizard(DashWelcomeScreen* screen, WizardNeeds needs, bool ecommerce);
    QCoro::Task<void> loadInitial();
    // A country chosen: its cities come through the chooser, then its base currencies; the lists of the
    // latest choice win.
    void chooseCountry(const CountryEntity& country);
    QCoro::Task<void> loadCurrencies(int request);
    void build();
    void refresh();
    void fillCurrencyItems();

    QPointer<DashWelcomeScreen> m_screen;
    WizardNeeds m_needs;
    bool m_ecommerce;
    bool m_countryLocked = false;
    WizardEntries m_entries;
    QList<CountryEntity> m_countries;
    QList<CurrencyEntity> m_currencies;
    bool m_currenciesDone = false; // the latest currency call answered (or failed)
    int m_countryRequest = 0;
    AlertDialog* m_dialog = nullptr; // null once closed

    media::CountryCityChooser* m_place = nullptr;
    WizardDropdown* m_cityPicker = nullptr; // null when the wizard asks for no city
    WizardDropdown* m_currencyPicker = nullptr;
    CustomTextField* m_phone = nullptr;
    QLabel* m_phonePrefix = nullptr;
    CustomTextField* m_subDomain = nullptr;
    CustomTextField* m_deliveryPrice = nullptr;
    QLabel* m_priceSuffix = nullptr;
    QWidget* m_messagingOnlyNote = nullptr;
    QWidget* m_secondColumn = nullptr;
    QWidget* m_mainLanguageRow = nullptr;
    QList<QRadioButton*> m_languageChoices;
    QList<QRadioButton*> m_mainLanguageChoices;
    QCheckBox* m_bankTransfer = nullptr;
    QCheckBox* m_cashOnDelivery = nullptr;
    QAbstractButton* m_finish = nullptr;
};

} // namespace welcome
} // namespace velmora
