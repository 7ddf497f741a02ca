#include "models/registry.h"

namespace velmora::models {

void registerStoreRecords(JsonConvertClassCollection& registry) {
    (void)registry;
}

} // namespace velmora::models
