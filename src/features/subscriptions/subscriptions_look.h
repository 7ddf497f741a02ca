#pragma once

// The subscription screens' own values of the look (features/subscriptions/subscriptions_look.def) in
// `velmora::look`, beside the shared ones of ui/look.h. Only the subscription sources include it.

#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/subscriptions/subscriptions_look.def"

} // namespace velmora::look
