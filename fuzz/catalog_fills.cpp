// Message texts with values put in place: in one pass, only "{" ASCII digit "}" marks a value, a
// marker without a value and everything else stays as it is, and a value is never filled again. A
// counted text chooses one of its forms by whatever its count value holds, in either language.

#include "fuzz_target.h"

#include "l10n/message_catalog.h"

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
    }
    return 0;
}
