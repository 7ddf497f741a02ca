#pragma once

// The named values of the look (ui/look.def): `look::toastHeight`, `look::dangerText`,
// `look::dialogBodyFont()`. The palette that follows the merchant colour is AppTheme's. An area's own
// values (`<area>_look.def`, the same macros) come from its `<area>_look.h`, in the same namespace, and
// may name these.

#include <QColor>
#include <QFont>
#include <QtGlobal>

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "ui/look.def"

// A colour as a style sheet writes it ("rgba(r, g, b, a)").
[[nodiscard]] QString css(const QColor& color);

} // namespace velmora::look
