#pragma once

// The media editors' own values of the look (features/media/media_look.def) in `velmora::look`, beside
// the shared ones of ui/look.h. Only the media tools include it.

#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/media/media_look.def"

} // namespace velmora::look
