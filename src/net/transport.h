#pragma once

// The few rules every transfer of the layer follows: which addresses may be reached, how they appear in
// debug lines, how a finished reply is read.

#include "core/json.h"
#include "net/api_response.h"

#include <QNetworkRequest>
#include <QString>
#include <QUrl>

class QNetworkReply;

namespace velmora::net {

// HTTPS to any host, with the platform's normal certificate validation; plain http only to a loopback
// host (the local backend and tests).
[[nodiscard]] bool isAllowedAddress(const QUrl& url);

// The address as debug lines carry it: scheme, host, port and path, never the query (invitation tokens
// travel in queries) nor user information.
[[nodiscard]] QString addressForLog(const QUrl& url);

// Whether two addresses share scheme, host and port.
[[nodiscard]] bool sameOrigin(const QUrl& a, const QUrl& b);

// The reply's status, or nothing when no answer arrived.
[[nodiscard]] std::optional<int> httpStatus(const QNetworkReply& reply);

// The transport error of a finished reply, or nothing when it answered with 200–299.
[[nodiscard]] std::optional<TransportError> transportErrorOf(QNetworkReply& reply, const QByteArray& body);

// A decoded answer body: nothing for an empty body, the JSON value, or the text itself when it is no JSON.
[[nodiscard]] Json decodeBody(const QByteArray& body);

} // namespace velmora::net
