#pragma once

// The ad creator's own look values (features/ads/ads_look.def) beside the shared ones of ui/look.h.

#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/ads/ads_look.def"

} // namespace velmora::look
