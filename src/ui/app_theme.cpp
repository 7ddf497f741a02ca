#include "ui/app_theme.h"

#include <algorithm>

namespace velmora {
namespace {

const Shadow kTitleShadow{QColor::fromRgba(0x8A000000), {}, 5};

TextStyle leftPanelTitleStyle(QColor color, qreal letterSpacing, int weight) {
    TextStyle style;
    style.size = 12;
    style.weight = weight;
    style.letterSpacing = letterSpacing;
    style.color = color;
    style.shadows = {kTitleShadow};
    return style;
}

DashboardPalette initialPalette() {
    DashboardPalette p;
    p.dashLeftPanelTitleStyle = leftPanelTitleStyle(QColor(0xFF18FFFF), 0, 500);
    p.dashLeftPanelTitleStyle.letterSpacing.reset();
    return p;
}

int step(int percent) {
    return (percent * 255 * 2 + 100) / 200;
} // round(p / 100 x 255), halves up

} // namespace

AppTheme& AppTheme::instance() {
    static AppTheme theme;
    static const bool initialised = [] {
        theme.m_palette = initialPalette();
        return true;
    }();
    (void)initialised;
    return theme;
}

const DashboardPalette& AppTheme::palette() {
    return instance().m_palette;
}

Argb AppTheme::lighten(Argb color, int percent) {
    const int s = step(percent);
    return argb(alphaOf(color), std::min(255, redOf(color) + s), std::min(255, greenOf(color) + s),
                std::min(255, blueOf(color) + s));
}

Argb AppTheme::darken(Argb color, int percent) {
    const int s = step(percent);
    return argb(alphaOf(color), std::max(0, redOf(color) - s), std::max(0, greenOf(color) - s),
                std::max(0, blueOf(color) - s));
}

void AppTheme::updateTheme(Argb c) {
    DashboardPalette& p = instance().m_palette;
    p.color1 = QColor::fromRgba(c);
    p.color2 = QColor::fromRgba(darken(c, 20));
    p.color3 = QColor::fromRgba(darken(c, 10));
    p.loginScreenGradientTopColor = QColor::fromRgba(0xFF31261F);
    p.loginScreenGradientBottomColor = QColor::fromRgba(0xFF100A09);
    p.loginScreenMetaBallsColor = QColor::fromRgba(0xFF9C6854);
    p.loginScreenTextColor = QColor::fromRgba(0xB3FFFFFF);
    p.loginLogoShadowOpacity = 0.4;
    p.dashMenuBackground = QColor::fromRgba(0xFF29292A);
    p.dashWindowShadow = QColor::fromRgba(0xFF000000);
    // Opacity 0.2: alpha round(0.2 x 255) = 0x33.
    p.dashLeftPanelHoverColor = QColor::fromRgba((lighten(c, 10) & 0x00FFFFFFu) | 0x33000000u);
    p.dashLeftPanelIconColor1 = QColor::fromRgba(darken(c, 10));
    p.dashLeftPanelIconColor2 = QColor::fromRgba(lighten(c, 60));
    p.dashLeftPanelIconBackColor = QColor::fromRgba(0xFF111111);
    p.dashTitleBarColor = QColor::fromRgba(0x4A000000);
    p.dashTitleBarColorStops = {0.2, 1.0};
    p.dashTitleBarButtonsColor = QColor::fromRgba(c);
    p.dashTitleBarButtonsMouseOverColor = QColor::fromRgba(darken(c, 80));
    p.dashTitleBarButtonsMouseDownColor = QColor::fromRgba(0xFFB02A2A);
    p.dashLogoShadowOpacity = 1.0;
    p.dashLeftPanelTitleStyle = leftPanelTitleStyle(QColor::fromRgba(lighten(c, 30)), 1.0, 600);
    emit instance().paletteChanged();
}

void AppTheme::restoreDefaultDashboardTheme() {
    DashboardPalette& p = instance().m_palette;
    p.color1 = QColor::fromRgba(0xFFFF7300);
    p.color2 = QColor::fromRgba(0xFFF95A1F);
    p.color3 = QColor::fromRgba(0xFFFF6200);
    p.loginScreenGradientTopColor = QColor::fromRgba(0xFF31261F);
    p.loginScreenGradientBottomColor = QColor::fromRgba(0xFF100A09);
    p.loginScreenMetaBallsColor = QColor::fromRgba(0xFF9C6854);
    p.loginScreenTextColor = QColor::fromRgba(0xB3FFFFFF);
    p.loginLogoShadowOpacity = 0.4;
    p.dashMenuBackground = QColor::fromRgba(0xFF29292A);
    p.dashWindowShadow = QColor::fromRgba(0xFF000000);
    p.dashLeftPanelHoverColor = QColor::fromRgba(0x3CFF4D00);
    p.dashLeftPanelIconColor1 = QColor::fromRgba(0xFFFF6200);
    p.dashLeftPanelIconColor2 = QColor::fromRgba(0xFFFFD0AD);
    p.dashLeftPanelIconBackColor = QColor::fromRgba(0xFF111111);
    p.dashTitleBarColor = QColor::fromRgba(0x4A000000);
    p.dashTitleBarColorStops = {0.2, 1.0};
    p.dashTitleBarButtonsColor = QColor::fromRgba(0xFFFF7300);
    p.dashTitleBarButtonsMouseOverColor = QColor::fromRgba(0x6FFF5900);
    p.dashTitleBarButtonsMouseDownColor = QColor::fromRgba(0xFFB02A2A);
    p.dashLogoShadowOpacity = 1.0;
    p.dashLeftPanelTitleStyle = leftPanelTitleStyle(QColor::fromRgba(lighten(0xFFFF7300, 20)), 1.0, 600);
    emit instance().paletteChanged();
}

void AppTheme::applyTabCatalogueTitleStyle(bool arabicInterface) {
    DashboardPalette& p = instance().m_palette;
    p.dashLeftPanelTitleStyle =
        leftPanelTitleStyle(QColor::fromRgba(lighten(p.color1.rgba(), 20)), arabicInterface ? 0.5 : 1.0, 600);
    emit instance().paletteChanged();
}

std::optional<QColor> AppTheme::parseHexColor(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    QString digits = *text;
    digits.remove(QLatin1Char('#'));
    digits = digits.trimmed();
    if (digits.size() == 6) digits.prepend(QStringLiteral("FF"));
    if (digits.size() != 8) return std::nullopt;
    // toUInt alone would let a sign or blanks inside through.
    const bool hex = std::all_of(digits.cbegin(), digits.cend(), [](QChar ch) {
        return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
    });
    if (!hex) return std::nullopt;
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return QColor::fromRgba(value);
}

QString AppTheme::getUser(const std::optional<QString>& firstName, const std::optional<QString>& lastName) {
    QStringList parts;
    if (firstName && !firstName->isEmpty()) parts.append(*firstName);
    if (lastName && !lastName->isEmpty()) parts.append(*lastName);
    return parts.join(QLatin1Char(' '));
}

const TextStyle& AppTheme::dashTitlesStyle() {
    static const TextStyle style{
        15, std::nullopt, std::nullopt, QColor(0xFF757575), {{QColor(0xFFBDBDBD), {}, 15}}};
    return style;
}

const TextStyle& AppTheme::dashHeadersStyle() {
    static const TextStyle style{15, 600, std::nullopt, QColor(0xFF757575), {{QColor(0xFFBDBDBD), {}, 15}}};
    return style;
}

const TextStyle& AppTheme::headersStyle2() {
    static const TextStyle style = dashHeadersStyle();
    return style;
}

const Shadow& AppTheme::tooltipTextShadow() {
    static const Shadow shadow{QColor::fromRgba(0x42000000), {0, 3}, 5};
    return shadow;
}

const BoxStyle& AppTheme::imageBoxStyle() {
    static const BoxStyle style{
        QColor(0xFFE0E0E0), 3, palette().color1, 1, true, {{QColor::fromRgba(0x8A000000), {0, 3}, 5}}};
    return style;
}

const ButtonStyle& AppTheme::regularButton() {
    static const ButtonStyle style{QColor(0xFFFF5252), 10, 16, std::nullopt};
    return style;
}

const ButtonStyle& AppTheme::dashAddEditButton() {
    static const ButtonStyle style{QColor(0xFFFF5252), 30, 0, QSizeF(45, 45)};
    return style;
}

int windowWidth(const QWidget* widget) {
    if (!widget) return 0;
    return widget->window()->width();
}

bool isLandscape(int width, bool is992) {
    return width >= (is992 ? 992 : 700);
}
bool isLandscape(const QWidget* context, bool is992) {
    return isLandscape(windowWidth(context), is992);
}

} // namespace velmora
