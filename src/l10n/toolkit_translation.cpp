#include "l10n/toolkit_translation.h"

#include "l10n/s.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>
#include <memory>

namespace velmora::l10n {

// The toolkit's catalog writes its Cancel buttons as the imperative "ألغِ", which reads like a word cut
// short beside the "إلغاء" of every other button: the interface's own word stands in for it. Its catalog
// also lacks the file list's type of a folder (the file dialog's "Folder", asked under a context the
// catalog does not have): the interface's word says it.
class ToolkitWords final : public QTranslator {
public:
    using QTranslator::QTranslator;
    [[nodiscard]] bool isEmpty() const override { return false; }
    [[nodiscard]] QString translate(const char* context, const char* sourceText, const char*,
                                    int) const override {
        if (!sourceText) return {};
        if (std::strcmp(sourceText, "Cancel") == 0 || std::strcmp(sourceText, "&Cancel") == 0)
            return S::current().cancel();
        if (context && std::strcmp(context, "QAbstractFileIconProvider") == 0 &&
            std::strcmp(sourceText, "Folder") == 0)
            return S::current().FILES_folder();
        return {};
    }
};

bool loadToolkitTranslation(const QString& localeName) {
    static std::unique_ptr<QTranslator> installed;
    static std::unique_ptr<QTranslator> words;
    static QString installedLanguage;
    const QString language = localeName.section(u'_', 0, 0);
    if (installed && installedLanguage == language) return true;
    if (installed) {
        QCoreApplication::removeTranslator(words.get());
        QCoreApplication::removeTranslator(installed.get());
        words.reset();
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
    // Installed after the toolkit's catalog, so asked before it.
    words = std::make_unique<ToolkitWords>();
    QCoreApplication::installTranslator(words.get());
    return true;
}

} // namespace velmora::l10n
