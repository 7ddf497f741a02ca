#include "net/plain_http_client.h"

#include "net/api_manager.h"
#include "net/requests_underway.h"
#include "net/transport.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace velmora::net {
namespace plain_http_client_detail {

struct LaterDeleter {
    void operator()(QNetworkReply* reply) const {
        if (reply) reply->deleteLater();
    }
};

enum class Method { get, head };

QCoro::Task<PlainResponse> fetch(Method method, QUrl url, PlainHttpClient::Progress progress) {
    PlainResponse response;
    if (!isAllowedAddress(url)) {
        response.error = QStringLiteral("address refused: ") + addressForLog(url);
        co_return response;
    }
    QNetworkRequest request(url);
    // Each hop of a redirect is checked like the address itself.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    // head() rather than a custom verb: only then does the reply expect no body after the headers.
    QNetworkAccessManager& network = APIManager::instance().network();
    const RequestUnderway underway(&APIManager::instance());
    std::unique_ptr<QNetworkReply, LaterDeleter> reply(method == Method::head ? network.head(request)
                                                                              : network.get(request));
    QNetworkReply* raw = reply.get();
    QObject::connect(raw, &QNetworkReply::redirected, raw, [raw](const QUrl& target) {
        if (isAllowedAddress(target))
            emit raw->redirectAllowed();
        else
            raw->abort();
    });
    if (progress) QObject::connect(raw, &QNetworkReply::downloadProgress, raw, progress);
    co_await raw;
    response.body = raw->readAll();
    response.status = httpStatus(*raw);
    if (const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader); length.isValid())
        response.contentLength = length.toLongLong();
    response.contentType = raw->rawHeader("Content-Type");
    if (!response.status) response.error = raw->errorString();
    co_return response;
}

} // namespace plain_http_client_detail

QCoro::Task<PlainResponse> PlainHttpClient::get(QUrl url, Progress progress) {
    return plain_http_client_detail::fetch(plain_http_client_detail::Method::get, std::move(url),
                                           std::move(progress));
}

QCoro::Task<PlainResponse> PlainHttpClient::head(QUrl url) {
    return plain_http_client_detail::fetch(plain_http_client_detail::Method::head, std::move(url), {});
}

} // namespace velmora::net
