#include "models/commerce/bilingual.h"

#include "core/session_facts.h"
#include "core/store_languages.h"

namespace velmora {

namespace {
bool localeIs(const char* language) {
    return SessionFacts::currentLocale() == QLatin1String(language);
}
} // namespace

std::optional<QString> chooseEnglishOnEnglishLocale(const std::optional<QString>& english,
                                                    const std::optional<QString>& arabic) {
    return localeIs("en") ? english : arabic;
}

std::optional<QString> chooseArabicOnArabicLocale(const std::optional<QString>& english,
                                                  const std::optional<QString>& arabic) {
    return localeIs("ar") ? arabic : english;
}

QString pickOnEnglishLocale(const std::optional<QString>& english, const std::optional<QString>& arabic) {
    return StoreLanguages::pick(english, arabic,
                                localeIs("en") ? QStringLiteral("en") : QStringLiteral("ar"));
}

QString pickInLocale(const std::optional<QString>& english, const std::optional<QString>& arabic) {
    return StoreLanguages::pick(english, arabic, SessionFacts::currentLocale());
}

} // namespace velmora
