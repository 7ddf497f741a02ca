#pragma once

// The store administration screens' own values of the look (admin_look.def) in
// `velmora::look`, beside the shared ones of ui/look.h.

#include "ui/look.h"

namespace velmora::look {

#define VELMORA_LOOK_SIZE(name, value) inline constexpr int name = value;
#define VELMORA_LOOK_REAL(name, value) inline constexpr qreal name = value;
#define VELMORA_LOOK_MS(name, value) inline constexpr int name = value;
#define VELMORA_LOOK_COLOR(name, value) inline const QColor name = QColor::fromRgba(value);
#define VELMORA_LOOK_FONT(name, face, size, weight, spacing) [[nodiscard]] QFont name();
#include "features/admin/admin_look.def"

} // namespace velmora::look
