#pragma once

// Drawing icons of the bundled icon font. Screens name glyphs by their 6.x code points (IconGlyph);
// the bundled font is the 4.7 series, so the code points that moved or arrived later are drawn with the
// nearest 4.7 glyph, and a code point without one draws nothing.

#include "ui/icon_glyph.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace velmora {

namespace icons {
// Glyphs the shared components draw, by meaning.
inline constexpr IconGlyph circleExclamation = regularIcon(0xF06A);
inline constexpr IconGlyph faceLaughBeam = regularIcon(0xF59A);
inline constexpr IconGlyph faceMeh = regularIcon(0xF11A);
inline constexpr IconGlyph bell = solidIcon(0xF0F3);
inline constexpr IconGlyph copy = regularIcon(0xF0C5);
inline constexpr IconGlyph brush = solidIcon(0xF55D);
inline constexpr IconGlyph linkSlash = solidIcon(0xF127);
inline constexpr IconGlyph xmark = solidIcon(0xF00D);
inline constexpr IconGlyph check = solidIcon(0xF00C);
inline constexpr IconGlyph circleQuestion = solidIcon(0xF059);
inline constexpr IconGlyph circleWarning = solidIcon(0xF06A);
inline constexpr IconGlyph arrowLeft = solidIcon(0xF060);
inline constexpr IconGlyph chevronRight = solidIcon(0xF054);
inline constexpr IconGlyph letters = solidIcon(0xF031);
inline constexpr IconGlyph youtube = brandsIcon(0xF167);
inline constexpr IconGlyph circle = solidIcon(0xF111);
inline constexpr IconGlyph plus = solidIcon(0xF067);
inline constexpr IconGlyph minus = solidIcon(0xF068);
inline constexpr IconGlyph gear = solidIcon(0xF013);
} // namespace icons

// The code point of the bundled font that draws the glyph; nothing when it has none.
[[nodiscard]] std::optional<char32_t> bundledCodePoint(IconGlyph glyph);
[[nodiscard]] QString iconText(IconGlyph glyph);
[[nodiscard]] QFont iconFont(qreal size);

// Draws the glyph centred in the rectangle at the given size.
void paintIcon(QPainter& painter, const QRectF& rect, IconGlyph glyph, qreal size, const QColor& color);

// A glyph of the icon font as a widget of its own (size x size).
class IconView : public QWidget {
    Q_OBJECT
public:
    IconView(IconGlyph glyph, qreal size, QColor color, QWidget* parent = nullptr);
    void setGlyph(IconGlyph glyph);
    void setColor(const QColor& color);
    [[nodiscard]] const QColor& color() const { return m_color; }
    [[nodiscard]] IconGlyph glyph() const { return m_glyph; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IconGlyph m_glyph;
    qreal m_size;
    QColor m_color;
};

} // namespace velmora
