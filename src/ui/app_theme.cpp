#include "ui/app_theme.h"

#include "ui/fit_to_width_view.h"

#include <QPointer>

#include <algorithm>

namespace velmora {
namespace {

QColor rgba(Argb value) {
    return QColor::fromRgba(value);
}

ColorStops stops(qreal first, qreal second) {
    return {first, second};
}

TextStyle panelTitle(QColor color, std::optional<qreal> letterSpacing, int weight) {
    TextStyle style;
    style.size = look::panelTitleSize;
    style.weight = weight;
    style.letterSpacing = letterSpacing;
    style.color = std::move(color);
    style.shadows = {{look::panelTitleShadow, {}, look::panelTitleShadowBlur}};
    return style;
}

int step(int percent) {
    return (percent * 255 * 2 + 100) / 200;
} // round(p / 100 x 255), halves up

Argb lighten(Argb color, int percent) {
    return AppTheme::lighten(color, percent);
}
Argb darken(Argb color, int percent) {
    return AppTheme::darken(color, percent);
}

enum class Column { initial, reset, derived };

// The one place the palette is written: a column of the table in ui/look.def.
DashboardPalette paletteOf(Column column, Argb c) {
    DashboardPalette p;
#define VELMORA_LOOK_PALETTE(type, name, atStart, atReset, fromMerchant)                                     \
    p.name = column == Column::initial ? type(atStart)                                                       \
             : column == Column::reset ? type(atReset)                                                       \
                                       : type(fromMerchant);
#include "ui/look.def"
    return p;
}

} // namespace

QColor ThemeColor::resolve() const {
    QColor color = m_slot ? AppTheme::palette().*m_slot : m_fixed;
    if (m_darken != 0) color = QColor::fromRgba(AppTheme::darken(color.rgba(), m_darken));
    if (m_alpha >= 0) color.setAlpha(m_alpha);
    return color;
}

QColor AppTheme::stateShade(const QColor& fill, bool pressed, bool hovered) {
    if (pressed) return fill.darker(look::pressedShade);
    if (hovered) return fill.lighter(look::hoverShade);
    return fill;
}

AppTheme::AppTheme()
    : m_palette(paletteOf(Column::initial, 0)) {}

AppTheme& AppTheme::instance() {
    static AppTheme theme;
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
    instance().m_palette = paletteOf(Column::derived, c);
    emit instance().paletteChanged();
}

void AppTheme::restoreDefaultDashboardTheme() {
    instance().m_palette = paletteOf(Column::reset, 0);
    emit instance().paletteChanged();
}

void AppTheme::applyTabCatalogueTitleStyle(bool arabicInterface) {
    DashboardPalette& p = instance().m_palette;
    p.dashLeftPanelTitleStyle = panelTitle(
        rgba(lighten(p.color1.rgba(), look::panelTitleLightenPercent)),
        arabicInterface ? look::panelTitleSpacingArabic : look::panelTitleSpacing, look::panelTitleWeight);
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

const TextStyle& AppTheme::dashTitlesStyle() {
    static const TextStyle style{look::titlesStyleSize,
                                 std::nullopt,
                                 std::nullopt,
                                 look::greyText,
                                 {{look::greyGlow, {}, look::titlesStyleShadowBlur}}};
    return style;
}

const TextStyle& AppTheme::dashHeadersStyle() {
    static const TextStyle style{look::titlesStyleSize,
                                 look::headersStyleWeight,
                                 std::nullopt,
                                 look::greyText,
                                 {{look::greyGlow, {}, look::titlesStyleShadowBlur}}};
    return style;
}

const TextStyle& AppTheme::headersStyle2() {
    static const TextStyle style = dashHeadersStyle();
    return style;
}

const Shadow& AppTheme::tooltipTextShadow() {
    static const Shadow shadow{
        look::softShadow, {0, look::tooltipTextShadowOffsetY}, look::tooltipTextShadowBlur};
    return shadow;
}

const BoxStyle& AppTheme::imageBoxStyle() {
    static const BoxStyle style{
        look::imageBoxFill,
        look::imageBoxRadius,
        palette().color1,
        look::imageBoxBorderWidth,
        true,
        {{look::strongShadow, {0, look::imageBoxShadowOffsetY}, look::imageBoxShadowBlur}}};
    return style;
}

const ButtonStyle& AppTheme::regularButton() {
    static const ButtonStyle style{look::accentRed, look::regularButtonRadius, look::regularButtonPadding,
                                   std::nullopt};
    return style;
}

const ButtonStyle& AppTheme::dashAddEditButton() {
    static const ButtonStyle style{look::accentRed, look::addEditButtonRadius, 0,
                                   QSizeF(look::addEditButtonSide, look::addEditButtonSide)};
    return style;
}

void repaintOnPaletteChange(QWidget* widget) {
    QObject::connect(&AppTheme::instance(), &AppTheme::paletteChanged, widget,
                     [widget = QPointer<QWidget>(widget)] {
                         if (widget) widget->update();
                     });
}

int windowWidth(const QWidget* widget) {
    if (!widget) return 0;
    return hostWindow(widget)->width();
}

bool isLandscape(int width, bool is992) {
    return width >= (is992 ? look::breakpointWide : look::breakpointLandscape);
}
bool isLandscape(const QWidget* context, bool is992) {
    return isLandscape(windowWidth(context), is992);
}

} // namespace velmora

#include "moc_app_theme.cpp"
