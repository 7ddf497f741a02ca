#pragma once

// The subscription and add-on calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in subscription_endpoints.cpp.

#include "api/endpoint_types.h"

namespace velmora::api {

class SubscriptionEndpoints {
public:
};

} // namespace velmora::api
