#pragma once

// The storefront design area's screens in the screen catalogue, and its design bar in every page frame.

namespace velmora::storefront {

void registerStorefrontScreens();

} // namespace velmora::storefront
