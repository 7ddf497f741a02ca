#include "features/customers/customers_look.h"
#include "features/customers/store_ratings_look.h"

#include "ui/fonts.h"

namespace velmora::look {

#include "ui/look_define.h"
// The table, read through the macro above.
#include "features/customers/customers_look.def"
#include "ui/look_define.h"
// The ratings page's table too.
#include "features/customers/store_ratings_look.def"

} // namespace velmora::look
