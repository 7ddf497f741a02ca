#pragma once

// The AI console calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in ai_console_endpoints.cpp.

#include "api/endpoint_types.h"

namespace velmora::api {

class AiConsoleEndpoints {
public:
};

} // namespace velmora::api
