#pragma once

// The AI console's own look values (features/ai/ai_look.def) beside the shared ones of ui/look.h.

#include "ui/button_look.h"
#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/ai/ai_look.def"

// A frameless text button of the console (the top row's, a card's "add another"): a thin blue ring
// while it has the keyboard.
[[nodiscard]] ButtonLook aiTextButton(const QColor& text);

} // namespace velmora::look
