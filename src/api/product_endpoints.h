#pragma once

// The product, variant and digital-file calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in product_endpoints.cpp.

#include "api/endpoint_types.h"

namespace velmora::api {

class ProductEndpoints {
public:
};

} // namespace velmora::api
