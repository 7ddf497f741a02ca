#pragma once

// The server's envelope around nearly every answer: {"success", "message", "returnedValue",
// "errorCode"}, with the returned value converted to the entity the caller expects.

#include "core/json.h"

#include <QString>

#include <optional>

namespace velmora::net {

template <class T = Json> struct IsSuccessEntity {
    std::optional<bool> success;
    std::optional<QString> message;
    Json returnedValue;                   // as received
    std::optional<T> returnedValueEntity; // returnedValue converted to T
    std::optional<qint64> errorCode;
};

// Reads the four keys of a decoded answer; a missing key gives nothing. An answer that is no object, or
// a key of the wrong kind, raises velmora::ConversionError.
[[nodiscard]] IsSuccessEntity<Json> readEnvelope(const Json& answer);

} // namespace velmora::net
