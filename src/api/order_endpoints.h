#pragma once

// The order and return calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in order_endpoints.cpp.

#include "api/endpoint_types.h"

namespace velmora::api {

class OrderEndpoints {
public:
};

} // namespace velmora::api
