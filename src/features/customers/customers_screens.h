#pragma once

namespace velmora::customers {

// The customers list and the customer editor.
void registerCustomersScreens();

} // namespace velmora::customers
