#include "features/richeditor/richeditor_look.h"

#include "ui/fonts.h"

namespace velmora::look {

#include "ui/look_define.h"
// The table, read through the macro above.
#include "features/richeditor/richeditor_look.def"

} // namespace velmora::look
