#include "shell/status_marks.h"

#include "core/color.h"
#include "core/session_facts.h"

#include <algorithm>

namespace velmora {
namespace {

struct StateRow {
    IconGlyph salesIcon, returnIcon;
    Argb salesBackground, returnBackground;
    Argb salesText, returnText;
};

// States 1..13 as the server numbers them.
const StateRow kStates[] = {
    {solidIcon(0xF0A3), solidIcon(0xF0A3), 0xFFC5CAE9, 0xFF536DFE, 0xFF303F9F, 0xFF303F9F},     // new
    {solidIcon(0xF057), solidIcon(0xF021), 0xFFFFCDD2, 0xFFD1C4E9, 0xFFD32F2F, 0xFF311B92},     // 2
    {regularIcon(0xF058), solidIcon(0xF0E2), 0xFFBBDEFB, 0xFFD7CCC8, 0xFF1976D2, 0xFF5D4037},   // 3
    {solidIcon(0xF02A), solidIcon(0xF06E), 0xFFE1BEE7, 0xFFFFCCBC, 0xFF7B1FA2, 0xFFE64A19},     // 4
    {solidIcon(0xF0AE), solidIcon(0xF46C), 0xFFB2DFDB, 0xFFB2DFDB, 0xFF00796B, 0xFF00796B},     // 5
    {solidIcon(0xF466), solidIcon(0xF466), 0xFFFFCC80, 0xFFFFCC80, 0xFFE65100, 0xFFE65100},     // box
    {solidIcon(0xF0D1), solidIcon(0xF0D1), 0xFFF8BBD0, 0xFFF8BBD0, 0xFFC2185B, 0xFFC2185B},     // truck
    {solidIcon(0xF560), solidIcon(0xF560), 0xFFC8E6C9, 0xFFC8E6C9, 0xFF388E3C, 0xFF388E3C},     // 8
    {solidIcon(0xF00D), solidIcon(0xF00D), 0xFF212121, 0xFF212121, 0xFFFFFFFF, 0xFFFFFFFF},     // 9
    {solidIcon(0xF552), solidIcon(0xF552), 0xFFBDBDBD, 0xFFBDBDBD, 0xFF212121, 0xFF212121},     // 10
    {solidIcon(0xF0AD), solidIcon(0xF0AD), 0xFFFFECB3, 0xFFFFECB3, 0xFFFF6F00, 0xFFFF6F00},     // 11
    {solidIcon(0xF06A), solidIcon(0xF06A), 0xFFF0F4C3, 0xFFF0F4C3, 0xFF827717, 0xFF827717},     // 12
    {regularIcon(0xF249), regularIcon(0xF249), 0xFFCFD8DC, 0xFFCFD8DC, 0xFF455A64, 0xFF455A64}, // 13
};

constexpr IconGlyph kInbox = solidIcon(0xF01C);

QColor withHsl(const QColor& input, double saturation, double lightness) {
    Hsl hsl = toHsl(input.rgba());
    hsl.saturation = saturation;
    hsl.lightness = lightness;
    hsl.alpha = 1;
    return QColor::fromRgba(fromHsl(hsl));
}

// A greyish colour (saturation below 0.12) stays grey; others are held within the band.
QColor planShade(const QColor& input, double lightness, double low, double high) {
    const double s = toHsl(input.rgba()).saturation;
    return withHsl(input, s < 0.12 ? s : std::clamp(s, low, high), lightness);
}

struct GulfCountry {
    const char* code;
    const char* english;
    const char* arabic;
};
const GulfCountry kGulf[] = {
    {"AE", "Emirates", "الإمارات"}, {"BH", "Bahrain", "البحرين"}, {"KW", "Kuwait", "الكويت"},
    {"OM", "Oman", "عُمان"},         {"QA", "Qatar", "قطر"},       {"SA", "Saudi Arabia", "السعودية"},
    {"YE", "Yemen", "اليمن"},
};

bool arabicMarks() {
    return SessionFacts::currentLocale() == QLatin1String("ar");
}

} // namespace

OrderStateMark orderStateMark(bool isSalesOrder, std::optional<qint64> state) {
    if (!state) return {kInbox, QColor(0xFF9E9E9E), QColor(0xFF424242), 5};
    if (*state < 1 || *state > 13) return {kInbox, QColor(Qt::transparent), std::nullopt, 5};
    const StateRow& row = kStates[*state - 1];
    return {isSalesOrder ? row.salesIcon : row.returnIcon,
            QColor::fromRgba(isSalesOrder ? row.salesBackground : row.returnBackground),
            QColor::fromRgba(isSalesOrder ? row.salesText : row.returnText), *state == 7 ? 10 : 5};
}

namespace AppThemeMarks {
IconGlyph getStateIcon(bool isSalesOrder, std::optional<qint64> state) {
    return orderStateMark(isSalesOrder, state).icon;
}
QColor getStateColor(bool isSalesOrder, std::optional<qint64> state) {
    return orderStateMark(isSalesOrder, state).background;
}
TextStyle getStateStyle(bool isSalesOrder, std::optional<qint64> state) {
    TextStyle style;
    style.color = orderStateMark(isSalesOrder, state).textColor;
    return style;
}
QString orderStateLabel(const std::optional<QString>& nameEn, const std::optional<QString>& nameAr) {
    const bool english = SessionFacts::currentLocale() == QLatin1String("en");
    return (english ? nameEn : nameAr).value_or(QString());
}
} // namespace AppThemeMarks

QColor getSubscriptionColor(const std::optional<QString>& colorHex, std::optional<qint64> planId) {
    if (const std::optional<QColor> own = AppTheme::parseHexColor(colorHex))
        return subscriptionNameColor(*own);
    if (planId == 1) return QColor(0xFF4CAF50);
    if (planId == 2) return QColor(0xFF2196F3);
    return QColor(0xFFFF5722);
}

QColor subscriptionNameColor(const QColor& color) {
    Hsl hsl = toHsl(color.rgba());
    hsl.lightness = std::clamp(hsl.lightness * 0.8, 0.0, 1.0);
    return QColor::fromRgba((fromHsl(hsl) & 0x00FFFFFFu) | (color.rgba() & 0xFF000000u));
}

QColor subscriptionButtonColor(const QColor& color) {
    return planShade(color, 0.27, 0.4, 0.95);
}
QColor subscriptionDarkStop(const QColor& color) {
    return planShade(color, 0.38, 0.4, 0.95);
}
QColor subscriptionLightStop(const QColor& color) {
    return planShade(color, 0.8, 0.78, 1.0);
}

std::optional<QString> currencyFlagCountry(const QString& currencyCode) {
    const QString code = currencyCode.toUpper();
    if (code.size() <= 2 || code.startsWith(QLatin1Char('X')) || code.startsWith(QLatin1String("EU")))
        return std::nullopt;
    return code.left(2);
}

QString countryName(const QString& countryCode) {
    const QString code = countryCode.toUpper();
    for (const GulfCountry& country : kGulf)
        if (code == QLatin1String(country.code))
            return QString::fromUtf8(arabicMarks() ? country.arabic : country.english);
    return countryCode;
}

} // namespace velmora
