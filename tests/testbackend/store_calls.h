#pragma once

// Calls to a test backend as the dashboard makes them, for the tests of the demo store alone.

#include "auth_routes.h"
#include "demo_store.h"
#include "test_backend.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace velmora::store_calls {

struct Result {
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

inline Result fetch(QNetworkAccessManager& network, QNetworkRequest request, const QByteArray& verb,
                    const QByteArray& body = {}) {
    QNetworkReply* reply = network.sendCustomRequest(request, verb, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    Result r{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
             reply->error()};
    reply->deleteLater();
    return r;
}

// A call as the dashboard makes it: in a language, signed in as a merchant (0: no login token).
inline Json callAs(QNetworkAccessManager& network, const testbackend::TestBackend& backend,
                   const QString& target, const char* language, qint64 merchant,
                   const QByteArray& verb = "GET", const Json& body = Json()) {
    QNetworkRequest request(QUrl(backend.baseUrl().toString() + target));
    request.setRawHeader("Accept-Language", language);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    if (merchant != 0) {
        const QString token = velmora::testbackend::AuthRoutes::makeJwt(Json{
            {"MerchantID", QString::number(merchant).toStdString()}, {"services", "Ecommerce, WhatsApp"}});
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    }
    const Result result =
        fetch(network, request, verb, body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump()));
    return result.status == 200 ? Json::parse(result.body.toStdString()) : Json(result.status);
}

// A form the dashboard posts as multipart fields (pictures, settings), in a language as a merchant.
inline Json postFormAs(QNetworkAccessManager& network, const testbackend::TestBackend& backend,
                       const QString& target, const char* language, qint64 merchant,
                       const std::vector<std::pair<QByteArray, QByteArray>>& fields) {
    const QByteArray boundary = "store-calls-form";
    QByteArray body;
    for (const auto& [name, value] : fields)
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" +
                value + "\r\n";
    body += "--" + boundary + "--\r\n";
    QNetworkRequest request(QUrl(backend.baseUrl().toString() + target));
    request.setRawHeader("Accept-Language", language);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=" + boundary);
    const QString token = velmora::testbackend::AuthRoutes::makeJwt(
        Json{{"MerchantID", QString::number(merchant).toStdString()}, {"services", "Ecommerce, WhatsApp"}});
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    const Result result = fetch(network, request, "POST", body);
    return result.status == 200 ? Json::parse(result.body.toStdString()) : Json(result.status);
}

// (Re)starts the demo store on a database file of its own, on what it kept there before: a restart as
// the merchant's store has one.
inline void startKeptStore(const QString& database, std::unique_ptr<testbackend::TestBackend>& backend,
                           std::unique_ptr<testbackend::DemoStore>& store) {
    store.reset();
    backend = std::make_unique<testbackend::TestBackend>();
    store = std::make_unique<testbackend::DemoStore>(*backend, QStringLiteral(":/data/demo"),
                                                     testbackend::DemoStore::Keeping{.database = database});
    ASSERT_EQ(store->keepingError(), "");
    ASSERT_NE(backend->listen(), 0);
}

// The demo store on a database file in a folder of its own, started again on what it kept there as often
// as a test asks, and the network its calls go through.
struct KeptStore {
    QTemporaryDir folder;
    QNetworkAccessManager network;
    std::unique_ptr<testbackend::TestBackend> backend;
    std::unique_ptr<testbackend::DemoStore> store;

    void start() {
        ASSERT_TRUE(folder.isValid());
        startKeptStore(folder.filePath(QStringLiteral("store.sqlite")), backend, store);
    }
};

} // namespace velmora::store_calls
