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

namespace Constants {

DecimalFormatter* decimalFormatter() {
    static DecimalFormatter* formatter = new DecimalFormatter(); // lives for the whole run
    return formatter;
}

IntFormatter* intFormatter() {
    static IntFormatter* formatter = new IntFormatter();
    return formatter;
}

} // namespace Constants

} // namespace velmora

#include "moc_number_formatters.cpp"
