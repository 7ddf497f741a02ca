#include "features/admin/store_settings_rules.h"

#include "l10n/s.h"
#include "models/commerce/bilingual.h"

#include <QLocale>

#include <cmath>

namespace velmora::admin {

namespace store_settings {

const QString kArabic = QStringLiteral("ar");
const QString kEnglish = QStringLiteral("en");
// What the server reads as "the store shows one language only".
const QString kNoSecondLanguage = QStringLiteral("none");

QString textOf(const std::optional<QString>& value) {
    return value.value_or(QString());
}

// A box size as typed: nothing for a blank field, the number for a decimal text (no sign), and a
// problem for anything else.
struct BoxValue {
    std::optional<double> value;
    bool ok = true;
};
BoxValue boxValue(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return {};
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || text.startsWith(u'-') || text.startsWith(u'+') || !std::isfinite(value))
        return {std::nullopt, false};
    return {value, true};
}

} // namespace store_settings

Argb dashColourOf(const std::optional<QString>& text) {
    if (text)
        if (const std::optional<Argb> colour = HexColor::fromHexNullable(*text)) return *colour;
    return HexColor::fromHex(QString::fromLatin1(kDefaultDashColour));
}

QString boxText(const std::optional<double>& value) {
    if (!value) return {};
    QString text = QString::number(*value, 'g', 15);
    if (!text.contains(u'.') && !text.contains(u'e')) text += QStringLiteral(".0");
    return text;
}

bool secondLanguageOn(const std::optional<QString>& primary, const std::optional<QString>& secondary) {
    // "none" is what this page saves for a store without a second language: it must read back as off.
    return secondary && !secondary->isEmpty() && secondary != primary &&
           *secondary != store_settings::kNoSecondLanguage;
}

StoreEntries storeEntriesOf(const std::optional<CompanyEntity>& profile) {
    using store_settings::textOf;
    StoreEntries e;
    e.dashColour = dashColourOf(profile ? profile->dashColor : std::nullopt);
    if (!profile) return e;
    const CompanyEntity& p = *profile;
    e.name = textOf(p.name);
    e.address = textOf(p.address);
    e.taxNo = textOf(p.taxNo);
    e.phoneNo = textOf(p.phoneNo);
    e.email = textOf(p.email);
    e.whatsappNo = textOf(p.whatsappNo);
    e.descriptionEn = textOf(p.storeDescriptionEn);
    e.descriptionAr = textOf(p.storeDescriptionAr);
    e.crName = textOf(p.crName);
    e.cr = textOf(p.cr);
    e.notificationsLanguage = p.notificationsLanguage == store_settings::kEnglish ? store_settings::kEnglish
                                                                                  : store_settings::kArabic;
    e.primaryLanguage = p.primaryLanguage;
    e.secondLanguage = secondLanguageOn(p.primaryLanguage, p.secondaryLanguage);
    e.emailLogin = p.isEmailOTPSignInEnabled.value_or(false);
    e.whatsappLogin = p.isWhatsappOTPSignInEnabled.value_or(false);
    e.simpleInventory = p.useSimpleInventory.value_or(false);
    e.vat = p.useVat.value_or(false);
    e.orderCheck = p.useOrderCheckState.value_or(false);
    e.dimensions = p.dimensionsEnabled.value_or(false);
    e.dangerousGoods = p.dangerousGoodsEnabled.value_or(false);
    e.boxLength = boxText(p.defaultBoxLength);
    e.boxWidth = boxText(p.defaultBoxWidth);
    e.boxHeight = boxText(p.defaultBoxHeight);
    e.websiteActive = p.isActive.value_or(false);
    return e;
}

void turnDimensions(StoreEntries& entries, bool on) {
    entries.dimensions = on;
    if (!on) return;
    for (QString* box : {&entries.boxLength, &entries.boxWidth, &entries.boxHeight})
        if (box->trimmed().isEmpty()) *box = QStringLiteral("0");
}

Checked<CompanyEntity> checkStore(const StoreEntries& e, const CompanyEntity& loaded) {
    CompanyEntity c = loaded;
    c.name = e.name;
    c.address = e.address;
    c.taxNo = e.taxNo;
    c.phoneNo = e.phoneNo;
    c.email = e.email;
    c.whatsappNo = e.whatsappNo;
    c.storeDescriptionEn = e.descriptionEn;
    c.storeDescriptionAr = e.descriptionAr;
    c.crName = e.crName;
    c.cr = e.cr;
    c.shouldUpdateCompanyPhoto = e.logoChanged;
    c.shouldUpdateCompanyFavicon = e.faviconChanged;
    c.dashColor = HexColor::toHex(e.dashColour);
    c.notificationsLanguage = e.notificationsLanguage;
    if (e.primaryLanguage) {
        const QString other = *e.primaryLanguage == store_settings::kEnglish ? store_settings::kArabic
                                                                             : store_settings::kEnglish;
        c.secondaryLanguage = e.secondLanguage ? other : store_settings::kNoSecondLanguage;
    }
    c.isEmailOTPSignInEnabled = e.emailLogin;
    c.isWhatsappOTPSignInEnabled = e.whatsappLogin;
    c.useSimpleInventory = e.simpleInventory;
    c.useVat = e.vat;
    c.useOrderCheckState = e.orderCheck;
    c.dimensionsEnabled = e.dimensions;
    c.dangerousGoodsEnabled = e.dangerousGoods;
    c.defaultBoxLength.reset();
    c.defaultBoxWidth.reset();
    c.defaultBoxHeight.reset();
    if (e.dimensions) {
        const struct {
            const QString& typed;
            std::optional<double>& sent;
            const char* field;
        } boxes[] = {{e.boxLength, c.defaultBoxLength, "boxLength"},
                     {e.boxWidth, c.defaultBoxWidth, "boxWidth"},
                     {e.boxHeight, c.defaultBoxHeight, "boxHeight"}};
        for (const auto& box : boxes) {
            const store_settings::BoxValue value = store_settings::boxValue(box.typed);
            if (!value.ok)
                return FieldProblem{QString::fromLatin1(box.field),
                                    S::current().STORE_VIEW_defaultBoxInvalid()};
            box.sent = value.value;
        }
    }
    c.isActive = e.websiteActive;
    return c;
}

AccountEntries accountEntriesOf(const std::optional<CompanyEntity>& profile) {
    using store_settings::textOf;
    AccountEntries e;
    e.dashColour = dashColourOf(profile ? profile->dashColor : std::nullopt);
    if (!profile) return e;
    e.name = textOf(profile->name);
    e.phoneNo = textOf(profile->phoneNo);
    e.whatsappNo = textOf(profile->whatsappNo);
    e.notificationsLanguage = profile->notificationsLanguage == store_settings::kEnglish
                                  ? store_settings::kEnglish
                                  : store_settings::kArabic;
    return e;
}

api::MerchantAccountRequest accountRequest(const AccountEntries& e, bool logoEditable, bool logoChanged,
                                           const std::optional<QByteArray>& logo) {
    api::MerchantAccountRequest request;
    request.name = e.name.trimmed();
    request.phoneNo = e.phoneNo.trimmed();
    request.whatsappNo = e.whatsappNo.trimmed();
    request.dashColor = HexColor::toHex(e.dashColour);
    request.notificationsLanguage = e.notificationsLanguage;
    request.shouldUpdatePhoto = logoEditable && logoChanged;
    if (request.shouldUpdatePhoto) request.logoBytes = logo;
    return request;
}

QString countryName(const std::optional<QString>& code, const QList<CountryEntity>& countries) {
    if (!code || code->isEmpty()) return {};
    for (const CountryEntity& country : countries)
        if (country.countryCode && country.countryCode->toUpper() == code->toUpper())
            return country.getLocalizedName().value_or(*code);
    return *code;
}

QString currencyName(const std::optional<QString>& code, const QList<CurrencyEntity>& currencies) {
    if (!code || code->isEmpty()) return {};
    for (const CurrencyEntity& currency : currencies)
        if (currency.currencyCode && currency.currencyCode->toUpper() == code->toUpper()) {
            if (currency.localizedCurrencyName) return *currency.localizedCurrencyName;
            return chooseEnglishOnEnglishLocale(currency.currencyNameEn, currency.currencyNameAr)
                .value_or(*code);
        }
    return *code;
}

CompanyEntity companyAfterAccountSave(const std::optional<CompanyEntity>& current,
                                      const CompanyEntity& saved) {
    if (!current) return saved;
    CompanyEntity company = *current;
    company.name = saved.name;
    company.phoneNo = saved.phoneNo;
    company.whatsappNo = saved.whatsappNo;
    company.photoURL = saved.photoURL;
    company.dashColor = saved.dashColor;
    company.notificationsLanguage = saved.notificationsLanguage;
    return company;
}

} // namespace velmora::admin
