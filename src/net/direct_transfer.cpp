#include "net/direct_transfer.h"

#include "net/api_manager.h"
#include "net/requests_underway.h"
#include "net/transport.h"

#include <QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace velmora::net {
namespace direct_transfer {

struct LaterDeleter {
    void operator()(QNetworkReply* reply) const {
        if (reply) reply->deleteLater();
    }
};

QByteArray contentTypeOf(const QString& fileName) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    return type.isValid() && !type.isDefault() ? type.name().toUtf8()
                                               : QByteArrayLiteral("application/octet-stream");
}

// The request to the API host with the bearer, or nothing when the address is not one the token may go to.
std::optional<QNetworkRequest> requestTo(const QString& pathAndQuery, DirectAnswer& refused) {
    APIManager& layer = APIManager::instance();
    const QUrl address(layer.apiBase() + pathAndQuery);
    if (!isAllowedAddress(address) || !sameOrigin(address, layer.apiHost())) {
        refused.error = QStringLiteral("address refused: ") + addressForLog(address);
        return std::nullopt;
    }
    QNetworkRequest request(address);
    // The bearer and the interface's language, as every call carries them: the server writes its words
    // (an import's field names, its refusals) in the page's language.
    for (const auto& [name, value] :
         APIManager::standardHeaders(address, layer.loginToken().getToken().value_or(QString())))
        request.setRawHeader(name, value);
    // No redirect is followed: the token must not travel on to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(kDirectTransferTimeoutMs);
    return request;
}

QCoro::Task<DirectAnswer> finish(QNetworkReply* sent) {
    std::unique_ptr<QNetworkReply, LaterDeleter> reply(sent);
    co_await sent;
    DirectAnswer answer;
    answer.body = sent->readAll();
    answer.status = httpStatus(*sent);
    if (!answer.status) answer.error = sent->errorString();
    co_return answer;
}

} // namespace direct_transfer

Json DirectAnswer::json() const {
    if (body.isEmpty()) return nullptr;
    return Json::parse(body.toStdString(), nullptr, false);
}

QCoro::Task<DirectAnswer> directGet(QString pathAndQuery, DirectHeaders headers) {
    DirectAnswer refused;
    std::optional<QNetworkRequest> request = direct_transfer::requestTo(pathAndQuery, refused);
    if (!request) co_return refused;
    for (const auto& [name, value] : headers)
        request->setRawHeader(name, value);
    APIManager& layer = APIManager::instance();
    const RequestUnderway underway(&layer);
    co_return co_await direct_transfer::finish(layer.network().get(*request));
}

QCoro::Task<DirectAnswer> directUpload(QString pathAndQuery, DirectFile file) {
    DirectAnswer refused;
    std::optional<QNetworkRequest> request = direct_transfer::requestTo(pathAndQuery, refused);
    if (!request) co_return refused;
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    QString quotedName = file.name;
    quotedName.replace(u'"', u'_');
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArray("form-data; name=\"file\"; filename=\"") + quotedName.toUtf8() + '"');
    part.setHeader(QNetworkRequest::ContentTypeHeader, direct_transfer::contentTypeOf(file.name));
    part.setBody(file.bytes);
    multipart->append(part);
    APIManager& layer = APIManager::instance();
    const RequestUnderway underway(&layer);
    QNetworkReply* reply = layer.network().post(*request, multipart);
    multipart->setParent(reply);
    co_return co_await direct_transfer::finish(reply);
}

QCoro::Task<DirectAnswer> directPostJson(QString path, Json body) {
    DirectAnswer refused;
    std::optional<QNetworkRequest> request = direct_transfer::requestTo(path, refused);
    if (!request) co_return refused;
    request->setRawHeader("Content-Type", "application/json");
    APIManager& layer = APIManager::instance();
    const RequestUnderway underway(&layer);
    co_return co_await direct_transfer::finish(
        layer.network().post(*request, QByteArray::fromStdString(body.dump())));
}

} // namespace velmora::net
