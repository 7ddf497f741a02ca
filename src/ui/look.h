#pragma once

// The named values of the look (ui/look.def): `look::toastHeight`, `look::dangerText`,
// `look::dialogBodyFont()`. The palette that follows the merchant colour is AppTheme's.

#include <QColor>
#include <QFont>
#include <QtGlobal>

namespace velmora::look {

#define VELMORA_LOOK_SIZE(name, value) inline constexpr int name = value;
#define VELMORA_LOOK_REAL(name, value) inline constexpr qreal name = value;
#define VELMORA_LOOK_MS(name, value) inline constexpr int name = value;
#define VELMORA_LOOK_COLOR(name, value) inline const QColor name = QColor::fromRgba(value);
#define VELMORA_LOOK_FONT(name, face, size, weight, spacing) [[nodiscard]] QFont name();
#include "ui/look.def"

// A colour as a style sheet writes it ("rgba(r, g, b, a)").
[[nodiscard]] QString css(const QColor& color);

} // namespace velmora::look
