#pragma once

// The process-wide message lookup that every accessor of S asks. It starts uninitialised (every text is
// its English one); the first load of a language installs the composite lookup, which holds one
// catalog per locale name that has been added and remembers the last locale name it resolved, so that a
// screen full of texts resolves its locale once. Everything runs on the UI thread.

#include "l10n/message_catalog.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace velmora::l10n {

// Locale name rules shared by the lookup and the catalog selection.
// "ar-sa" and "ar_SA" give "ar_SA"; a bare language code stays as it is.
[[nodiscard]] QString canonicalizedLocale(const QString& name);
// The language code alone, in lower case ("ar_SA" gives "ar").
[[nodiscard]] QString shortLocale(const QString& name);
// "iw"/"he", "fil"/"tl", "id"/"in" and "no"/"nb" stand for each other; any other name is its own.
[[nodiscard]] QString deprecatedAlternate(const QString& name);
// The first of the name, its canonical form, its short form and their alternates that passes `exists`;
// otherwise what `onFailure` makes of the name.
[[nodiscard]] std::optional<QString>
verifiedLocale(const QString& name, const std::function<bool(const QString&)>& exists,
               const std::function<std::optional<QString>(const QString&)>& onFailure);

using CatalogFinder = std::function<const MessageCatalog*(const QString& localeName)>;

class MessageLookup {
public:
    [[nodiscard]] static MessageLookup& instance();

    // The scoped locale name inside withLocale, else the default; "en_US" becomes the default when
    // neither is set.
    [[nodiscard]] QString currentLocale();
    [[nodiscard]] const std::optional<QString>& defaultLocale() const { return m_defaultLocale; }
    void setDefaultLocale(QString name);

    // Runs `function` with the canonical form of `name` as the current locale (the shell reads page
    // titles of the other language this way).
    template <class F> decltype(auto) withLocale(const QString& name, F&& function) {
        ScopedLocale scope(*this, canonicalizedLocale(name));
        return std::forward<F>(function)();
    }

    [[nodiscard]] bool isInitialized() const { return m_initialized; }
    // Replaces the uninitialised lookup by the composite one; later calls keep it.
    void installComposite() { m_initialized = true; }
    // Registers the catalog that `finder` gives for the canonical form of `localeName`, under both
    // names; a name that already holds a catalog, or that the finder has nothing for, adds nothing.
    void addLocale(const QString& localeName, const CatalogFinder& finder);
    [[nodiscard]] bool holdsCatalog(const QString& localeName) const {
        return m_catalogs.contains(localeName);
    }

    // The text of `key` in the current locale with `values` in place; none while uninitialised and
    // whenever no catalog of that locale holds the key (the accessors then read the English catalog).
    [[nodiscard]] std::optional<QString> lookup(const QString& key, const QStringList& values);

    // Back to the state at program start: uninitialised, no default locale, no catalogs. Tests only.
    void resetForTests();

private:
    class ScopedLocale {
    public:
        ScopedLocale(MessageLookup& lookup, QString name)
            : m_lookup(lookup) {
            m_lookup.m_scopedLocales.push_back(std::move(name));
        }
        ~ScopedLocale() { m_lookup.m_scopedLocales.pop_back(); }
        ScopedLocale(const ScopedLocale&) = delete;
        ScopedLocale& operator=(const ScopedLocale&) = delete;

    private:
        MessageLookup& m_lookup;
    };

    [[nodiscard]] const MessageCatalog* catalogFor(const QString& localeName);

    bool m_initialized = false;
    std::optional<QString> m_defaultLocale;
    std::vector<QString> m_scopedLocales;
    QHash<QString, const MessageCatalog*> m_catalogs;
    // The last locale name asked and the catalog it resolved to (null: none).
    std::optional<std::pair<QString, const MessageCatalog*>> m_memory;
};

} // namespace velmora::l10n
