#include "ui/number_formatters.h"

#include <QRegularExpression>

#include <algorithm>

namespace velmora {

QString DecimalFormatter::apply(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+\\.?[0-9]{0,3}"));
    const QRegularExpressionMatch m = pattern.match(text);
    return m.hasMatch() ? m.captured(0) : QString();
}

QValidator::State DecimalFormatter::validate(QString& input, int& pos) const {
    const QString kept = apply(input);
    if (kept != input) {
        input = kept;
        pos = std::min(pos, int(kept.size()));
    }
    return Acceptable;
}

QValidator::State IntFormatter::validate(QString& input, int&) const {
    for (QChar ch : input)
        if (ch < u'0' || ch > u'9') return Invalid;
    return Acceptable;
}

QString typedDecimalCharacters() {
    return QStringLiteral("[0-9.,\u0660-\u0669\u06F0-\u06F9\u066B]");
}

std::optional<Decimal> readTypedDecimal(const QString& text) {
    QString folded;
    for (const QChar c : text.trimmed()) {
        const char16_t u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669)
            folded += QChar(u'0' + (u - 0x0660));
        else if (u >= 0x06F0 && u <= 0x06F9)
            folded += QChar(u'0' + (u - 0x06F0));
        else if (u == u',' || u == 0x066B)
            folded += u'.';
        else if ((u >= u'0' && u <= u'9') || u == u'.')
            folded += c;
        else
            return std::nullopt;
    }
    if (folded.isEmpty()) return std::nullopt;
    return Decimal::parse(folded);
}

namespace Constants {

DecimalFormatter* decimalFormatter() {
    static DecimalFormatter* formatter = new DecimalFormatter(); // lives for the whole run
    return formatter;
}

IntFormatter* intFormatter() {
    static IntFormatter* formatter = new IntFormatter();
    return formatter;
}

QValidator* typedDecimalFormatter() {
    static QValidator* formatter =
        new QRegularExpressionValidator(QRegularExpression(typedDecimalCharacters() + u'*'));
    return formatter;
}

namespace {

class TypedThreeDecimalsFormatter : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        qsizetype kept = 0;
        bool point = false;
        int decimals = 0;
        for (const QChar c : input) {
            const char16_t u = c.unicode();
            const bool digit =
                (u >= u'0' && u <= u'9') || (u >= 0x0660 && u <= 0x0669) || (u >= 0x06F0 && u <= 0x06F9);
            const bool separator = u == u'.' || u == u',' || u == 0x066B;
            if (digit && (!point || decimals < 3)) {
                decimals += point ? 1 : 0;
            } else if (separator && !point && kept > 0) {
                point = true;
            } else {
                break;
            }
            ++kept;
        }
        if (kept != input.size()) {
            input.truncate(kept);
            pos = std::min(pos, int(kept));
        }
        return Acceptable;
    }
};

} // namespace

QValidator* typedThreeDecimalsFormatter() {
    static QValidator* formatter = new TypedThreeDecimalsFormatter;
    return formatter;
}

} // namespace Constants

} // namespace velmora

#include "moc_number_formatters.cpp"
