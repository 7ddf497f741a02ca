#include "app/startup.h"

#include "core/preferences.h"
#include "core/session_facts.h"
#include "l10n/s.h"
#include "session/app_configuration.h"

namespace velmora::app {

QString deviceLanguageAndLocaleCheck(Preferences& prefs) {
    const std::optional<QString> stored = prefs.text(QStringLiteral("language"));
    SessionFacts::setCurrentLanguageCode(stored);
    const QString language = stored && (*stored == QLatin1String("ar") || *stored == QLatin1String("en"))
                                 ? *stored
                                 : QStringLiteral("ar");
    try {
        (void)S::load(l10n::Locale(language));
        session::applyInterfaceLanguage(language);
        return language;
    } catch (...) {
        (void)S::load(l10n::Locale("ar"));
        session::applyInterfaceLanguage(QStringLiteral("ar"));
        return QStringLiteral("ar");
    }
}

AppVersion loadAppVersion(const QString& versionName, const QString& buildText) {
    bool ok = false;
    const qint64 build = buildText.trimmed().toLongLong(&ok, 10);
    return AppVersion{versionName, ok ? build : 0};
}

} // namespace velmora::app
