#pragma once

// The SEO editor's own values of the look (seo_look.def) in `velmora::look`, beside the shared ones of
// ui/look.h.

#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/storefront/seo/seo_look.def"

} // namespace velmora::look
