#pragma once

// The inventory, branch and purchasing calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in inventory_endpoints.cpp.

#include "api/endpoint_types.h"

namespace velmora::api {

class InventoryEndpoints {
public:
};

} // namespace velmora::api
