#pragma once

// The payments area's own look values (features/payments/payments_look.def) beside the shared ones of
// ui/look.h.

#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/payments/payments_look.def"

} // namespace velmora::look
