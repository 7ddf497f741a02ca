#pragma once

// The homepage builder's own values of the look (features/storefront/homepage/homepage_look.def) in
// `velmora::look`. Only the builder's screens include it.

#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/storefront/homepage/homepage_look.def"

} // namespace velmora::look
