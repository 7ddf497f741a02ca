#include "models/registry.h"

namespace velmora::models {

void registerCommerceRecords(JsonConvertClassCollection& registry) {
    (void)registry;
}

} // namespace velmora::models
