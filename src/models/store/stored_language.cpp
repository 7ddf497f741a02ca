#include "models/store/stored_language.h"

#include "core/session_facts.h"
#include "core/store_languages.h"

namespace velmora {

namespace {
bool storedLanguageIsEnglish() {
    return SessionFacts::currentLanguageCode() == QStringLiteral("en");
}
} // namespace

std::optional<QString> chooseEnglishOnEnglishLanguage(const std::optional<QString>& english,
                                                      const std::optional<QString>& arabic) {
    return storedLanguageIsEnglish() ? english : arabic;
}

QString pickOnEnglishLanguage(const std::optional<QString>& english, const std::optional<QString>& arabic) {
    return StoreLanguages::pick(english, arabic,
                                storedLanguageIsEnglish() ? QStringLiteral("en") : QStringLiteral("ar"));
}

} // namespace velmora
