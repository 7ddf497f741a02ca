#pragma once

// The messaging settings' own values of the look (features/channels/channels_look.def) in
// `velmora::look`, beside the shared ones of ui/look.h. Only the channels' sources include it.

#include "ui/button_look.h"
#include "ui/card.h"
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
// A box round a text of the settings pages (a key, a command, a sample): its fill, its outline when valid,
// and the padding inside the outline.
[[nodiscard]] PanelStyle settingsTextBox(const QColor& fill, const QColor& border = QColor());
// How far a text in such a box stands inside its padding (half an x of its font), as a label that draws
// its own box sets it.
[[nodiscard]] int boxedTextIndent(const QFont& font);

} // namespace velmora::look
