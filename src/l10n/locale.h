#pragma once

// A locale as the interface loads it: a language code with an optional script and country code.
// "ar", "ar_SA", "ar-SA" and "zh_Hant_TW" are read the same way the toolkit writes them; old language
// and region codes are replaced by their current ones as the IANA subtag registry lists them ("iw" reads
// "he", "BU" reads "MM"), so that every comparison sees the current code.

#include <QString>
#include <QStringView>

#include <optional>

namespace velmora::l10n {

class Locale {
public:
    Locale() = default;
    Locale(QString languageCode, std::optional<QString> scriptCode, std::optional<QString> countryCode);
    // Reads a tag of codes separated by "_" or "-": language, then a four-letter script, then a country.
    Locale(const QString& tag); // NOLINT(google-explicit-constructor): S::load("ar") reads naturally
    Locale(const char* tag);    // NOLINT(google-explicit-constructor)

    [[nodiscard]] const QString& languageCode() const { return m_language; }
    [[nodiscard]] const std::optional<QString>& scriptCode() const { return m_script; }
    [[nodiscard]] const std::optional<QString>& countryCode() const { return m_country; }

    // The name that a load gives the lookup: the language code alone when the country code is present
    // but empty, otherwise language, script and country joined by "_".
    [[nodiscard]] QString name() const;

    friend bool operator==(const Locale&, const Locale&) = default;

private:
    QString m_language;
    std::optional<QString> m_script;
    std::optional<QString> m_country;
};

} // namespace velmora::l10n
