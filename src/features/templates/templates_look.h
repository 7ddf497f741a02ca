#pragma once

// The message templates' own values of the look (features/templates/templates_look.def) in
// `velmora::look`, beside the shared ones of ui/look.h. Only the templates' sources include it.

#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/templates/templates_look.def"

} // namespace velmora::look
