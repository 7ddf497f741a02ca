#pragma once

// The marks every screen shows for the same facts: the icon and colours of an order's state (sales
// orders and return orders look different in states 1 to 5), the colours of a subscription plan, and
// the flag country and short name behind currency and country marks.

#include "ui/app_theme.h"
#include "ui/icon_glyph.h"

#include <QColor>
#include <QString>

#include <optional>

namespace velmora {

struct OrderStateMark {
    IconGlyph icon;
    QColor background;
    std::optional<QColor> textColor; // nothing: the surrounding text colour
    int iconGap = 5;                 // between icon and label in the badge
};

// `isSalesOrder` false for a return order; no state and numbers outside 1..13 have marks of their own.
[[nodiscard]] OrderStateMark orderStateMark(bool isSalesOrder, std::optional<qint64> state);

namespace AppThemeMarks {
[[nodiscard]] IconGlyph getStateIcon(bool isSalesOrder, std::optional<qint64> state);
[[nodiscard]] QColor getStateColor(bool isSalesOrder, std::optional<qint64> state);
// Only the text colour; no colour for numbers outside the table.
[[nodiscard]] TextStyle getStateStyle(bool isSalesOrder, std::optional<qint64> state);
// The badge label: "stateNameEn" in the English interface, "stateNameAr" otherwise.
[[nodiscard]] QString orderStateLabel(const std::optional<QString>& nameEn,
                                      const std::optional<QString>& nameAr);
} // namespace AppThemeMarks

// Plan colours in the HSL model.
[[nodiscard]] QColor getSubscriptionColor(const std::optional<QString>& colorHex,
                                          std::optional<qint64> planId);
[[nodiscard]] QColor subscriptionNameColor(const QColor& color);
[[nodiscard]] QColor subscriptionButtonColor(const QColor& color);
[[nodiscard]] QColor subscriptionDarkStop(const QColor& color);
[[nodiscard]] QColor subscriptionLightStop(const QColor& color);

// The country whose flag stands for a currency: its first two letters, except for codes of two letters
// or fewer and those beginning with "X" (metals, special units) or "EU".
[[nodiscard]] std::optional<QString> currencyFlagCountry(const QString& currencyCode);
// The short name of a Gulf country in the interface language; any other code unchanged.
[[nodiscard]] QString countryName(const QString& countryCode);

} // namespace velmora
