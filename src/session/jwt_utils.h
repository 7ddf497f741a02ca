#pragma once

// Reads the claims of the login token. The claims only shape the interface (which services and pages
// show); the server checks every right itself, so the signature is not verified here.

#include "core/json.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::session {

struct JwtUtils {
    // The payload object of a three-part token; the empty object for anything else.
    [[nodiscard]] static Json decodePayload(const QString& token);
    // "services": its text form split at ",", parts trimmed and lower-cased, empty parts dropped.
    [[nodiscard]] static QStringList services(const Json& payload);
    // "MerchantID": its text form as a decimal integer; nothing when it does not parse.
    [[nodiscard]] static std::optional<qint64> merchantId(const Json& payload);
};

} // namespace velmora::session
