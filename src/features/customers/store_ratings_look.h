#pragma once

// The store ratings page's own values of the look (features/customers/store_ratings_look.def) in
// `velmora::look`, beside the shared ones of ui/look.h. Only the ratings page includes it.

#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/customers/store_ratings_look.def"

} // namespace velmora::look
