#include "l10n/toolkit_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace velmora::l10n {

bool loadToolkitTranslation(const QString& localeName) {
    static std::unique_ptr<QTranslator> installed;
    static QString installedLanguage;
    const QString language = localeName.section(u'_', 0, 0);
    if (installed && installedLanguage == language) return true;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
        installedLanguage.clear();
    }
    // The toolkit's texts are written in English.
    if (language.isEmpty() || language == QLatin1String("en") || !QCoreApplication::instance()) return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    installedLanguage = language;
    return true;
}

} // namespace velmora::l10n
