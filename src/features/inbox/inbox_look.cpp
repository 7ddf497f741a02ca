#include "features/inbox/inbox_look.h"

#include "ui/fonts.h"

namespace velmora::look {

#include "ui/look_define.h"
// The table, read through the macro above.
#include "features/inbox/inbox_look.def"

ButtonLook inboxSendButton() {
    ButtonLook send = filledButtonLook(whatsappGreen);
    send.radius = templateSendRadius;
    send.paddingX = templateSendPaddingX;
    send.paddingY = templateSendPaddingY;
    send.disabledFill = inboxDisabledButton;
    return send;
}

} // namespace velmora::look
