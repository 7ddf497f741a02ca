#pragma once

// What the setup wizard decides without its widgets: the order of the country list, which pickers the
// form shows, the checks of Finish in their order and what it sends.

#include "models/commerce/customer_records.h"
#include "models/store/wallet_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::welcome {

// The setup fields the store's status still lists as missing.
struct WizardNeeds {
    bool city = false;
    bool baseCurrency = false;
    bool domain = false;
};

// Enabled countries first, then coming-soon ones, then the others; each group by English name.
void sortCountries(QList<CountryEntity>& countries);

// A store with the e-commerce service cannot be set up without a city (its submission carries one),
// so its form always offers the city picker.
[[nodiscard]] bool showsCityPicker(const WizardNeeds& needs, bool ecommerce);

// What the person entered; the entries differ from the ones loaded while something was changed.
struct WizardEntries {
    std::optional<CountryEntity> country;
    std::optional<CityEntity> city;
    std::optional<CurrencyEntity> currency;
    QString deliveryPrice = QStringLiteral("2");
    QString subDomain;
    QString phone;
    bool cashOnDelivery = false;
    bool bankTransfer = true;
    QString storeLanguages = QStringLiteral("ar"); // "ar", "en" or "both"
    QString mainLanguage = QStringLiteral("ar");   // with "both" only
    bool hasStoredPhone = false;
    friend bool operator==(const WizardEntries&, const WizardEntries&) = default;
};

struct WizardSubmission {
    QString countryCode;
    QString cityCode;                 // e-commerce
    std::optional<qint64> currencyId; // always there for e-commerce
    double deliveryPrice = 0;         // e-commerce
    bool cashOnDelivery = false;
    bool bankTransfer = false;
    QString trailingDomain;
    QString phone;
    QString primaryLanguage;
    std::optional<QString> secondaryLanguage;
};

// The first failed check's message (in the interface language), or what Finish sends.
struct WizardCheck {
    QString error;
    std::optional<WizardSubmission> submission;
};
[[nodiscard]] WizardCheck checkWizard(const WizardEntries& entries, const WizardNeeds& needs, bool ecommerce);

// The example word the sub-domain explanation names between quotes ("coffeeshop"); empty when none.
[[nodiscard]] QString exampleSubDomain(const QString& explanation);

} // namespace velmora::welcome
