#include "features/orders/orders_look.h"

#include "ui/fonts.h"

namespace velmora::look {

#include "ui/look_define.h"
// The table, read through the macro above.
#include "features/orders/orders_look.def"

ButtonLook ordersFilledButton(const QColor& fill) {
    ButtonLook button = filledButtonLook(fill);
    button.radius = ordersButtonRadius;
    button.focusBorder = black;
    return button;
}

} // namespace velmora::look
