#pragma once

// The plain HTTP client for stored files (pictures, invoices, waybills, attachments): GET and HEAD
// outside the request layer, on the layer's network with the platform's normal certificate validation,
// with no header of the program's own and never the authorization header. Addresses (and every redirect)
// must pass isAllowedAddress: https anywhere, plain http only to a loopback host.

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace velmora::net {

struct PlainResponse {
    std::optional<int> status; // nothing when no answer arrived (refused address, no connection)
    QByteArray body;           // empty for a HEAD
    std::optional<qint64> contentLength;
    QByteArray contentType;
    QString error; // why there is no usable answer; empty when one arrived

    [[nodiscard]] bool ok() const { return status == 200; }
};

class PlainHttpClient {
public:
    // Bytes received so far and the total, or -1 while the total is unknown.
    using Progress = std::function<void(qint64 received, qint64 total)>;

    [[nodiscard]] static QCoro::Task<PlainResponse> get(QUrl url, Progress progress = {});
    [[nodiscard]] static QCoro::Task<PlainResponse> head(QUrl url);
};

} // namespace velmora::net
