#pragma once

// Process-wide facts that the records and helpers read but that the localisation and session layers own.
// Until those layers set them, each holds the value the program starts with: the interface locale reads
// "en_US" before the first catalog load, no "language" preference is stored, and the store currency is
// "OMR" with 3 decimals until the post-login load (or the setup wizard) sets the store's own.
// Read and set on the UI thread only.

#include <QString>

#include <optional>

namespace velmora {

class SessionFacts {
public:
    // The locale name of the message catalogs: "en" or "ar" once a catalog is loaded.
    [[nodiscard]] static QString currentLocale();
    static void setCurrentLocale(const QString& locale);

    // The stored "language" preference ("en" or "ar"); nothing when it was never stored.
    [[nodiscard]] static std::optional<QString> currentLanguageCode();
    static void setCurrentLanguageCode(const std::optional<QString>& code);

    [[nodiscard]] static QString storeCurrencyCode();
    static void setStoreCurrencyCode(const QString& code);

    [[nodiscard]] static int storeCurrencyDecimals();
    static void setStoreCurrencyDecimals(int decimals);

    // The signed-in store's stored "primaryLanguage" and "secondaryLanguage" (CompanyEntity), as
    // received; nothing before sign-in and after sign-out. StoreLanguages applies the counting rule.
    [[nodiscard]] static std::optional<QString> storePrimaryLanguage();
    [[nodiscard]] static std::optional<QString> storeSecondaryLanguage();
    static void setStoreLanguages(const std::optional<QString>& primary,
                                  const std::optional<QString>& secondary);

    // The signed-in store's "countryCode" (CompanyEntity); nothing before a store is loaded.
    [[nodiscard]] static std::optional<QString> storeCountryCode();
    static void setStoreCountryCode(const std::optional<QString>& code);

    // Back to the start-up values (sign-out, tests).
    static void reset();
};

} // namespace velmora
