#pragma once

// The rich text editor's own values of the look (features/richeditor/richeditor_look.def) in
// `velmora::look`, beside the shared ones of ui/look.h. Only the editor's widgets include it.

#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/richeditor/richeditor_look.def"

} // namespace velmora::look
