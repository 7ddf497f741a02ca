#pragma once

// The discounts screens' own values of the look (features/discounts/discounts_look.def) in
// `velmora::look`, beside the shared ones of ui/look.h. Only the discounts screens include it.

#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/discounts/discounts_look.def"

} // namespace velmora::look
