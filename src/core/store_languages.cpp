#include "core/store_languages.h"

#include "core/session_facts.h"

namespace velmora {
namespace {

bool isBlank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

const QString kArabic = QStringLiteral("ar");
const QString kEnglish = QStringLiteral("en");

} // namespace

std::optional<QString> StoreLanguages::normalize(const std::optional<QString>& value) {
    if (!value) return std::nullopt;
    const QString code = value->trimmed().toLower();
    if (code == kArabic || code == kEnglish) return code;
    return std::nullopt;
}

QString StoreLanguages::primary() {
    return normalize(SessionFacts::storePrimaryLanguage()).value_or(kArabic);
}

std::optional<QString> StoreLanguages::secondary() {
    const std::optional<QString> first = normalize(SessionFacts::storePrimaryLanguage());
    if (!first) return kEnglish;
    std::optional<QString> second = normalize(SessionFacts::storeSecondaryLanguage());
    if (second == first) return std::nullopt;
    return second;
}

bool StoreLanguages::hasArabic() {
    return primary() == kArabic || secondary() == kArabic;
}
bool StoreLanguages::hasEnglish() {
    return primary() == kEnglish || secondary() == kEnglish;
}
bool StoreLanguages::isSingle() {
    return !secondary().has_value();
}

QString StoreLanguages::pick(const std::optional<QString>& english, const std::optional<QString>& arabic,
                             const QString& language) {
    const bool arabicFirst = language == kArabic;
    const std::optional<QString>& preferred = arabicFirst ? arabic : english;
    const std::optional<QString>& fallback = arabicFirst ? english : arabic;
    if (!isBlank(preferred)) return *preferred;
    return fallback.value_or(QString());
}

QString StoreLanguages::joined(const std::optional<QString>& english, const std::optional<QString>& arabic,
                               const QString& separator) {
    const QString en = english.value_or(QString()).trimmed();
    const QString ar = arabic.value_or(QString()).trimmed();
    QStringList parts;
    if (hasEnglish() && !en.isEmpty()) parts.append(en);
    if (hasArabic() && !ar.isEmpty() && ar != en) parts.append(ar);
    if (!parts.isEmpty()) return parts.join(separator);
    // Neither of the store's languages has a text: show whatever the pair holds.
    return en.isEmpty() ? ar : en;
}

std::optional<QString> StoreLanguages::missingLanguage(const std::optional<QString>& english,
                                                       const std::optional<QString>& arabic) {
    if (hasArabic() && isBlank(arabic)) return kArabic;
    if (hasEnglish() && isBlank(english)) return kEnglish;
    return std::nullopt;
}

QList<PairInput> localizedFieldOrder() {
    QList<PairInput> order;
    if (SessionFacts::currentLocale() == kArabic) {
        if (StoreLanguages::hasArabic()) order.append(PairInput::Arabic);
        if (StoreLanguages::hasEnglish()) order.append(PairInput::English);
    } else {
        if (StoreLanguages::hasEnglish()) order.append(PairInput::English);
        if (StoreLanguages::hasArabic()) order.append(PairInput::Arabic);
    }
    return order;
}

} // namespace velmora
