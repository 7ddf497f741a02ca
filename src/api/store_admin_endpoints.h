#pragma once

// The store administration and team calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in store_admin_endpoints.cpp.

#include "api/endpoint_types.h"

namespace velmora::api {

class StoreAdminEndpoints {
public:
};

} // namespace velmora::api
