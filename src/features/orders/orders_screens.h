#pragma once

namespace velmora::orders {

// Registers the orders list and the order details screen with the screen catalogue.
void registerOrdersScreens();

} // namespace velmora::orders
