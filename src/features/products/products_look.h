#pragma once

// The products screens' own values of the look (features/products/products_look.def) in `velmora::look`,
// beside the shared ones of ui/look.h. Only the products screens include it.

#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/products/products_look.def"

} // namespace velmora::look
