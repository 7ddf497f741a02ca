#pragma once

// The dashboard's look: the palette that follows the merchant's dashboard colour, the fixed action
// colours, icons and styles, and the window-width breakpoints every layout decision uses. Components
// read the values when they draw; the session applies a merchant colour after each sign-in and when the
// store profile changes, and the reset palette at sign-out. Nothing of it is stored between runs.

#include "core/color.h"
#include "ui/icon_glyph.h"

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

// The slots the palette operations write.
struct DashboardPalette {
    QColor color1{0xFFFF7300};
    QColor color2{0xFFF95A1F};
    QColor color3{0xFFFF6200};
    QColor loginScreenGradientTopColor{0xFF31261F};
    QColor loginScreenGradientBottomColor{0xFF100A09};
    QColor loginScreenMetaBallsColor{0xFF9C6854};
    QColor loginScreenTextColor = QColor::fromRgba(0xB3FFFFFF);
    qreal loginLogoShadowOpacity = 0.4; // before the first palette operation: as the reset palette
    QColor dashMenuBackground{0xFF424242};
    QColor dashWindowShadow = QColor::fromRgba(0x8A000000);
    QColor dashLeftPanelHoverColor = QColor::fromRgba(0x3F8DA8B7);
    QColor dashLeftPanelIconColor1{0xFF2196F3};
    QColor dashLeftPanelIconColor2{0xFF84FFFF};
    QColor dashLeftPanelIconBackColor{0xFF2F2F2F};
    QColor dashTitleBarColor = QColor::fromRgba(0x61000000);
    QList<qreal> dashTitleBarColorStops{0.2, 1.0};
    QColor dashTitleBarButtonsColor{0xFFFF7300}; // color1 at its first read
    QColor dashTitleBarButtonsMouseOverColor = QColor::fromRgba(0x6FFF0000);
    QColor dashTitleBarButtonsMouseDownColor{0xFFA43900};
    qreal dashLogoShadowOpacity = 1.0; // before the first palette operation: as the reset palette
    TextStyle dashLeftPanelTitleStyle;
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

    // "First Last", or the one that is there; empty without either.
    [[nodiscard]] static QString getUser(const std::optional<QString>& firstName,
                                         const std::optional<QString>& lastName);
    template <class User> [[nodiscard]] static QString getUser(const std::optional<User>& user) {
        return user ? getUser(user->firstName, user->lastName) : QString();
    }

    // Fixed values.
    static inline const QColor dashWindowBackground{0xFFF5F5F5};
    static inline const QColor dashButtonsColor{0xFFFF5252};
    static inline const QColor dashDeleteButtonColor{0xFFFF5252};
    static inline const QColor dashButtonsHoverColor{0xFF388E3C};
    static inline const QColor dashEnableButtonColor{0xFF388E3C};
    static inline const QColor dashDisableButtonColor{0xFFFFA000};
    static inline const QColor dashEditButtonColor{0xFF2196F3};
    static inline const QColor dashAssignButtonColor{0xFF3F51B5};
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
    AppTheme() = default;
    DashboardPalette m_palette;
};

// Window-width breakpoints. A value given for a breakpoint holds from that width up to the next given
// one; the default holds below the smallest given one.
template <class T>
[[nodiscard]] T differentScreenBreakpoints(int width, T defaultValue, std::optional<T> w700 = std::nullopt,
                                           std::optional<T> w992 = std::nullopt,
                                           std::optional<T> w1200 = std::nullopt,
                                           std::optional<T> w1500 = std::nullopt) {
    if (w1500 && width >= 1500) return *w1500;
    if (w1200 && width >= 1200) return *w1200;
    if (w992 && width >= 992) return *w992;
    if (w700 && width >= 700) return *w700;
    return defaultValue;
}

// The width of the window the widget is shown in, in logical pixels.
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
