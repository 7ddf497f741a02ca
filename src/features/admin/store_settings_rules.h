#pragma once

// What the store settings and account settings pages decide without widgets: the entries each form
// edits, how a loaded profile fills them, and the check that turns them into what is sent.

#include "api/store_admin_endpoints.h"
#include "core/checked.h"
#include "core/color.h"
#include "models/store/company_records.h"
#include "models/store/wallet_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::admin {

// The platform's dashboard colour, shown for a profile without one or with one that cannot be read.
inline constexpr const char* kDefaultDashColour = "FD7201";

// The stored colour text read as a colour ("#" optional, six digits opaque, eight with the alpha last);
// the default colour when it is absent or unreadable.
[[nodiscard]] Argb dashColourOf(const std::optional<QString>& text);

// A default box size as the field shows it: a whole number keeps one decimal place (12.0); empty when absent.
[[nodiscard]] QString boxText(const std::optional<double>& value);

// Whether the store also shows its other language: a stored second language that is not empty, not the
// main one and not "none".
[[nodiscard]] bool secondLanguageOn(const std::optional<QString>& primary,
                                    const std::optional<QString>& secondary);

// The store settings form. Texts go as typed (not trimmed); the colour is the one the picker shows.
struct StoreEntries {
    QString name;
    QString address;
    QString taxNo;
    QString phoneNo;
    QString email;
    QString whatsappNo;
    QString descriptionEn;
    QString descriptionAr;
    QString crName;
    QString cr;
    QString notificationsLanguage = QStringLiteral("ar");
    std::optional<QString> primaryLanguage;
    bool secondLanguage = true;
    Argb dashColour = 0;
    bool emailLogin = false;
    bool whatsappLogin = false;
    bool simpleInventory = false;
    bool vat = false;
    bool orderCheck = false;
    bool dimensions = false;
    bool dangerousGoods = false;
    QString boxLength;
    QString boxWidth;
    QString boxHeight;
    bool websiteActive = false;
    bool logoChanged = false;
    bool faviconChanged = false;
    friend bool operator==(const StoreEntries&, const StoreEntries&) = default;
};

// The form of a loaded profile; the initial values when nothing loaded.
[[nodiscard]] StoreEntries storeEntriesOf(const std::optional<CompanyEntity>& profile);

// Ticking "Product dimensions" puts 0 into every box field left blank.
void turnDimensions(StoreEntries& entries, bool on);

// The profile to send: a copy of the loaded one with the form written into it (the keys the page does not
// edit go back as loaded). A box size that is no decimal number is refused, naming its field
// ("boxLength", "boxWidth", "boxHeight").
[[nodiscard]] Checked<CompanyEntity> checkStore(const StoreEntries& entries, const CompanyEntity& loaded);

// The account settings form.
struct AccountEntries {
    QString name;
    QString phoneNo;
    QString whatsappNo;
    QString notificationsLanguage = QStringLiteral("ar");
    Argb dashColour = 0;
    friend bool operator==(const AccountEntries&, const AccountEntries&) = default;
};

[[nodiscard]] AccountEntries accountEntriesOf(const std::optional<CompanyEntity>& profile);

// The account to send: the texts trimmed; the logo only when it may be edited here and was picked.
[[nodiscard]] api::MerchantAccountRequest accountRequest(const AccountEntries& entries, bool logoEditable,
                                                         bool logoChanged,
                                                         const std::optional<QByteArray>& logo);

// The country's name in the interface language for a code of any case; the code itself when the list lacks
// it or its name; empty for no code.
[[nodiscard]] QString countryName(const std::optional<QString>& code, const QList<CountryEntity>& countries);
// The same for a currency: its localised name, else its name in the interface language, else the code.
[[nodiscard]] QString currencyName(const std::optional<QString>& code,
                                   const QList<CurrencyEntity>& currencies);

// The current company after an account save: the saved record when there was none, else the current one
// with the account's own keys taken from the saved record.
[[nodiscard]] CompanyEntity companyAfterAccountSave(const std::optional<CompanyEntity>& current,
                                                    const CompanyEntity& saved);

} // namespace velmora::admin
