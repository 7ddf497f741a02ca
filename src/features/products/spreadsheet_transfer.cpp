#include "features/products/spreadsheet_transfer.h"

#include "features/products/product_dimensions_rules.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "net/api_manager.h"
#include "net/requests_underway.h"
#include "net/transport.h"
#include "platform/file_dialogs.h"
#include "ui/loading_overlay.h"
#include "ui/toasts.h"

#include <QCoroNetworkReply>
#include <QDateTime>
#include <QFile>
#include <QHttpMultiPart>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <memory>

namespace velmora::products {
namespace spreadsheet_transfer {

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
    net::APIManager& layer = net::APIManager::instance();
    const QUrl address(layer.apiBase() + pathAndQuery);
    if (!net::isAllowedAddress(address) || !net::sameOrigin(address, layer.apiHost())) {
        refused.error = QStringLiteral("address refused: ") + net::addressForLog(address);
        return std::nullopt;
    }
    QNetworkRequest request(address);
    request.setRawHeader("Authorization",
                         "Bearer " + layer.loginToken().getToken().value_or(QString()).toUtf8());
    // No redirect is followed: the token must not travel on to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

QCoro::Task<DirectAnswer> finish(QNetworkReply* sent) {
    std::unique_ptr<QNetworkReply, LaterDeleter> reply(sent);
    co_await sent;
    DirectAnswer answer;
    answer.body = sent->readAll();
    answer.status = net::httpStatus(*sent);
    if (!answer.status) answer.error = sent->errorString();
    co_return answer;
}

} // namespace spreadsheet_transfer

Json DirectAnswer::json() const {
    if (body.isEmpty()) return nullptr;
    return Json::parse(body.toStdString(), nullptr, false);
}

QCoro::Task<DirectAnswer> downloadWorkbook(QString path) {
    DirectAnswer refused;
    std::optional<QNetworkRequest> request = spreadsheet_transfer::requestTo(path, refused);
    if (!request) co_return refused;
    request->setRawHeader("Accept", kWorkbookType);
    request->setRawHeader("Accept-Language", l10n::arabicInterface() ? "ar" : "en");
    net::APIManager& layer = net::APIManager::instance();
    const net::RequestUnderway underway(&layer);
    co_return co_await spreadsheet_transfer::finish(layer.network().get(*request));
}

QCoro::Task<DirectAnswer> uploadWorkbook(QString pathAndQuery, DirectFile file) {
    DirectAnswer refused;
    std::optional<QNetworkRequest> request = spreadsheet_transfer::requestTo(pathAndQuery, refused);
    if (!request) co_return refused;
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    QString quotedName = file.name;
    quotedName.replace(u'"', u'_');
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArray("form-data; name=\"file\"; filename=\"") + quotedName.toUtf8() + '"');
    part.setHeader(QNetworkRequest::ContentTypeHeader, spreadsheet_transfer::contentTypeOf(file.name));
    part.setBody(file.bytes);
    multipart->append(part);
    net::APIManager& layer = net::APIManager::instance();
    const net::RequestUnderway underway(&layer);
    QNetworkReply* reply = layer.network().post(*request, multipart);
    multipart->setParent(reply);
    co_return co_await spreadsheet_transfer::finish(reply);
}

QCoro::Task<DirectAnswer> postJson(QString path, Json body) {
    DirectAnswer refused;
    std::optional<QNetworkRequest> request = spreadsheet_transfer::requestTo(path, refused);
    if (!request) co_return refused;
    request->setRawHeader("Content-Type", "application/json");
    net::APIManager& layer = net::APIManager::instance();
    const net::RequestUnderway underway(&layer);
    co_return co_await spreadsheet_transfer::finish(
        layer.network().post(*request, QByteArray::fromStdString(body.dump())));
}

QCoro::Task<> exportWorkbook(QWidget* context, QString path, QString namePrefix) {
    QPointer<QWidget> self(context);
    LoadingHold hold(context);
    const QString name = spreadsheetName(namePrefix, QDateTime::currentDateTime());
    const DirectAnswer answer = co_await downloadWorkbook(path);
    hold.release();
    if (!self) co_return;
    const QString failed = S::current().PRODUCTSVIEW_exportFailed() + QStringLiteral(": ");
    if (!answer.status) {
        toastErrorShow(failed + answer.error);
        co_return;
    }
    if (*answer.status != 200 || answer.body.isEmpty()) {
        toastErrorShow(failed + QString::number(*answer.status));
        co_return;
    }
    const SavedFile saved = saveWorkbook(name, answer.body);
    if (!saved.error.isEmpty()) toastErrorShow(failed + saved.error);
    if (saved.saved) toastSuccessShow(S::current().PRODUCTSVIEW_productsExportedSuccessfully());
}

SavedFile saveWorkbook(const QString& suggestedName, const QByteArray& bytes) {
    const std::optional<QString> path = platform::FileDialogs::current().saveFile(
        suggestedName, {{QStringLiteral("Excel"), {QStringLiteral("xlsx")}}});
    if (!path) return {};
    QFile out(*path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        return {.saved = false, .error = out.errorString()};
    return {.saved = true};
}

PickedFile pickWorkbook() {
    const QStringList paths = platform::FileDialogs::current().openFiles(
        {{QStringLiteral("Excel files"), {QStringLiteral("xlsx")}}}, false);
    if (paths.isEmpty()) return {};
    QFile in(paths.front());
    if (!in.open(QIODevice::ReadOnly)) return {.file = std::nullopt, .error = in.errorString()};
    // The base name whatever the separator the path was written with.
    QString name = paths.front();
    name = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    return {.file = DirectFile{in.readAll(), name}, .error = {}};
}

} // namespace velmora::products
