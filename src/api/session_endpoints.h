#pragma once

// The session, dashboard and notification calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in session_endpoints.cpp.

#include "api/endpoint_types.h"

namespace velmora::api {

class SessionEndpoints {
public:
};

} // namespace velmora::api
