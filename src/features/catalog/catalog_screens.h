#pragma once

// Registers the catalog's structure screens in the screen catalogue (called once from
// features/feature_screens.cpp).

namespace velmora::catalog {

void registerCatalogScreens();

} // namespace velmora::catalog
