#include "features/admin/admin_look.h"

#include "ui/fonts.h"

namespace velmora::look {

#define VELMORA_LOOK_FONT(name, face, size, weight, spacing)                                                 \
    QFont name() {                                                                                           \
        return faceFont(Face::face, size, weight, spacing);                                                  \
    }
#include "features/admin/admin_look.def"

} // namespace velmora::look
