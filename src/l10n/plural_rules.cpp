#include "l10n/plural_rules.h"

#include "l10n/message_lookup.h"

#include <array>
#include <utility>

namespace velmora::l10n {

PluralCategory pluralCategory(const QString& localeName, qint64 n) {
    // |n| without overflow: only the last two digits and small values matter below.
    const quint64 magnitude = n < 0 ? quint64(0) - quint64(n) : quint64(n);
    if (shortLocale(localeName) == QLatin1String("ar")) {
        if (magnitude == 0) return PluralCategory::Zero;
        if (magnitude == 1) return PluralCategory::One;
        if (magnitude == 2) return PluralCategory::Two;
        const quint64 lastTwo = magnitude % 100;
        if (lastTwo >= 3 && lastTwo <= 10) return PluralCategory::Few;
        if (lastTwo >= 11) return PluralCategory::Many;
        return PluralCategory::Other;
    }
    return magnitude == 1 ? PluralCategory::One : PluralCategory::Other;
}

std::optional<PluralCategory> pluralCategoryNamed(const QString& name) {
    static const std::array<std::pair<const char*, PluralCategory>, 6> names{
        {{"zero", PluralCategory::Zero},
         {"one", PluralCategory::One},
         {"two", PluralCategory::Two},
         {"few", PluralCategory::Few},
         {"many", PluralCategory::Many},
         {"other", PluralCategory::Other}}};
    for (const auto& [text, category] : names)
        if (name == QLatin1String(text)) return category;
    return std::nullopt;
}

} // namespace velmora::l10n
