#include "models/registry.h"

namespace velmora {

void registerRecordTypes(JsonConvertClassCollection& registry) {
    models::registerStoreRecords(registry);
    models::registerCommerceRecords(registry);
    models::registerMessagingRecords(registry);
}

} // namespace velmora
