#pragma once

// The contacts' own values of the look (features/broadcasts/broadcasts_look.def) in `velmora::look`,
// beside the shared ones of ui/look.h. Only the contacts' sources include it.

#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/broadcasts/broadcasts_look.def"

} // namespace velmora::look
