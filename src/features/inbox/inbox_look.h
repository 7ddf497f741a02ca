#pragma once

// The messaging inbox's own values of the look (features/inbox/inbox_look.def) in `velmora::look`,
// beside the shared ones of ui/look.h. Only the inbox includes it.

#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/inbox/inbox_look.def"

} // namespace velmora::look
