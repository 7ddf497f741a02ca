#include "l10n/language_change.h"

namespace velmora::l10n {

LanguageChange& LanguageChange::instance() {
    static LanguageChange* const signal = new LanguageChange; // lives to the end of the process
    return *signal;
}

QMetaObject::Connection onLanguageChanged(QObject* context, std::function<void()> reread) {
    return QObject::connect(&LanguageChange::instance(), &LanguageChange::changed, context,
                            [reread = std::move(reread)](const QString&) { reread(); });
}

} // namespace velmora::l10n

#include "moc_language_change.cpp"
