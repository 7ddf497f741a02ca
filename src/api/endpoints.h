#pragma once

// What every domain object of the endpoint catalogue is made of: the request layer it was built over,
// and the result types its methods return. A domain header includes this and the records it returns,
// nothing more, so that a screen calling orders does not compile against the messaging records.

#include "core/json.h"
#include "net/result.h"

#include <QString>

#include <optional>

// A request record: what a call sends, filled by name with designated initialisers,
//
//     co_await APICaller::instance().inbox().saveSalesStage({.name = n, .color = c, .isLost = true});
//
// Its members are listed in the order the body sends them (designated initialisers follow that order);
// its writer is one field table in the domain source (VELMORA_REQUEST_IMPL in endpoint_support.h).
// appendTo adds the keys after those already in a body (an id that goes first, say).
#define VELMORA_REQUEST(Name)                                                                                \
    [[nodiscard]] Json toJson() const;                                                                       \
    void appendTo(Json& body) const;

namespace velmora::net {
class APIManager;
class TokenObject;
} // namespace velmora::net

namespace velmora::api {

using net::ComposedReply;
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
