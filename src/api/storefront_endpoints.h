#pragma once

// The storefront look calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in storefront_endpoints.cpp.

#include "api/endpoint_types.h"

namespace velmora::api {

class StorefrontEndpoints {
public:
};

} // namespace velmora::api
