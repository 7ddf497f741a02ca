#include "ui/look.h"

#include "ui/fonts.h"

#include <QString>

namespace velmora::look {

#define VELMORA_LOOK_FONT(name, face, size, weight, spacing)                                                 \
    QFont name() {                                                                                           \
        return faceFont(Face::face, size, weight, spacing);                                                  \
    }
#include "ui/look.def"

QString css(const QColor& color) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

} // namespace velmora::look
