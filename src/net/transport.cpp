#include "net/transport.h"

#include <QHostAddress>
#include <QNetworkReply>

namespace velmora::net {

bool isAllowedAddress(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    if (scheme != QLatin1String("http")) return false;
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString addressForLog(const QUrl& url) {
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    const auto defaultPort = [](const QUrl& u) {
        return u.port(u.scheme().toLower() == QLatin1String("https") ? 443 : 80);
    };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && defaultPort(a) == defaultPort(b);
}

std::optional<int> httpStatus(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return std::nullopt;
    return status.toInt();
}

std::optional<TransportError> transportErrorOf(QNetworkReply& reply, const QByteArray& body) {
    const auto status = httpStatus(reply);
    if (reply.error() == QNetworkReply::NoError && status && *status >= 200 && *status <= 299)
        return std::nullopt;
    TransportError error;
    error.error = reply.error() == QNetworkReply::NoError ? QNetworkReply::UnknownServerError : reply.error();
    error.status = status;
    error.body = body;
    return error;
}

Json decodeBody(const QByteArray& body) {
    if (body.isEmpty()) return nullptr;
    Json value = parseJson(body);
    if (value.is_discarded()) return Json(body.toStdString());
    return value;
}

} // namespace velmora::net
