#pragma once

// The payment, wallet and currency calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in payment_endpoints.cpp.

#include "api/endpoint_types.h"

namespace velmora::api {

class PaymentEndpoints {
public:
};

} // namespace velmora::api
