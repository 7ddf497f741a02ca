#pragma once

// The delivery screens' entries in the screen catalogue.

namespace velmora::shipping {

void registerShippingScreens();

} // namespace velmora::shipping
