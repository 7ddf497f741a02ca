#pragma once

// The homepage builder's own values of the look (features/storefront/homepage/homepage_look.def) in
// `velmora::look`. Only the builder's screens include it.

#include "ui/look.h"

namespace velmora {
struct ButtonLook;
} // namespace velmora

namespace velmora::look {

#include "ui/look_declare.h"
// The table, read through the macros above.
#include "features/storefront/homepage/homepage_look.def"

// The editors' buttons that add a row (a question, products, pictures): the plus, and the word when there
// is one, in the dashboard's colour on no frame.
[[nodiscard]] ButtonLook addRowButtonLook();

} // namespace velmora::look
