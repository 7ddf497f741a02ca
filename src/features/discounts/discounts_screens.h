#pragma once

namespace velmora::discounts {

// The discounts list and the discount editor in the screen catalogue.
void registerDiscountsScreens();

} // namespace velmora::discounts
