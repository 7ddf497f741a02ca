#include "features/storefront/css_colors.h"

#include "features/storefront/storefront_look.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace velmora::storefront {

namespace css_colors {

const QRegularExpression& colorRegex() {
    static const QRegularExpression pattern(
        QStringLiteral(R"(#[0-9a-fA-F]{3,8}|rgba?\([^)]*\)|hsla?\([^)]*\))"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Rounded to the nearest whole number, halves away from zero, and kept within 0..255.
int channel(double value) {
    return int(std::clamp(std::round(value), 0.0, 255.0));
}

std::optional<double> number(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The pieces between the first "(" and the last ")", split at commas, blanks and slashes; at most four
// are read, and fewer than three give none.
std::optional<QStringList> pieces(const QString& text) {
    const qsizetype open = text.indexOf(u'(');
    const qsizetype close = text.lastIndexOf(u')');
    if (open < 0 || close <= open) return std::nullopt;
    static const QRegularExpression separators(QStringLiteral(R"([,\s/]+)"));
    QStringList parts = text.mid(open + 1, close - open - 1).split(separators, Qt::SkipEmptyParts);
    if (parts.size() < 3) return std::nullopt;
    return parts.mid(0, 4);
}

int hexDigit(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

} // namespace css_colors

using namespace css_colors;

std::optional<QColor> parseHex(const QString& digits) {
    QList<int> values;
    for (const QChar c : digits) {
        const int v = hexDigit(c);
        if (v < 0) return std::nullopt;
        values << v;
    }
    const auto twice = [&](int i) { return values[i] * 17; };
    const auto pair = [&](int i) { return values[i] * 16 + values[i + 1]; };
    switch (values.size()) {
    case 3:
        return QColor(twice(0), twice(1), twice(2));
    case 4:
        return QColor(twice(0), twice(1), twice(2), twice(3));
    case 6:
        return QColor(pair(0), pair(2), pair(4));
    case 8:
        return QColor(pair(0), pair(2), pair(4), pair(6));
    default:
        return std::nullopt;
    }
}

std::optional<QColor> parseRgb(const QString& text) {
    const auto parts = pieces(text);
    if (!parts) return std::nullopt;
    int rgb[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const QString& piece = (*parts)[i];
        const bool percent = piece.endsWith(u'%');
        const auto value = number(percent ? piece.chopped(1) : piece);
        if (!value) return std::nullopt;
        rgb[i] = channel(percent ? *value / 100 * 255 : *value);
    }
    int alpha = 255;
    if (parts->size() > 3) {
        const QString& piece = (*parts)[3];
        const bool percent = piece.endsWith(u'%');
        const auto value = number(percent ? piece.chopped(1) : piece);
        if (!value) return std::nullopt;
        alpha = channel(percent ? *value / 100 * 255 : *value * 255);
    }
    return QColor(rgb[0], rgb[1], rgb[2], alpha);
}

std::optional<QColor> parseHsl(const QString& text) {
    const auto parts = pieces(text);
    if (!parts) return std::nullopt;
    QString huePiece = (*parts)[0];
    if (huePiece.endsWith(QStringLiteral("deg"))) huePiece.chop(3);
    const auto hueValue = number(huePiece);
    if (!hueValue) return std::nullopt;
    double hue = std::fmod(*hueValue, 360.0);
    if (hue < 0) hue += 360;
    if (hue >= 360) hue = 0; // a tiny negative remainder rounds up to 360
    double fractions[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const auto value = number(QString((*parts)[i + 1]).remove(u'%'));
        if (!value) return std::nullopt;
        fractions[i] = std::clamp(*value / 100, 0.0, 1.0);
    }
    double alpha = 1;
    if (parts->size() > 3) {
        const QString& piece = (*parts)[3];
        const bool percent = piece.endsWith(u'%');
        const auto value = number(percent ? piece.chopped(1) : piece);
        if (!value) return std::nullopt;
        alpha = std::clamp(percent ? *value / 100 : *value, 0.0, 1.0);
    }
    const double saturation = fractions[0];
    const double lightness = fractions[1];
    const double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
    const double secondary = chroma * (1 - std::abs(std::fmod(hue / 60, 2.0) - 1));
    const double match = lightness - chroma / 2;
    double r = 0, g = 0, b = 0;
    if (hue < 60) {
        r = chroma, g = secondary;
    } else if (hue < 120) {
        r = secondary, g = chroma;
    } else if (hue < 180) {
        g = chroma, b = secondary;
    } else if (hue < 240) {
        g = secondary, b = chroma;
    } else if (hue < 300) {
        r = secondary, b = chroma;
    } else {
        r = chroma, b = secondary;
    }
    return QColor(channel((r + match) * 255), channel((g + match) * 255), channel((b + match) * 255),
                  channel(alpha * 255));
}

std::optional<QColor> parseCssColor(const QString& text) {
    const QString lower = text.trimmed().toLower();
    if (lower.startsWith(u'#')) return parseHex(lower.mid(1));
    if (lower.startsWith(QStringLiteral("rgb"))) return parseRgb(lower);
    if (lower.startsWith(QStringLiteral("hsl"))) return parseHsl(lower);
    return std::nullopt;
}

QList<QList<ColorToken>> colorTokenLines(const QString& text) {
    QList<QList<ColorToken>> lines;
    qsizetype offset = 0;
    for (const QString& line : text.split(u'\n')) {
        QList<ColorToken> tokens;
        auto matches = colorRegex().globalMatch(line);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            if (const auto color = parseCssColor(match.captured()))
                tokens.append({*color, offset + match.capturedStart(), offset + match.capturedEnd()});
        }
        lines.append(tokens);
        offset += line.size() + 1;
    }
    return lines;
}

QString colorToCss(const QColor& color) {
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')); };
    QString css = u'#' + two(color.red()) + two(color.green()) + two(color.blue());
    if (color.alpha() != 255) css += two(color.alpha());
    return css;
}

int color_rail::width(const QList<QList<ColorToken>>& lines) {
    qsizetype most = 1;
    for (const auto& line : lines)
        most = std::max(most, line.size());
    const int n = int(std::min<qsizetype>(most, kMaxSwatches));
    return n * look::cssSwatchSide + 2 * look::cssRailPadding + (n - 1) * look::cssSwatchGap;
}

} // namespace velmora::storefront
