#pragma once

// The branch, inventory and supplier screens, registered with the screen catalogue.

namespace velmora::inventory {

void registerStockScreens();

} // namespace velmora::inventory
