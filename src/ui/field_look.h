#pragma once

// The named values of ui/field_look.def (the fields' box, the outlined field) in `velmora::look`.

#include <QColor>
#include <QtGlobal>

namespace velmora::look {
#define VELMORA_LOOK_SIZE(name, value) inline constexpr int name = value;
#define VELMORA_LOOK_REAL(name, value) inline constexpr qreal name = value;
#define VELMORA_LOOK_MS(name, value) inline constexpr int name = value;
#define VELMORA_LOOK_COLOR(name, value) inline const QColor name = QColor::fromRgba(value);
#include "ui/field_look.def"
} // namespace velmora::look
