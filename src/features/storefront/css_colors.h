#pragma once

// The colours written in a custom CSS text: found line by line, read from their hexadecimal, rgb() and
// hsl() forms, and written back as hexadecimal. Offsets are QString indexes (UTF-16 code units) into the
// whole text, a line feed counting one.

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace velmora::storefront {

struct ColorToken {
    QColor color;
    qsizetype start = 0;
    qsizetype end = 0; // one past the last character
    friend bool operator==(const ColorToken&, const ColorToken&) = default;
};

// One entry per line of the text (an empty text is one line), each the line's colours in text order.
[[nodiscard]] QList<QList<ColorToken>> colorTokenLines(const QString& text);

// One matched colour text; none when it does not read as a colour.
[[nodiscard]] std::optional<QColor> parseCssColor(const QString& text);
// The digits after "#": 3, 4, 6 or 8 of them.
[[nodiscard]] std::optional<QColor> parseHex(const QString& digits);
[[nodiscard]] std::optional<QColor> parseRgb(const QString& text);
[[nodiscard]] std::optional<QColor> parseHsl(const QString& text);

// "#rrggbb", with "aa" appended for a colour that is not opaque.
[[nodiscard]] QString colorToCss(const QColor& color);

// The colour rail beside the lines: one swatch per colour, at most four a line.
namespace color_rail {
constexpr int kMaxSwatches = 4;
// As wide as the most swatches any line shows (at least one).
[[nodiscard]] int width(const QList<QList<ColorToken>>& lines);
} // namespace color_rail

} // namespace velmora::storefront
