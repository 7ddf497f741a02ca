#pragma once

// The inbox and sales-stage calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in inbox_endpoints.cpp.

#include "api/endpoint_types.h"

namespace velmora::api {

class InboxEndpoints {
public:
};

} // namespace velmora::api
