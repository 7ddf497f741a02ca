#include "models/registry.h"

namespace velmora::models {

void registerMessagingRecords(JsonConvertClassCollection& registry) {
    (void)registry;
}

} // namespace velmora::models
