#pragma once

// The customer, discount, cart-recovery and rating calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in customer_endpoints.cpp.

#include "api/endpoint_types.h"

namespace velmora::api {

class CustomerEndpoints {
public:
};

} // namespace velmora::api
