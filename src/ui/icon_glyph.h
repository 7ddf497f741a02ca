#pragma once

// An icon of the bundled Font Awesome Free 6 fonts, addressed by code point. Icons that are described
// by their picture use the glyph of that picture; the widgets draw a glyph with the font it names.

namespace velmora {

enum class IconFont { Solid, Regular, Brands };

struct IconGlyph {
    IconFont font = IconFont::Solid;
    char32_t codePoint = 0;
    friend bool operator==(const IconGlyph&, const IconGlyph&) = default;
};

[[nodiscard]] constexpr IconGlyph solidIcon(char32_t codePoint) {
    return {IconFont::Solid, codePoint};
}
[[nodiscard]] constexpr IconGlyph regularIcon(char32_t codePoint) {
    return {IconFont::Regular, codePoint};
}
[[nodiscard]] constexpr IconGlyph brandsIcon(char32_t codePoint) {
    return {IconFont::Brands, codePoint};
}

} // namespace velmora
