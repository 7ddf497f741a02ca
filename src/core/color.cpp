#include "core/color.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velmora {

Hsl toHsl(Argb color) {
    const double r = redOf(color) / 255.0, g = greenOf(color) / 255.0, b = blueOf(color) / 255.0;
    const double maxC = std::max({r, g, b}), minC = std::min({r, g, b});
    const double delta = maxC - minC;
    Hsl hsl;
    hsl.alpha = alphaOf(color) / 255.0;
    hsl.lightness = (maxC + minC) / 2;
    if (delta == 0) return hsl;
    hsl.saturation = delta / (1 - std::abs(2 * hsl.lightness - 1));
    double hue;
    if (maxC == r)
        hue = std::fmod((g - b) / delta, 6.0);
    else if (maxC == g)
        hue = (b - r) / delta + 2;
    else
        hue = (r - g) / delta + 4;
    hue *= 60;
    if (hue < 0) hue += 360;
    hsl.hue = hue;
    return hsl;
}

Argb fromHsl(const Hsl& hsl) {
    const double l = std::clamp(hsl.lightness, 0.0, 1.0);
    const double s = std::clamp(hsl.saturation, 0.0, 1.0);
    const double chroma = (1 - std::abs(2 * l - 1)) * s;
    const double h = std::fmod(hsl.hue, 360.0) / 60;
    const double secondary = chroma * (1 - std::abs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    if (h < 1)
        r = chroma, g = secondary;
    else if (h < 2)
        r = secondary, g = chroma;
    else if (h < 3)
        g = chroma, b = secondary;
    else if (h < 4)
        g = secondary, b = chroma;
    else if (h < 5)
        r = secondary, b = chroma;
    else
        r = chroma, b = secondary;
    const double m = l - chroma / 2;
    auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return argb(channel(std::clamp(hsl.alpha, 0.0, 1.0)), channel(r + m), channel(g + m), channel(b + m));
}

Argb darken(Argb color, double amount) {
    Hsl hsl = toHsl(color);
    hsl.lightness = std::clamp(hsl.lightness - amount, 0.0, 1.0);
    // Keep the alpha byte exactly as it was rather than through the 0..1 round trip.
    return (fromHsl(hsl) & 0x00FFFFFFu) | (color & 0xFF000000u);
}

QString HexColor::toHex(Argb color) {
    return QStringLiteral("#%1%2%3%4")
        .arg(redOf(color), 2, 16, QLatin1Char('0'))
        .arg(greenOf(color), 2, 16, QLatin1Char('0'))
        .arg(blueOf(color), 2, 16, QLatin1Char('0'))
        .arg(alphaOf(color), 2, 16, QLatin1Char('0'));
}

Argb HexColor::fromHex(const QString& text) {
    QString digits = text;
    if (const auto hash = digits.indexOf(QLatin1Char('#')); hash >= 0) digits.remove(hash, 1);
    if (digits.size() == 6) digits += QStringLiteral("ff");
    if (digits.size() < 8) throw std::out_of_range("colour text needs six or eight hexadecimal digits");
    // Alpha is stored last; the value is read alpha first. Anything after the eighth digit is ignored.
    const QString ordered = digits.mid(6, 2) + digits.left(6);
    bool ok = false;
    const uint value = ordered.toUInt(&ok, 16);
    if (!ok) throw std::invalid_argument("colour text is not hexadecimal");
    return Argb(value);
}

std::optional<Argb> HexColor::fromHexNullable(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("\\A#?[0-9a-fA-F]{6,8}\\z"));
    if (text.isEmpty() || !pattern.match(text).hasMatch()) return std::nullopt;
    const qsizetype digits = text.size() - (text.startsWith(QLatin1Char('#')) ? 1 : 0);
    if (digits == 7) return std::nullopt;
    try {
        return fromHex(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace velmora
