#pragma once

// The dashboard frame's own values of the look (frame/frame_look.def) in `velmora::look`, beside the
// shared ones of ui/look.h. Only the frame includes it.

#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "frame/frame_look.def"

} // namespace velmora::look
