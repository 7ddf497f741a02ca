#include "l10n/messages_all.h"

#include "l10n/message_lookup.h"

#include <optional>

namespace velmora::l10n {
namespace {

const MessageCatalog* catalogResource(const QString& localeName) {
    // Built at first use, so a run that stays in one language never reads the other catalog.
    if (localeName == QLatin1String("en")) {
        static const std::optional<MessageCatalog> english =
            MessageCatalog::fromFile(QStringLiteral("en"), QStringLiteral(":/l10n/en.json"));
        return english ? &*english : nullptr;
    }
    if (localeName == QLatin1String("ar")) {
        static const std::optional<MessageCatalog> arabic =
            MessageCatalog::fromFile(QStringLiteral("ar"), QStringLiteral(":/l10n/ar.json"));
        return arabic ? &*arabic : nullptr;
    }
    return nullptr;
}

} // namespace

QStringList loadableLocales() {
    return {QStringLiteral("ar"), QStringLiteral("en")};
}

bool initializeMessages(const QString& localeName) {
    const QStringList loadable = loadableLocales();
    const std::optional<QString> resolved = verifiedLocale(
        localeName, [&loadable](const QString& name) { return loadable.contains(name); },
        [](const QString&) { return std::optional<QString>(); });
    if (!resolved) return false;
    // The catalogs are compiled in: the locale's loader has nothing to fetch.
    MessageLookup& lookup = MessageLookup::instance();
    if (!lookup.isInitialized()) lookup.installComposite();
    lookup.addLocale(*resolved, findGeneratedMessagesFor);
    return true;
}

const MessageCatalog* findExact(const QString& localeName) {
    return catalogResource(localeName);
}

bool messagesExistFor(const QString& localeName) {
    return findExact(localeName) != nullptr;
}

const MessageCatalog* findGeneratedMessagesFor(const QString& localeName) {
    const std::optional<QString> resolved =
        verifiedLocale(localeName, messagesExistFor, [](const QString&) { return std::optional<QString>(); });
    return resolved ? findExact(*resolved) : nullptr;
}

} // namespace velmora::l10n
