#pragma once

// The storefront look editors' own values of the look (features/storefront/storefront_look.def) in
// `velmora::look`, beside the shared ones of ui/look.h. Only the storefront screens include it.

#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/storefront/storefront_look.def"

} // namespace velmora::look
