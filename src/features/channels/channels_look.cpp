#include "features/channels/channels_look.h"

#include "ui/fonts.h"

#include <QFontMetrics>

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

PanelStyle settingsTextBox(const QColor& fill, const QColor& border) {
    return {.fill = fill,
            .border = border,
            .radius = qreal(settingsBoxRadius),
            .padding = settingsBoxPadding + (border.isValid() ? settingsBoxLine : 0)};
}

int boxedTextIndent(const QFont& font) {
    return QFontMetrics(font).horizontalAdvance(QLatin1Char('x')) / 2;
}

} // namespace velmora::look
