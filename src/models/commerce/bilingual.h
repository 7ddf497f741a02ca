#pragma once

// The language tests of the records' bilingual getters. They differ on purpose, and each getter names
// the one it uses: the interface locale reads "en_US" until the first catalog load, which is neither
// exactly "en" nor exactly "ar".

#include <QString>

#include <optional>

namespace velmora {

// The English text when the interface locale is exactly "en", else the Arabic one; no fallback.
[[nodiscard]] std::optional<QString> chooseEnglishOnEnglishLocale(const std::optional<QString>& english,
                                                                  const std::optional<QString>& arabic);
// The Arabic text when the interface locale is exactly "ar", else the English one; no fallback.
[[nodiscard]] std::optional<QString> chooseArabicOnArabicLocale(const std::optional<QString>& english,
                                                                const std::optional<QString>& arabic);
// StoreLanguages::pick in "en" when the interface locale is exactly "en", else in "ar".
[[nodiscard]] QString pickOnEnglishLocale(const std::optional<QString>& english,
                                          const std::optional<QString>& arabic);
// StoreLanguages::pick in the interface locale itself (so only exactly "ar" prefers Arabic).
[[nodiscard]] QString pickInLocale(const std::optional<QString>& english,
                                   const std::optional<QString>& arabic);

} // namespace velmora
