#pragma once

// The messaging settings' own values of the look (features/channels/channels_look.def) in
// `velmora::look`, beside the shared ones of ui/look.h. Only the channels' sources include it.

#include "ui/button_look.h"
#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/channels/channels_look.def"

// The settings' filled button: white on the colour, the boxes' corners.
[[nodiscard]] ButtonLook settingsFilledButton(const QColor& fill);
// The look with a ring on the button that has the keyboard: a styled button loses the system's focus
// frame, so Tab shows where Space will act.
[[nodiscard]] ButtonLook withFocusRing(ButtonLook button);

} // namespace velmora::look
