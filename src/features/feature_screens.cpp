#include "features/feature_screens.h"

#include "features/entry/entry_screens.h"

namespace velmora::features {

void registerFeatureScreens() {
    entry::registerEntryScreens();
}

} // namespace velmora::features
