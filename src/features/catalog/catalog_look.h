#pragma once

// The catalog editors' own values of the look (features/catalog/catalog_look.def) in `velmora::look`,
// beside the shared ones of ui/look.h. Only the catalog editors include it.

#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/catalog/catalog_look.def"

} // namespace velmora::look
