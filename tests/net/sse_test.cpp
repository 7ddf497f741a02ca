#include "net_fixture.h"

#include "event_stream.h"
#include "net/sse.h"

#include <QEventLoop>
#include <QTimer>

using namespace velmora;
using namespace velmora::test;
using testbackend::Answer;

namespace {

struct Collected {
    QStringList objects;
    std::optional<net::SSEFailure> failure;
    bool finished = false;
};

// Runs the stream until it ends (or the time is up) and collects what it emitted.
Collected run(net::SSEStream& stream, int maxMs = 5000,
              std::function<void(net::SSEStream&, const Collected&)> onObject = {}) {
    Collected out;
    QEventLoop loop;
    QObject::connect(&stream, &net::SSEStream::objectReceived, &loop, [&](const Json& object) {
        out.objects.append(jsonText(object));
        if (onObject) onObject(stream, out);
    });
    QObject::connect(&stream, &net::SSEStream::failed, &loop, [&](const net::SSEFailure& failure) {
        out.failure = failure;
        loop.quit();
    });
    QObject::connect(&stream, &net::SSEStream::finished, &loop, [&] {
        out.finished = true;
        loop.quit();
    });
    QTimer::singleShot(maxMs, &loop, &QEventLoop::quit);
    stream.start();
    loop.exec();
    return out;
}

} // namespace

TEST(SSEFrameParserTest, FramesAndPayloads) {
    struct Case {
        const char* name;
        QStringList pieces;
        QStringList objects;
    };
    const Case cases[] = {
        {"split inside the JSON", {"data: {\"a\":", "1}\n\n"}, {R"({"a":1})"}},
        {"two data lines in one frame",
         {"data: {\"a\":1}\ndata: {\"b\":2}\n\n"},
         {R"({"a":1})", R"({"b":2})"}},
        {"bare word, number, broken JSON skipped",
         {"data: [DONE]\n\ndata: 5\n\ndata: {\"a\":\n\nevent: x\nid: 3\n: note\ndata: {\"c\":3}\n\n"},
         {R"({"c":3})"}},
        {"CRLF inside a piece", {"data: {\"a\":1}\r\n\r\n"}, {R"({"a":1})"}},
        {"a last frame without its empty line", {"data: {\"a\":1}\n\ndata: {\"b\":2}\n"}, {R"({"a":1})"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        net::SSEFrameParser parser;
        QStringList got;
        for (const QString& piece : c.pieces)
            for (const Json& object : parser.feed(piece))
                got.append(jsonText(object));
        EXPECT_EQ(got, c.objects);
    }
}

TEST(SSEFrameParserTest, FramesInManyPiecesAndTheLengthLimit) {
    net::SSEFrameParser parser;
    QList<Json> got = parser.feed(QStringLiteral("data: {\"a\":\""));
    for (int i = 0; i < 1000; ++i)
        got += parser.feed(QString(1000, u'x'));
    got += parser.feed(QStringLiteral("\"}\n"));
    EXPECT_TRUE(got.isEmpty());
    got += parser.feed(QStringLiteral("\ndata: {\"b\":1}\n\n"));
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0]["a"].get_ref<const std::string&>().size(), 1000000u);
    EXPECT_TRUE(parser.buffered().isEmpty());

    constexpr qsizetype limit = net::SSEFrameParser::kMaxFrameLength;
    net::SSEFrameParser atLimit;
    EXPECT_EQ(atLimit.feed(QString(limit, u':') + QStringLiteral("\n\ndata: {\"c\":1}\n\n")).size(), 1);
    EXPECT_FALSE(atLimit.overflowed());
    net::SSEFrameParser beyond;
    EXPECT_TRUE(beyond.feed(QString(limit, u':')).isEmpty());
    EXPECT_FALSE(beyond.overflowed());
    EXPECT_TRUE(beyond.feed(QStringLiteral(":")).isEmpty());
    EXPECT_TRUE(beyond.overflowed());
    EXPECT_TRUE(beyond.feed(QStringLiteral("\n\ndata: {\"c\":1}\n\n")).isEmpty());
}

TEST_F(NetTest, AnEventLongerThanTheLimitEndsTheStreamWithAFailure) {
    signIn();
    const QByteArray half(net::SSEFrameParser::kMaxFrameLength / 2, ':');
    backend.setAnswer(
        "POST", "/api/long",
        testbackend::eventStream(
            {{"data: {\"a\":1}\n\n", 0}, {half, 0}, {half + ":", 0}, {"\n\ndata: {\"b\":1}\n\n", 0}}));
    std::unique_ptr<net::SSEStream> stream(
        manager().requestSSEUsing(Json::object(), api::APICaller::loginToken(), at("/api/long")));
    const Collected got = run(*stream, 30000);
    EXPECT_EQ(got.objects, QStringList{R"({"a":1})"});
    ASSERT_TRUE(got.failure);
    EXPECT_EQ(net::toString(*got.failure), "The answer holds an event that is too long.");
}

TEST_F(NetTest, EventStreamDeliversCompleteFramesOnly) {
    signIn(QStringLiteral("sse-login"));
    backend.setAnswer("POST", "/api/VelmoraAi/SendStream",
                      testbackend::eventStream(
                          {{"data: {\"a\":1}\r", 0},
                           {"\n\r\ndata: 5\n\ndata: {\"b\":2}\ndata: {\"c\":3}\n\ndata: {\"d\":4}", 60}}));
    std::unique_ptr<net::SSEStream> stream(manager().requestSSEUsing(
        Json{{"messages", Json::array()}}, api::APICaller::loginToken(), at("/api/VelmoraAi/SendStream")));
    EXPECT_TRUE(backend.requests().isEmpty()); // nothing is sent before the stream is listened to
    const Collected got = run(*stream);
    EXPECT_EQ(got.objects, QStringList({R"({"a":1})", R"({"b":2})", R"({"c":3})"}));
    EXPECT_TRUE(got.finished);
    EXPECT_FALSE(got.failure);

    const auto sent = backend.lastRequestTo("/api/VelmoraAi/SendStream");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->header("authorization"), "Bearer sse-login");
    EXPECT_EQ(sent->header("Accept-Language"), "ar");
    EXPECT_EQ(sent->header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(sent->json().dump(), R"({"messages":[]})");
}

TEST_F(NetTest, AnEventStreamOfAnotherOriginGetsNoBearer) {
    signIn(QStringLiteral("sse-login"));
    testbackend::TestBackend other;
    ASSERT_NE(other.listen(), 0);
    other.setAnswer("POST", "/stream", testbackend::eventStream({{"data: {\"a\":1}\n\n", 0}}));
    std::unique_ptr<net::SSEStream> stream(manager().requestSSEUsing(
        Json::object(), api::APICaller::loginToken(), other.baseUrl().toString() + "/stream"));
    EXPECT_EQ(run(*stream).objects, QStringList{R"({"a":1})"});
    const auto sent = other.lastRequestTo("/stream");
    ASSERT_TRUE(sent);
    EXPECT_FALSE(sent->hasHeader("authorization"));
    EXPECT_EQ(sent->header("Accept-Language"), "ar");
}

TEST_F(NetTest, EventStreamFailures) {
    signIn();
    backend.setAnswer("POST", "/api/s401", Answer::withStatus(401, "data: {\"x\":1}\n\n"));
    std::unique_ptr<net::SSEStream> unauthorised(
        manager().requestSSEUsing(Json::object(), api::APICaller::loginToken(), at("/api/s401")));
    const Collected denied = run(*unauthorised);
    ASSERT_TRUE(denied.failure);
    const auto* http = std::get_if<net::SSEHttpException>(&*denied.failure);
    ASSERT_TRUE(http);
    EXPECT_EQ(http->statusCode, 401);
    EXPECT_EQ(net::toString(*denied.failure), "SSEHttpException(401)");
    EXPECT_TRUE(denied.objects.isEmpty());

    backend.setAnswer("POST", "/api/sdrop", Answer::dropped());
    std::unique_ptr<net::SSEStream> dropped(
        manager().requestSSEUsing(Json::object(), api::APICaller::loginToken(), at("/api/sdrop")));
    const Collected lost = run(*dropped);
    ASSERT_TRUE(lost.failure);
    EXPECT_EQ(net::toString(*lost.failure), "SSEHttpException(null)");

    api::APICaller::loginToken().deleteToken();
    std::unique_ptr<net::SSEStream> signedOut(
        manager().requestSSEUsing(Json::object(), api::APICaller::loginToken(), at("/api/s401")));
    const Collected noToken = run(*signedOut);
    ASSERT_TRUE(noToken.failure);
    EXPECT_EQ(net::toString(*noToken.failure), "Can't Get Token");
    EXPECT_TRUE(feedback.errors.isEmpty()); // streams show no toasts
}

TEST_F(NetTest, CancellingAStreamAbortsItWithoutAnError) {
    signIn();
    backend.setAnswer("POST", "/api/slow",
                      testbackend::eventStream({{"data: {\"a\":1}\n\n", 0}, {"data: {\"b\":2}\n\n", 400}}));
    std::unique_ptr<net::SSEStream> stream(
        manager().requestSSEUsing(Json::object(), api::APICaller::loginToken(), at("/api/slow")));
    const Collected got = run(*stream, 900, [](net::SSEStream& s, const Collected&) { s.cancel(); });
    EXPECT_EQ(got.objects, QStringList({R"({"a":1})"}));
    EXPECT_FALSE(got.failure);
    EXPECT_FALSE(got.finished);
    EXPECT_TRUE(stream->isClosed());
}
