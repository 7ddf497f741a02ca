#pragma once

// The channel, business number and messaging-settings calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in channel_endpoints.cpp.

#include "api/endpoint_types.h"

namespace velmora::api {

class ChannelEndpoints {
public:
};

} // namespace velmora::api
