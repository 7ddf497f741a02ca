#pragma once

// The shipping and delivery calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in shipping_endpoints.cpp.

#include "api/endpoint_types.h"

namespace velmora::api {

class ShippingEndpoints {
public:
};

} // namespace velmora::api
