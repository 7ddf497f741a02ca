#pragma once

// Registers the products screens in the screen catalogue (called once from features/feature_screens.cpp).

namespace velmora::products {

void registerProductsScreens();

} // namespace velmora::products
