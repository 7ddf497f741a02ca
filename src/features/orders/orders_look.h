#pragma once

// The order screens' own values of the look (features/orders/orders_look.def) in `velmora::look`,
// beside the shared ones of ui/look.h. Only the order screens include it.

#include "ui/button_look.h"
#include "ui/look.h"

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/orders/orders_look.def"

// A filled button of the order screens (generate an invoice, the source order, choose a company): white
// on the colour, a black ring while it has the keyboard.
[[nodiscard]] ButtonLook ordersFilledButton(const QColor& fill);

} // namespace velmora::look
