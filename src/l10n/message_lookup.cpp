#include "l10n/message_lookup.h"

namespace velmora::l10n {
namespace {

qsizetype separatorIndex(const QString& name) {
    for (qsizetype i : {2, 3})
        if (name.size() > i + 1 && (name.at(i) == QLatin1Char('-') || name.at(i) == QLatin1Char('_')))
            return i;
    return -1;
}

} // namespace

QString canonicalizedLocale(const QString& name) {
    const qsizetype separator = separatorIndex(name);
    if (separator < 0) return name;
    // Only a country code is put in capitals; a script and country ("zh_Hant_TW") stay as written.
    const QString rest = name.mid(separator + 1);
    return name.left(separator) + QLatin1Char('_') + (rest.size() <= 3 ? rest.toUpper() : rest);
}

QString shortLocale(const QString& name) {
    const qsizetype separator = separatorIndex(name);
    return (separator < 0 ? name : name.left(separator)).toLower();
}

QString deprecatedAlternate(const QString& name) {
    static const QHash<QString, QString> alternates{
        {QStringLiteral("iw"), QStringLiteral("he")},  {QStringLiteral("he"), QStringLiteral("iw")},
        {QStringLiteral("fil"), QStringLiteral("tl")}, {QStringLiteral("tl"), QStringLiteral("fil")},
        {QStringLiteral("id"), QStringLiteral("in")},  {QStringLiteral("in"), QStringLiteral("id")},
        {QStringLiteral("no"), QStringLiteral("nb")},  {QStringLiteral("nb"), QStringLiteral("no")}};
    return alternates.value(name, name);
}

std::optional<QString>
verifiedLocale(const QString& name, const std::function<bool(const QString&)>& exists,
               const std::function<std::optional<QString>(const QString&)>& onFailure) {
    const QString canonical = canonicalizedLocale(name);
    const QString shortName = shortLocale(name);
    for (const QString& candidate : {name, canonical, shortName, deprecatedAlternate(name),
                                     deprecatedAlternate(canonical), deprecatedAlternate(shortName)})
        if (exists(candidate)) return candidate;
    return onFailure(name);
}

MessageLookup& MessageLookup::instance() {
    static MessageLookup lookup;
    return lookup;
}

QString MessageLookup::currentLocale() {
    if (!m_scopedLocales.empty()) return m_scopedLocales.back();
    if (!m_defaultLocale) m_defaultLocale = QStringLiteral("en_US");
    return *m_defaultLocale;
}

void MessageLookup::setDefaultLocale(QString name) {
    m_defaultLocale = std::move(name);
}

void MessageLookup::addLocale(const QString& localeName, const CatalogFinder& finder) {
    if (m_catalogs.contains(localeName)) return;
    const QString canonical = canonicalizedLocale(localeName);
    const MessageCatalog* catalog = finder(canonical);
    if (!catalog) return;
    m_catalogs.insert(localeName, catalog);
    m_catalogs.insert(canonical, catalog);
    if (m_memory && m_memory->first == localeName) m_memory.reset();
}

const MessageCatalog* MessageLookup::catalogFor(const QString& localeName) {
    if (m_memory && m_memory->first == localeName) return m_memory->second;
    const std::optional<QString> resolved = verifiedLocale(
        localeName, [this](const QString& name) { return m_catalogs.contains(name); },
        [](const QString& name) { return std::optional<QString>(name); });
    const MessageCatalog* catalog = m_catalogs.value(resolved.value_or(localeName), nullptr);
    m_memory = std::make_pair(localeName, catalog);
    return catalog;
}

std::optional<QString> MessageLookup::lookup(const QString& key, const QStringList& values) {
    if (!m_initialized) return std::nullopt;
    const MessageCatalog* catalog = catalogFor(currentLocale());
    if (!catalog) return std::nullopt;
    return catalog->message(key, values);
}

void MessageLookup::resetForTests() {
    m_initialized = false;
    m_defaultLocale.reset();
    m_scopedLocales.clear();
    m_catalogs.clear();
    m_memory.reset();
}

} // namespace velmora::l10n
