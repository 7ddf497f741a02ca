#include "core/session_facts.h"

namespace velmora {

namespace {

struct Facts {
    QString locale = QStringLiteral("en_US");
    std::optional<QString> languageCode;
    QString currencyCode = QStringLiteral("OMR");
    int currencyDecimals = 3;
    std::optional<QString> storePrimaryLanguage;
    std::optional<QString> storeSecondaryLanguage;
    std::optional<QString> storeCountryCode;
};

Facts& facts() {
    static Facts value;
    return value;
}

} // namespace

QString SessionFacts::currentLocale() {
    return facts().locale;
}
void SessionFacts::setCurrentLocale(const QString& locale) {
    facts().locale = locale;
}

std::optional<QString> SessionFacts::currentLanguageCode() {
    return facts().languageCode;
}
void SessionFacts::setCurrentLanguageCode(const std::optional<QString>& code) {
    facts().languageCode = code;
}

QString SessionFacts::storeCurrencyCode() {
    return facts().currencyCode;
}
void SessionFacts::setStoreCurrencyCode(const QString& code) {
    facts().currencyCode = code;
}

int SessionFacts::storeCurrencyDecimals() {
    return facts().currencyDecimals;
}
void SessionFacts::setStoreCurrencyDecimals(int decimals) {
    facts().currencyDecimals = decimals;
}

std::optional<QString> SessionFacts::storePrimaryLanguage() {
    return facts().storePrimaryLanguage;
}
std::optional<QString> SessionFacts::storeSecondaryLanguage() {
    return facts().storeSecondaryLanguage;
}
void SessionFacts::setStoreLanguages(const std::optional<QString>& primary,
                                     const std::optional<QString>& secondary) {
    facts().storePrimaryLanguage = primary;
    facts().storeSecondaryLanguage = secondary;
}

std::optional<QString> SessionFacts::storeCountryCode() {
    return facts().storeCountryCode;
}
void SessionFacts::setStoreCountryCode(const std::optional<QString>& code) {
    facts().storeCountryCode = code;
}

void SessionFacts::reset() {
    facts() = Facts{};
}

} // namespace velmora
