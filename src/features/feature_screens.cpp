#include "features/feature_screens.h"

namespace velmora::features {

void registerFeatureScreens() {}

} // namespace velmora::features
