#include "features/channels/channels_look.h"

#include "ui/fonts.h"

namespace velmora::look {

#include "ui/look_define.h"
// The table, read through the macro above.
#include "features/channels/channels_look.def"

ButtonLook settingsFilledButton(const QColor& fill) {
    ButtonLook filled = filledButtonLook(fill);
    filled.radius = settingsBoxRadius;
    filled.paddingX = settingsCardPadding;
    filled.paddingY = settingsRowGap;
    return filled;
}

ButtonLook withFocusRing(ButtonLook button) {
    button.focusBorder = channelsFocus;
    button.focusBorderWidth = channelsFocusRing;
    return button;
}

} // namespace velmora::look
