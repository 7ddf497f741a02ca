#include "features/storefront/homepage/homepage_look.h"

#include "ui/fonts.h"

namespace velmora::look {

#include "ui/look_define.h"
// The table, read through the macro above.
#include "features/storefront/homepage/homepage_look.def"

} // namespace velmora::look
