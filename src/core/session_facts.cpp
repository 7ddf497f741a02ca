#include "core/session_facts.h"

namespace velmora {

namespace {

struct Facts {
    QString locale = QStringLiteral("en_US");
    std::optional<QString> languageCode;
    QString currencyCode = QStringLiteral("OMR");
    int currencyDecimals = 3;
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

void SessionFacts::reset() {
    facts() = Facts{};
}

} // namespace velmora
