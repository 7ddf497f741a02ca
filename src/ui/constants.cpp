#include "ui/constants.h"

#include "core/session_facts.h"

#include <QLocale>
#include <QRegularExpression>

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

QString DateTextFormat::format(const QDateTime& value) const {
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(value, m_pattern);
}

int countryTierNumber(CountryTier tier) {
    return int(tier) + 1;
}

QString toString(CountryTier tier) {
    switch (tier) {
    case CountryTier::all:
        return QStringLiteral("CountryTier.all");
    case CountryTier::supported:
        return QStringLiteral("CountryTier.supported");
    case CountryTier::targeting:
        return QStringLiteral("CountryTier.targeting");
    }
    return {};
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

QString formatterPattern(bool arabicInterface) {
    return arabicInterface ? QStringLiteral("HH:mm - yyyy/MM/dd") : QStringLiteral("yyyy/MM/dd - HH:mm");
}

const DateTextFormat& formatter() {
    static const DateTextFormat format(
        formatterPattern(SessionFacts::currentLocale() == QLatin1String("ar")));
    return format;
}

const DateTextFormat& formatterWithLine() {
    static const DateTextFormat format(QStringLiteral("yyyy/MM/dd\nHH:mm"));
    return format;
}

bool isOmaniStore() {
    return SessionFacts::storeCountryCode() == QStringLiteral("OM");
}
bool isSaudiStore() {
    return SessionFacts::storeCountryCode() == QStringLiteral("SA");
}

} // namespace Constants

QString getExtension(const std::optional<QString>& originalFileName, const QByteArray& bytes) {
    if (originalFileName && originalFileName->contains(QLatin1Char('.')))
        return originalFileName->mid(originalFileName->lastIndexOf(QLatin1Char('.')) + 1).toLower();
    if (bytes.size() < 4) return QStringLiteral("jpg");
    if (bytes.startsWith("\x89PNG")) return QStringLiteral("png");
    if (bytes.startsWith("\xFF\xD8\xFF")) return QStringLiteral("jpg");
    if (bytes.startsWith("BM")) return QStringLiteral("bmp");
    if (bytes.startsWith("II") || bytes.startsWith("MM")) return QStringLiteral("tiff");
    if (bytes.startsWith("GIF")) return QStringLiteral("gif");
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QStringLiteral("webp");
    return QStringLiteral("jpg");
}

QString getExtension(const MediaEntity& media) {
    QByteArray bytes;
    if (media.markedForAddBytes) {
        bytes.reserve(media.markedForAddBytes->size());
        for (qint64 b : *media.markedForAddBytes)
            bytes.append(char(b & 0xFF));
    }
    return getExtension(media.originalFileName, bytes);
}

} // namespace velmora
