#pragma once

// What every domain object of the endpoint catalogue is made of: the request layer it was built over,
// and the result types its methods return. A domain header includes this and the records it returns,
// nothing more, so that a screen calling orders does not compile against the messaging records.

#include "core/json.h"
#include "net/result.h"

#include <QString>

#include <optional>

namespace velmora::net {
class APIManager;
class TokenObject;
} // namespace velmora::net

namespace velmora::api {

using net::Reply;
using net::Result;

class Endpoints {
public:
    explicit Endpoints(net::APIManager& layer)
        : m_layer(layer) {}

protected:
    net::APIManager& m_layer;
};

} // namespace velmora::api
