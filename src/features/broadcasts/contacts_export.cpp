#include "features/broadcasts/contacts_export.h"

#include "net/api_manager.h"
#include "net/requests_underway.h"
#include "net/transport.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace velmora::broadcasts {

namespace contacts_export {
struct LaterDeleter {
    void operator()(QNetworkReply* reply) const {
        if (reply) reply->deleteLater();
    }
};
} // namespace contacts_export

QCoro::Task<ContactsExportAnswer> requestContactsExport(Json body, QString language) {
    ContactsExportAnswer answer;
    net::APIManager& layer = net::APIManager::instance();
    const QUrl address(layer.apiBase() + QLatin1String(kContactsExportPath));
    // The bearer token leaves only for the API host itself, over https (plain http on loopback only).
    if (!net::isAllowedAddress(address) || !net::sameOrigin(address, layer.apiHost())) {
        answer.error = QStringLiteral("address refused: ") + net::addressForLog(address);
        co_return answer;
    }
    const std::optional<QString> token = layer.loginToken().getToken();
    QNetworkRequest request(address);
    request.setRawHeader("Accept", kWorkbookType);
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Authorization", "Bearer " + token.value_or(QString()).toUtf8());
    request.setRawHeader("Accept-Language", language.toUtf8());
    // No redirect is followed: the token must not travel on to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const net::RequestUnderway underway(&layer);
    std::unique_ptr<QNetworkReply, contacts_export::LaterDeleter> reply(
        layer.network().post(request, QByteArray::fromStdString(body.dump())));
    QNetworkReply* raw = reply.get();
    co_await raw;
    answer.body = raw->readAll();
    answer.status = net::httpStatus(*raw);
    if (!answer.status) answer.error = raw->errorString();
    co_return answer;
}

std::optional<QString> exportFailure(const ContactsExportAnswer& answer) {
    if (!answer.status) return answer.error;
    if (*answer.status != 200 || answer.body.isEmpty()) return QString::number(*answer.status);
    return std::nullopt;
}

} // namespace velmora::broadcasts
