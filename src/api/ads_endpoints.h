#pragma once

// The Meta advertising calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in ads_endpoints.cpp.

#include "api/endpoint_types.h"

namespace velmora::api {

class AdsEndpoints {
public:
};

} // namespace velmora::api
