#pragma once

namespace velmora::overview {

// Registers the notifications page, the bug log and the store overview with the screen catalogue.
void registerOverviewScreens();

} // namespace velmora::overview
