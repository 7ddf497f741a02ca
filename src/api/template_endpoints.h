#pragma once

// The template, slot, contact and broadcast calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in template_endpoints.cpp.

#include "api/endpoint_types.h"

namespace velmora::api {

class TemplateEndpoints {
public:
};

} // namespace velmora::api
