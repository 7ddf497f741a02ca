#include "l10n/s.h"

#include "core/session_facts.h"

#include "l10n/language_change.h"
#include "l10n/message_lookup.h"
#include "l10n/messages_all.h"
#include "l10n/toolkit_translation.h"

#include <QLocale>

namespace velmora {

namespace l10n {

MessageValue::MessageValue(double value)
    : m_text(QString::number(value, 'f', QLocale::FloatingPointShortest)) {}

QString textAt(int index, const QStringList& values) {
    const QString& key = textKey(index);
    if (std::optional<QString> text = MessageLookup::instance().lookup(key, values)) return *std::move(text);
    // The accessors are made from the English catalog, so it holds every key.
    if (const MessageCatalog* english = findExact(QStringLiteral("en")))
        if (std::optional<QString> text = english->message(key, values)) return *std::move(text);
    return key;
}

QString textAt(int index) {
    return textAt(index, {});
}

QString currentLocaleName() {
    return MessageLookup::instance().currentLocale();
}

} // namespace l10n

S S::load(const l10n::Locale& locale) {
    l10n::MessageLookup& lookup = l10n::MessageLookup::instance();
    const std::optional<QString> previous = lookup.defaultLocale();
    const QString canonical = l10n::canonicalizedLocale(locale.name());
    // A locale without a catalog still becomes the current one; its texts are the English ones.
    l10n::initializeMessages(canonical);
    lookup.setDefaultLocale(canonical);
    // The records and helpers below this layer read the interface language from the session facts.
    SessionFacts::setCurrentLocale(canonical);
    // The toolkit's own dialogs, buttons and menus speak the same language.
    l10n::loadToolkitTranslation(canonical);
    if (previous != canonical) emit l10n::LanguageChange::instance().changed(canonical);
    return S();
}

S S::current() {
    return S();
}

QList<l10n::Locale> AppLocalizationDelegate::supportedLocales() {
    return {l10n::Locale(QStringLiteral("en")), l10n::Locale(QStringLiteral("ar"))};
}

bool AppLocalizationDelegate::isSupported(const l10n::Locale& locale) const {
    for (const l10n::Locale& supported : supportedLocales())
        if (supported.languageCode() == locale.languageCode()) return true;
    return false;
}

} // namespace velmora
