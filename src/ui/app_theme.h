#pragma once

// The dashboard's look: the palette that follows the merchant's dashboard colour, the fixed action
// colours, icons and styles, and the window-width breakpoints every layout decision uses. Components
// read the values when they draw; the session applies a merchant colour after each sign-in and when the
// store profile changes, and the reset palette at sign-out. Nothing of it is stored between runs.

#include "core/color.h"
#include "ui/icon_glyph.h"
#include "ui/look.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <optional>

namespace velmora {

struct Shadow {
    QColor color;
    QPointF offset;
    qreal blurRadius = 0;
};

struct TextStyle {
    std::optional<qreal> size;
    std::optional<int> weight; // CSS-like 100..900
    std::optional<qreal> letterSpacing;
    std::optional<QColor> color; // nothing: the surrounding text colour
    QList<Shadow> shadows;
};

struct BoxStyle {
    QColor fill;
    qreal cornerRadius = 0;
    QColor borderColor;
    qreal borderWidth = 0;
    bool borderOutside = false;
    QList<Shadow> shadows;
};

struct ButtonStyle {
    QColor background;
    qreal cornerRadius = 0;
    qreal padding = 0;
    std::optional<QSizeF> fixedSize;
};

using ColorStops = QList<qreal>;

// The slots the palette operations write (their values: ui/look.def).
struct DashboardPalette {
#define VELMORA_LOOK_PALETTE(type, name, initial, reset, derived) type name;
#include "ui/look.def"
};

// A colour option of a widget: a fixed colour, or a slot of the palette that is read each time the
// widget draws, so that the widget follows a change of the merchant colour.
class ThemeColor {
public:
    ThemeColor(QColor fixed) // NOLINT(google-explicit-constructor): a colour is a ThemeColor
        : m_fixed(std::move(fixed)) {}
    ThemeColor(Qt::GlobalColor fixed) // NOLINT(google-explicit-constructor)
        : m_fixed(fixed) {}
    ThemeColor(QColor DashboardPalette::*slot) // NOLINT(google-explicit-constructor)
        : m_slot(slot) {}
    // The same colour at another alpha (0..255).
    [[nodiscard]] ThemeColor withAlpha(int alpha) const {
        ThemeColor copy = *this;
        copy.m_alpha = alpha;
        return copy;
    }
    // The colour darkened by `percent` as AppTheme::darken does, when it is drawn.
    [[nodiscard]] ThemeColor darkened(int percent) const {
        ThemeColor copy = *this;
        copy.m_darken = percent;
        return copy;
    }
    [[nodiscard]] QColor resolve() const;
    [[nodiscard]] bool followsPalette() const { return m_slot != nullptr; }

private:
    QColor m_fixed;
    QColor DashboardPalette::*m_slot = nullptr;
    int m_alpha = -1;
    int m_darken = 0;
};

class AppTheme : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static AppTheme& instance();
    [[nodiscard]] static const DashboardPalette& palette();

    // The palette derived from the merchant's dashboard colour (0xAARRGGBB).
    static void updateTheme(Argb merchantColor);
    // The fixed palette of a signed-out dashboard.
    static void restoreDefaultDashboardTheme();
    // The side panel's title style that every rebuild of the tab catalogue sets.
    static void applyTabCatalogueTitleStyle(bool arabicInterface);

    // RGB channels moved by round(percent / 100 x 255), capped at 0 and 255; alpha kept.
    [[nodiscard]] static Argb lighten(Argb color, int percent);
    [[nodiscard]] static Argb darken(Argb color, int percent);

    // Colour text alpha first ("80FD7201"; six digits mean opaque); every "#" is dropped first.
    [[nodiscard]] static std::optional<QColor> parseHexColor(const std::optional<QString>& text);

    // A button's fill as the pointer leaves it: darker while pressed, lighter under the pointer, else the
    // fill itself (look::pressedShade, look::hoverShade).
    [[nodiscard]] static QColor stateShade(const QColor& fill, bool pressed, bool hovered);

    // Fixed values.
    static inline const QColor& dashWindowBackground = look::windowBackground;
    static inline const QColor& dashButtonsColor = look::accentRed;
    static inline const QColor& dashDeleteButtonColor = look::accentRed;
    static inline const QColor& dashButtonsHoverColor = look::accentGreen;
    static inline const QColor& dashEnableButtonColor = look::accentGreen;
    static inline const QColor& dashDisableButtonColor = look::accentAmber;
    static inline const QColor& dashEditButtonColor = look::accentBlue;
    static inline const QColor& dashAssignButtonColor = look::accentIndigo;
    static constexpr IconGlyph dashEnableIcon = solidIcon(0xF011);  // power
    static constexpr IconGlyph dashDisableIcon = solidIcon(0xF05E); // ban
    static constexpr IconGlyph dashAssignIcon = solidIcon(0xF466);  // box
    static constexpr IconGlyph dashDeleteIcon = solidIcon(0xF1F8);  // trash
    static constexpr IconGlyph dashEditIcon = solidIcon(0xF303);    // pencil
    [[nodiscard]] static const TextStyle& dashTitlesStyle();
    [[nodiscard]] static const TextStyle& dashHeadersStyle();
    [[nodiscard]] static const TextStyle& headersStyle2();
    [[nodiscard]] static const Shadow& tooltipTextShadow();
    // Takes color1 at its first read and keeps it.
    [[nodiscard]] static const BoxStyle& imageBoxStyle();
    [[nodiscard]] static const ButtonStyle& regularButton();
    [[nodiscard]] static const ButtonStyle& dashAddEditButton();

signals:
    void paletteChanged();

private:
    AppTheme();
    DashboardPalette m_palette;
};

// Repaints the widget whenever the palette changes, for as long as the widget lives. Every widget that
// draws with a palette slot calls it once.
void repaintOnPaletteChange(QWidget* widget);

// Window-width breakpoints. A value given for a breakpoint holds from that width up to the next given
// one; the default holds below the smallest given one.
template <class T>
[[nodiscard]] T differentScreenBreakpoints(int width, T defaultValue, std::optional<T> w700 = std::nullopt,
                                           std::optional<T> w992 = std::nullopt,
                                           std::optional<T> w1200 = std::nullopt,
                                           std::optional<T> w1500 = std::nullopt) {
    if (w1500 && width >= look::breakpoint1500) return *w1500;
    if (w1200 && width >= look::breakpoint1200) return *w1200;
    if (w992 && width >= look::breakpointWide) return *w992;
    if (w700 && width >= look::breakpointLandscape) return *w700;
    return defaultValue;
}

// The width of the window the widget is shown in, in logical pixels: the real window also when the
// widget is drawn through a scaling frame (whose laid-out layout is a window of its own).
[[nodiscard]] int windowWidth(const QWidget* widget);

template <class T>
[[nodiscard]] T
differentScreenBreakpoints(const QWidget* context, T defaultValue, std::optional<T> w700 = std::nullopt,
                           std::optional<T> w992 = std::nullopt, std::optional<T> w1200 = std::nullopt,
                           std::optional<T> w1500 = std::nullopt) {
    return differentScreenBreakpoints(windowWidth(context), std::move(defaultValue), std::move(w700),
                                      std::move(w992), std::move(w1200), std::move(w1500));
}

// The wide layout: a window at least 700 (or 992) logical pixels wide.
[[nodiscard]] bool isLandscape(int width, bool is992 = false);
[[nodiscard]] bool isLandscape(const QWidget* context, bool is992 = false);

// The dashboard runs on desktop systems only, so this is always the desktop value.
template <class T>
[[nodiscard]] T differentScreenValues(const QWidget*, T /*landscape*/, T desktop, T /*portrait*/) {
    return desktop;
}

} // namespace velmora
