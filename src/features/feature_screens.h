#pragma once

namespace velmora::features {

// Registers every written screen with the route table's screen catalogue; start-up calls it once,
// before the first route opens. Each area adds its own register function here.
void registerFeatureScreens();

} // namespace velmora::features
