#pragma once

// The language test of the records whose bilingual getters follow the stored "language" preference
// rather than the interface locale (see models/commerce/bilingual.h for the locale-based ones): only a
// stored "en" counts as English; any other value, and no stored value, counts as Arabic.

#include <QString>

#include <optional>

namespace velmora {

// The English text when the stored language is exactly "en", else the Arabic one; no fallback.
[[nodiscard]] std::optional<QString> chooseEnglishOnEnglishLanguage(const std::optional<QString>& english,
                                                                    const std::optional<QString>& arabic);
// StoreLanguages::pick in "en" when the stored language is exactly "en", else in "ar".
[[nodiscard]] QString pickOnEnglishLanguage(const std::optional<QString>& english,
                                            const std::optional<QString>& arabic);

} // namespace velmora
