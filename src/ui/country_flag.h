#pragma once

// Country flags by two-letter code, drawn from the bundled SVG set (resources/flags, with its licence):
// rounded, 18 by 12 unless asked otherwise. A two-letter code without a bundled flag gets a neutral box
// of the same size; any other code gets nothing, so that a name shown after it keeps no gap either.

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace velmora::look {
#define VELMORA_LOOK_SIZE(name, value) inline constexpr int name = value;
#define VELMORA_LOOK_REAL(name, value) inline constexpr qreal name = value;
#define VELMORA_LOOK_COLOR(name, value) inline const QColor name = QColor::fromRgba(value);
#include "ui/country_flag_look.def"
} // namespace velmora::look

namespace velmora {

// Whether the code takes a flag's place: exactly two ASCII letters, in either case.
[[nodiscard]] bool isFlagCode(const QString& code);
// Whether a flag of the code is bundled.
[[nodiscard]] bool hasBundledFlag(const QString& code);
// The flag at `size` logical pixels for the device pixel ratio; a null pixmap when !isFlagCode(code).
[[nodiscard]] QPixmap countryFlag(const QString& code,
                                  QSize size = {look::countryFlagWidth, look::countryFlagHeight},
                                  qreal devicePixelRatio = 1.0);

} // namespace velmora
