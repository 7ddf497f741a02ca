#pragma once

// Colours as the dashboard stores and exchanges them: 32-bit 0xAARRGGBB values (the layout of QRgb, so
// a QColor is one call away in the widget layers), and the colour texts of storefront and dashboard
// settings, which the server keeps as "#" + red, green, blue, alpha (alpha last).

#include <QString>

#include <optional>

namespace velmora {

using Argb = quint32;

[[nodiscard]] constexpr int alphaOf(Argb c) {
    return int((c >> 24) & 0xFF);
}
[[nodiscard]] constexpr int redOf(Argb c) {
    return int((c >> 16) & 0xFF);
}
[[nodiscard]] constexpr int greenOf(Argb c) {
    return int((c >> 8) & 0xFF);
}
[[nodiscard]] constexpr int blueOf(Argb c) {
    return int(c & 0xFF);
}
[[nodiscard]] constexpr Argb argb(int a, int r, int g, int b) {
    return (Argb(a & 0xFF) << 24) | (Argb(r & 0xFF) << 16) | (Argb(g & 0xFF) << 8) | Argb(b & 0xFF);
}

// Hue in degrees [0, 360), saturation, lightness and alpha in [0, 1].
struct Hsl {
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
    double alpha = 1;
};
[[nodiscard]] Hsl toHsl(Argb color);
[[nodiscard]] Argb fromHsl(const Hsl& hsl);

// The colour with its HSL lightness lowered by `amount` (clamped to 0..1); hue, saturation, alpha kept.
[[nodiscard]] Argb darken(Argb color, double amount);

class HexColor {
public:
    HexColor() = delete;

    // "#rrggbbaa", lower-case.
    [[nodiscard]] static QString toHex(Argb color);
    // For text known to hold a colour: "#" optional, six digits mean opaque. Throws
    // std::out_of_range for fewer than six or exactly seven digits and std::invalid_argument for
    // digits that are not hexadecimal.
    [[nodiscard]] static Argb fromHex(const QString& text);
    // For text of uncertain quality: nothing unless it is "#"? and six or eight hexadecimal digits.
    [[nodiscard]] static std::optional<Argb> fromHexNullable(const QString& text);
};

} // namespace velmora
