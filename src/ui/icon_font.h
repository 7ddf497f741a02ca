#pragma once

// Drawing icons of the bundled icon fonts (the free 6.x series: solid, regular and brands). Screens name
// glyphs by their code points (IconGlyph); each is drawn with the font it names.

#include "ui/app_theme.h"
#include "ui/icon_glyph.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QWidget>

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
inline constexpr IconGlyph circleInfo = solidIcon(0xF05A);
inline constexpr IconGlyph circleWarning = solidIcon(0xF06A);
inline constexpr IconGlyph arrowLeft = solidIcon(0xF060);
inline constexpr IconGlyph chevronRight = solidIcon(0xF054);
inline constexpr IconGlyph chevronLeft = solidIcon(0xF053);
inline constexpr IconGlyph chevronDown = solidIcon(0xF078);
inline constexpr IconGlyph chevronUp = solidIcon(0xF077);
inline constexpr IconGlyph letters = solidIcon(0xF031);
inline constexpr IconGlyph youtube = brandsIcon(0xF167);
inline constexpr IconGlyph circle = solidIcon(0xF111);
inline constexpr IconGlyph plus = solidIcon(0xF067);
inline constexpr IconGlyph minus = solidIcon(0xF068);
inline constexpr IconGlyph gear = solidIcon(0xF013);
} // namespace icons

[[nodiscard]] QString iconText(IconGlyph glyph);
[[nodiscard]] QFont iconFont(IconFont font, qreal size);

// The glyph as a picture of size x size (button icons).
[[nodiscard]] QPixmap iconPixmap(IconGlyph glyph, qreal size, const QColor& color);

// The red crossed-out picture that stands for a missing one (a card draws it from a cell's decoration).
[[nodiscard]] QImage missingPictureImage();

// Draws the glyph centred in the rectangle at the given size.
void paintIcon(QPainter& painter, const QRectF& rect, IconGlyph glyph, qreal size, const QColor& color);

// A glyph of the icon font as a widget of its own (size x size).
class IconView : public QWidget {
    Q_OBJECT
public:
    // A colour that names a palette slot follows the merchant colour.
    IconView(IconGlyph glyph, qreal size, ThemeColor color, QWidget* parent = nullptr);
    void setGlyph(IconGlyph glyph);
    void setColor(ThemeColor color);
    [[nodiscard]] QColor color() const { return m_color.resolve(); }
    [[nodiscard]] IconGlyph glyph() const { return m_glyph; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IconGlyph m_glyph;
    qreal m_size;
    ThemeColor m_color;
};

} // namespace velmora
