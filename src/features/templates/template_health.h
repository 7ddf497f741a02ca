#pragma once

// How Meta's health texts read: the quality of a number or a template ("GREEN", "HIGH", "FLAGGED" …),
// the daily messaging tier ("TIER_1K") and the account status. Every match is made on the upper-cased
// text; a missing text is the empty one.

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

namespace velmora::templates {

// "green", "yellow", "red" or "unknown".
[[nodiscard]] QString whatsappQualityKey(const std::optional<QString>& rating);
[[nodiscard]] QColor whatsappQualityColor(const std::optional<QString>& rating);
// "High", "Medium", "Low", "Not rated yet".
[[nodiscard]] QString whatsappQualityLabel(const std::optional<QString>& rating);
// A dot and the label on a tint of the key's colour; for an unknown rating a grey dash whose tooltip
// is the label.
[[nodiscard]] QWidget* whatsappQualityPill(const std::optional<QString>& rating, QWidget* parent = nullptr);
// "1,000", "Unlimited", "—", or the text as it came ("TIER_50").
[[nodiscard]] QString whatsappTierLabel(const std::optional<QString>& tier);
// Restricted, banned or disabled.
[[nodiscard]] bool whatsappAccountRestricted(const std::optional<QString>& status);

} // namespace velmora::templates
