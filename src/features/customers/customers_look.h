#pragma once

// The customers screens' own values of the look (features/customers/customers_look.def) in
// `velmora::look`, beside the shared ones of ui/look.h. Only the customers screens include it.

#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/customers/customers_look.def"

} // namespace velmora::look
