#pragma once

// The classification, brand and tag calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in classification_endpoints.cpp.

#include "api/endpoint_types.h"

namespace velmora::api {

class ClassificationEndpoints {
public:
};

} // namespace velmora::api
