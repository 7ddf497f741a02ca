#pragma once

#include "core/json_convert.h"

namespace velmora::models {

// Each domain enters its records in registry order; registerRecordTypes() calls them in this order.
void registerStoreRecords(JsonConvertClassCollection& registry);
void registerCommerceRecords(JsonConvertClassCollection& registry);
void registerMessagingRecords(JsonConvertClassCollection& registry);

} // namespace velmora::models
