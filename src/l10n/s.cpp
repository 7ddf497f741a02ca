#include "l10n/s.h"

#include "core/session_facts.h"

#include "l10n/message_lookup.h"
#include "l10n/messages_all.h"

#include <QLocale>
#include <QStringList>

namespace velmora {
namespace {

struct Entry {
    const char* key;
    const char* english; // UTF-8, with {1}..{5} where the values go
};

enum EntryIndex : int {
#define VELMORA_TEXT(name, key, english) e_##name,
#define VELMORA_TEXT_WITH(name, key, english, params, args) e_##name,
#include "l10n/message_keys.def"
#undef VELMORA_TEXT
#undef VELMORA_TEXT_WITH
};

constexpr Entry kEntries[] = {
#define VELMORA_TEXT(name, key, english) {key, english},
#define VELMORA_TEXT_WITH(name, key, english, params, args) {key, english},
#include "l10n/message_keys.def"
#undef VELMORA_TEXT
#undef VELMORA_TEXT_WITH
};

QString text(EntryIndex index, const QStringList& values = {}) {
    const Entry& entry = kEntries[index];
    return l10n::MessageLookup::instance().lookup(QString::fromUtf8(entry.english),
                                                  QString::fromLatin1(entry.key), values);
}

QString valueText(qint64 value) {
    return QString::number(value);
}
const QString& valueText(const QString& value) {
    return value;
}
const QString& valueText(const MessageValue& value) {
    return value.text();
}

template <class... Values> QStringList valueTexts(const Values&... values) {
    return {valueText(values)...};
}

} // namespace

MessageValue::MessageValue(double value)
    : m_text(QString::number(value, 'f', QLocale::FloatingPointShortest)) {}

S S::load(const l10n::Locale& locale) {
    const QString canonical = l10n::canonicalizedLocale(locale.name());
    // A locale without a catalog still becomes the current one; its texts are the English defaults.
    l10n::initializeMessages(canonical);
    l10n::MessageLookup::instance().setDefaultLocale(canonical);
    // The records and helpers below this layer read the interface language from the session facts.
    SessionFacts::setCurrentLocale(canonical);
    return S();
}

S S::current() {
    return S();
}

#define VELMORA_UNPAREN(...) __VA_ARGS__
#define VELMORA_TEXT(name, key, english)                                                                     \
    QString S::name() const {                                                                                \
        return text(e_##name);                                                                               \
    }
#define VELMORA_TEXT_WITH(name, key, english, params, args)                                                  \
    QString S::name params const {                                                                           \
        return text(e_##name, valueTexts(VELMORA_UNPAREN args));                                             \
    }
#include "l10n/message_keys.def"
#undef VELMORA_TEXT
#undef VELMORA_TEXT_WITH
#undef VELMORA_UNPAREN

QList<l10n::Locale> AppLocalizationDelegate::supportedLocales() {
    return {l10n::Locale(QStringLiteral("en")), l10n::Locale(QStringLiteral("ar"))};
}

bool AppLocalizationDelegate::isSupported(const l10n::Locale& locale) const {
    for (const l10n::Locale& supported : supportedLocales())
        if (supported.languageCode() == locale.languageCode()) return true;
    return false;
}

QString l10n::currentLocaleName() {
    return MessageLookup::instance().currentLocale();
}

} // namespace velmora
