// Message texts with values put in place: in one pass, only "{" ASCII digit "}" marks a value, a
// marker without a value and everything else stays as it is, and a value is never filled again. A
// counted text chooses one of its forms by whatever its count value holds, in either language.

#include "fuzz_target.h"

#include "l10n/message_catalog.h"
#include "l10n/plural_rules.h"

#include <optional>

namespace {

QString byHand(const QString& text, const QStringList& values) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'{' && i + 2 < text.size() && text[i + 2] == u'}' && text[i + 1] >= u'1' &&
            text[i + 1] <= u'9') {
            const int index = text[i + 1].unicode() - u'0';
            if (index <= values.size()) {
                out += values[index - 1];
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The category of a count written in ASCII digits (perhaps after a minus sign), read from the digits
// alone whatever their number: nothing for any other value.
std::optional<velmora::l10n::PluralCategory> categoryOfDigits(const char* locale, QString count) {
    using velmora::l10n::PluralCategory;
    if (count.startsWith(u'-')) count.remove(0, 1);
    if (count.isEmpty()) return std::nullopt;
    for (const QChar c : count)
        if (c < u'0' || c > u'9') return std::nullopt;
    while (count.size() > 1 && count.front() == u'0')
        count.remove(0, 1);
    const int lastTwo = count.right(2).toInt();
    const bool arabic = qstrcmp(locale, "ar") == 0;
    if (count.size() == 1 && count[0] <= u'2') {
        const int n = count[0].unicode() - u'0';
        if (n == 1) return PluralCategory::One;
        if (!arabic) return PluralCategory::Other;
        return n == 0 ? PluralCategory::Zero : PluralCategory::Two;
    }
    if (!arabic) return PluralCategory::Other;
    if (lastTwo >= 3 && lastTwo <= 10) return PluralCategory::Few;
    if (lastTwo >= 11) return PluralCategory::Many;
    return PluralCategory::Other;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The text, then the values, separated by a zero byte.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QByteArray> parts = bytes.split('\0');
    const QString text = QString::fromUtf8(parts[0]);
    QStringList values;
    for (qsizetype i = 1; i < parts.size() && i <= 9; ++i)
        values.append(QString::fromUtf8(parts[i]));
    FUZZ_CHECK(velmora::l10n::fillValues(text, values) == byHand(text, values));

    using velmora::l10n::PluralCategory;
    const QList<std::pair<PluralCategory, QString>> forms = {
        {PluralCategory::Zero, QStringLiteral("zero {1}")},
        {PluralCategory::One, QStringLiteral("one {1}")},
        {PluralCategory::Two, QStringLiteral("two {1}")},
        {PluralCategory::Few, QStringLiteral("few {1}")},
        {PluralCategory::Many, QStringLiteral("many {1}")}};
    const int countValue = 1 + int(size > 0 ? data[size - 1] % 9 : 0);
    QStringList candidates{byHand(text, values)};
    for (const auto& form : forms)
        candidates.append(byHand(form.second, values));
    for (const char* locale : {"ar", "en"}) {
        const velmora::l10n::MessageCatalog catalog(
            QString::fromLatin1(locale),
            {{QStringLiteral("k"), velmora::l10n::Message(text, forms, countValue)}});
        const std::optional<QString> message = catalog.message(QStringLiteral("k"), values);
        FUZZ_CHECK(message && candidates.contains(*message));
        // A whole count picks its own form (the general text for "other").
        if (countValue <= values.size()) {
            if (const auto category = categoryOfDigits(locale, values[countValue - 1])) {
                QString expected = byHand(text, values);
                for (const auto& form : forms)
                    if (form.first == *category) expected = byHand(form.second, values);
                FUZZ_CHECK(*message == expected);
            }
        }
    }
    return 0;
}
