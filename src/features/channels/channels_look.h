#pragma once

// The messaging settings' own values of the look (features/channels/channels_look.def) in
// `velmora::look`, beside the shared ones of ui/look.h. Only the channels' sources include it.

#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/channels/channels_look.def"

} // namespace velmora::look
