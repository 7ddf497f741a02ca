#pragma once

// Selection of the message catalogs. The English and the Arabic catalog are part of the program (Qt
// resources ":/l10n/en.json" and ":/l10n/ar.json"); each is read once, at the first time its locale
// name is asked for, and then stays for the rest of the run. Loading a language only registers its
// catalog with the lookup.

#include "l10n/message_catalog.h"

#include <QString>
#include <QStringList>

namespace velmora::l10n {

// The locales that can be loaded, in this order: "ar", "en".
[[nodiscard]] QStringList loadableLocales();

// Resolves `localeName` against the loadable locales and adds the resolved one to the lookup
// (installing the composite lookup first). False, and nothing changes, when nothing resolves.
bool initializeMessages(const QString& localeName);

// "ar": the Arabic catalog, "en": the English one, any other name (case counts): none.
[[nodiscard]] const MessageCatalog* findExact(const QString& localeName);
// Whether findExact finds a catalog; a catalog that cannot be read counts as none.
[[nodiscard]] bool messagesExistFor(const QString& localeName);
// The catalog for `localeName` through the locale resolution against messagesExistFor; none when
// nothing resolves. The finder that initializeMessages hands to the lookup.
[[nodiscard]] const MessageCatalog* findGeneratedMessagesFor(const QString& localeName);

} // namespace velmora::l10n
