#include "net/api_response.h"

namespace velmora::net {

QByteArray methodName(RequestType type) {
    switch (type) {
    case RequestType::GET:
        return "GET";
    case RequestType::POST:
        return "POST";
    case RequestType::PUT:
        return "PUT";
    case RequestType::DELETE:
        return "DELETE";
    }
    return "GET";
}

QString toString(RequestType type) {
    return QStringLiteral("RequestType.") + QString::fromLatin1(methodName(type));
}

bool TransportError::isConnectionError() const {
    if (status) return false;
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

QString TransportError::text() const {
    if (status) return QStringLiteral("The server answered with status code %1.").arg(*status);
    switch (error) {
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("The connection closed before the server answered.");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("The secure connection could not be established.");
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("The request was cancelled.");
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return QStringLiteral("The address is not allowed.");
    default:
        return QStringLiteral("The request could not be completed.");
    }
}

} // namespace velmora::net
