#include "ui/look.h"

#include "ui/fonts.h"

#include <QString>

namespace velmora::look {

#include "ui/look_define.h"
// The table, read through the macro above.
#include "ui/look.def"

QString css(const QColor& color) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

} // namespace velmora::look
