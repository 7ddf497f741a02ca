#pragma once

// The store's language pair and the shared rules for English/Arabic text pairs. A store is shown in
// Arabic ("ar"), English ("en") or both; every bilingual record carries one text per language. The
// store's languages are read from the signed-in store at every call, so a change of the store's
// settings shows at the next build of each screen. The values come from SessionFacts, which the
// session fills from the signed-in store's profile.

#include <QList>
#include <QString>

#include <optional>

namespace velmora {

class StoreLanguages {
public:
    StoreLanguages() = delete;

    // The store's main language: "ar" or "en"; "ar" while the store has no usable primary language.
    [[nodiscard]] static QString primary();
    // The second language, or none. A store without a usable primary language counts as Arabic first
    // and English second.
    [[nodiscard]] static std::optional<QString> secondary();
    [[nodiscard]] static bool hasArabic();
    [[nodiscard]] static bool hasEnglish();
    [[nodiscard]] static bool isSingle();

    // The text of a pair to show in `language` (exactly "ar" prefers the Arabic text, anything else the
    // English one); the other text when the preferred one is blank; never trimmed.
    [[nodiscard]] static QString pick(const std::optional<QString>& english,
                                      const std::optional<QString>& arabic, const QString& language);
    // Both texts of a pair, in the store's languages, as one display text; the same text never twice.
    [[nodiscard]] static QString joined(const std::optional<QString>& english,
                                        const std::optional<QString>& arabic,
                                        const QString& separator = QStringLiteral("\n"));
    // "ar" or "en": the first of the store's languages whose text is blank (Arabic is asked first).
    [[nodiscard]] static std::optional<QString> missingLanguage(const std::optional<QString>& english,
                                                                const std::optional<QString>& arabic);

    // A stored language value counts only as exactly "ar" or "en" after trimming and lower-casing.
    [[nodiscard]] static std::optional<QString> normalize(const std::optional<QString>& value);
};

// Which inputs of an English/Arabic pair an editor shows, in display order: the interface language's
// input first, and only the store's languages.
enum class PairInput { Arabic, English };
[[nodiscard]] QList<PairInput> localizedFieldOrder();

template <class T> [[nodiscard]] QList<T> localizedFieldOrder(T arabicInput, T englishInput) {
    QList<T> result;
    for (PairInput input : localizedFieldOrder())
        result.append(input == PairInput::Arabic ? arabicInput : englishInput);
    return result;
}

} // namespace velmora
