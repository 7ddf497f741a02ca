#include "auth_routes.h"
#include "hub_endpoint.h"
#include "test_backend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QWebSocket>

#include <gtest/gtest.h>

using velmora::testbackend::Answer;
using velmora::testbackend::TestBackend;

namespace {

struct Result {
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

Result fetch(QNetworkAccessManager& network, QNetworkRequest request, const QByteArray& verb,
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

class TestBackendTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(backend.listen(), 0); }
    QNetworkRequest at(const QString& target) {
        return QNetworkRequest(QUrl(backend.baseUrl().toString() + target));
    }
    TestBackend backend;
    QNetworkAccessManager network;
};

} // namespace

TEST_F(TestBackendTest, RecordsRequestsAndAnswersWithEnvelopes) {
    backend.setAnswer("POST", "/api/Things/Save", Answer::envelope(Json{{"id", 3}}));
    QNetworkRequest request = at("/api/Things/Save?a=1&b=x%20y");
    request.setRawHeader("authorization", "Bearer abc");
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    const Result result = fetch(network, request, "POST", R"({"Name":"n","Id":2})");
    EXPECT_EQ(result.status, 200);
    const Json body = Json::parse(result.body.toStdString());
    EXPECT_EQ(body.dump(), R"({"success":true,"message":null,"returnedValue":{"id":3},"errorCode":null})");

    ASSERT_EQ(backend.requests().size(), 1);
    const auto& recorded = backend.requests().first();
    EXPECT_EQ(recorded.method, "POST");
    EXPECT_EQ(recorded.path, "/api/Things/Save");
    EXPECT_EQ(recorded.query, "a=1&b=x%20y");
    EXPECT_EQ(recorded.header("Authorization"), "Bearer abc");
    EXPECT_EQ(recorded.json().dump(), R"({"Name":"n","Id":2})"); // key order as sent
}

TEST_F(TestBackendTest, OnceAnswersComeFirstThenTheStandingOne) {
    backend.once("GET", "/api/x", Answer::withStatus(503));
    backend.once("GET", "/api/x", Answer::withStatus(400));
    backend.setAnswer("GET", "/api/x", Answer::envelope(1));
    EXPECT_EQ(fetch(network, at("/api/x"), "GET").status, 503);
    EXPECT_EQ(fetch(network, at("/api/x"), "GET").status, 400);
    EXPECT_EQ(fetch(network, at("/api/x"), "GET").status, 200);
    EXPECT_EQ(fetch(network, at("/api/x"), "GET").status, 200);
    EXPECT_EQ(fetch(network, at("/api/unknown"), "GET").status, 404);
}

TEST_F(TestBackendTest, DelaysDropsAndStreams) {
    Answer slow = Answer::envelope(true);
    slow.delayMs = 150;
    backend.setAnswer("GET", "/api/slow", slow);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(fetch(network, at("/api/slow"), "GET").status, 200);
    EXPECT_GE(timer.elapsed(), 140);

    backend.setAnswer("GET", "/api/drop", Answer::dropped());
    EXPECT_NE(fetch(network, at("/api/drop"), "GET").error, QNetworkReply::NoError);

    Answer stream;
    stream.headers = {{"Content-Type", "text/event-stream"}};
    stream.chunks = {{"data: 1\n", 0}, {"\ndata: 2\n\n", 30}};
    backend.setAnswer("POST", "/api/stream", stream);
    const Result streamed = fetch(network, at("/api/stream"), "POST");
    EXPECT_EQ(streamed.body, "data: 1\n\ndata: 2\n\n");
}

TEST_F(TestBackendTest, ServesTheDemoStore) {
    backend.loadDemoStore();
    const Result result = fetch(network, at("/api/Core/Company/GetMyCompany"), "GET");
    EXPECT_EQ(result.status, 200);
    EXPECT_TRUE(Json::parse(result.body.toStdString())["returnedValue"].contains("nameAr"));
}

TEST_F(TestBackendTest, WronglyTypedClientJsonIsABadRequestAndTheBackendStaysUp) {
    velmora::testbackend::AuthRoutes auth(backend);
    QNetworkRequest tokenRequest = at(velmora::testbackend::AuthRoutes::kTokenPath);
    tokenRequest.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    const Result issued = fetch(network, tokenRequest, "POST", "{}");
    ASSERT_EQ(issued.status, 200);
    const Json token = Json::parse(issued.body.toStdString())["returnedValue"]["tokenString"];
    QNetworkRequest login = at(velmora::testbackend::AuthRoutes::kLoginPath);
    login.setRawHeader("Authorization", "Bearer " + QByteArray::fromStdString(token.get<std::string>()));
    login.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    EXPECT_EQ(fetch(network, login, "POST", R"({"userTypeId":2,"email":5,"password":"x"})").status, 400);

    // The hub's handshake and messages: a wrongly typed member is refused or ignored, never thrown.
    const QString hubPath = QString::fromLatin1(velmora::testbackend::HubEndpoint::defaultPath);
    // Sends the messages once connected; the answers until the first one (or the end of the connection).
    const auto exchange = [&](const QStringList& messages) {
        const QByteArray negotiation =
            fetch(network, at(hubPath + "/negotiate?negotiateVersion=1"), "POST").body;
        QUrl socketUrl = backend.baseUrl();
        socketUrl.setScheme(QStringLiteral("ws"));
        socketUrl.setPath(hubPath);
        socketUrl.setQuery(QStringLiteral("id=") +
                           QString::fromStdString(
                               Json::parse(negotiation.toStdString())["connectionToken"].get<std::string>()));
        QWebSocket socket;
        QStringList answers;
        QEventLoop loop;
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [&](const QString& text) {
            answers << text;
            loop.quit();
        });
        QObject::connect(&socket, &QWebSocket::connected, [&] {
            for (const QString& message : messages)
                socket.sendTextMessage(message);
        });
        QObject::connect(&socket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        socket.open(socketUrl);
        loop.exec();
        return answers;
    };
    EXPECT_EQ(exchange({"{\"protocol\":5,\"version\":\"1\"}\x1e"}),
              QStringList{"{\"error\":\"Unsupported protocol\"}\x1e"});
    EXPECT_EQ(exchange({"{\"protocol\":\"json\",\"version\":1}\x1e", "{\"type\":\"close\"}\x1e",
                        "{\"type\":[7]}\x1e"}),
              QStringList{"{}\x1e"});

    // Still serving.
    EXPECT_EQ(fetch(network, at("/api/unknown"), "GET").status, 404);
}
