#include "features/ai/ai_look.h"

#include "ui/fonts.h"

namespace velmora::look {

#include "ui/look_define.h"
// The table, read through the macro above.
#include "features/ai/ai_look.def"

ButtonLook aiTextButton(const QColor& text) {
    ButtonLook button = flatButtonLook(text);
    button.paddingX = aiTextButtonPaddingX;
    button.paddingY = aiTextButtonPaddingY;
    button.focusBorder = accentBlue;
    button.focusBorderWidth = 1;
    button.focusRadius = aiTextButtonFocusRadius;
    return button;
}

} // namespace velmora::look
