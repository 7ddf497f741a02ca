#include "net/net_fixture.h"
#include "net/plain_http_client.h"

namespace velmora::test {
namespace {

using PlainHttpClientTest = NetTest;

TEST_F(PlainHttpClientTest, StoredFilesAreFetchedWithoutTheProgramsHeaders) {
    signIn();
    backend.setAnswer("GET", "/files/a.png", testbackend::Answer{.body = "picture-bytes"});
    backend.setAnswer("HEAD", "/files/a.png", testbackend::Answer{.body = "picture-bytes"});
    QList<qint64> received;
    const net::PlainResponse got = QCoro::waitFor(net::PlainHttpClient::get(
        QUrl(at("/files/a.png")), [&](qint64 bytes, qint64) { received << bytes; }));
    EXPECT_TRUE(got.ok());
    EXPECT_EQ(got.body, "picture-bytes");
    EXPECT_FALSE(received.isEmpty());
    const auto request = backend.lastRequestTo("/files/a.png");
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->hasHeader("Authorization"));

    const net::PlainResponse head = QCoro::waitFor(net::PlainHttpClient::head(QUrl(at("/files/a.png"))));
    EXPECT_TRUE(head.ok());
    EXPECT_TRUE(head.body.isEmpty());
    EXPECT_EQ(head.contentLength, 13);
    EXPECT_EQ(backend.lastRequestTo("/files/a.png")->method, "HEAD");
}

TEST_F(PlainHttpClientTest, OnlyAllowedAddressesAreReached) {
    for (const QString& address :
         {QStringLiteral("http://example.com/a.pdf"), QStringLiteral("file:///etc/passwd")}) {
        SCOPED_TRACE(address.toStdString());
        const net::PlainResponse response = QCoro::waitFor(net::PlainHttpClient::get(QUrl(address)));
        EXPECT_FALSE(response.status);
        EXPECT_FALSE(response.error.isEmpty());
    }
    EXPECT_TRUE(backend.requests().isEmpty());

    // A redirect to an allowed address is followed (each hop is checked like the first).
    backend.setAnswer("GET", "/files/b.png", testbackend::Answer{.body = "b"});
    backend.setAnswer(
        "GET", "/moved",
        testbackend::Answer{.status = 302, .headers = {{"Location", at("/files/b.png").toUtf8()}}});
    const net::PlainResponse moved = QCoro::waitFor(net::PlainHttpClient::get(QUrl(at("/moved"))));
    EXPECT_TRUE(moved.ok());
    EXPECT_EQ(moved.body, "b");

    const net::PlainResponse missing = QCoro::waitFor(net::PlainHttpClient::get(QUrl(at("/files/none"))));
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.ok());
}

} // namespace
} // namespace velmora::test
