#pragma once

// The Meta advertising screens for the catalogue.

namespace velmora::ads {

void registerAdsScreens();

} // namespace velmora::ads
