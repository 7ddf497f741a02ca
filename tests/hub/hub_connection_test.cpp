#include "core/clock.h"
#include "core/json_convert.h"
#include "hub/hub_waits.h"
#include "hub_endpoint.h"
#include "net/signalr/hub_connection.h"
#include "support/log_capture.h"
#include "test_backend.h"

#include <QHostInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace velmora::net::signalr;
using velmora::Clock;
using velmora::ScopedClockScale;
using velmora::testbackend::Answer;
using velmora::testbackend::HubEndpoint;
using velmora::testbackend::TestBackend;

using velmora::test::idle;
using velmora::test::waitUntilHolds;

namespace {

constexpr auto token = "login-token-7f3a";

// Remembers every delay the wrapped policy answered. `answered` runs after each answer, while the
// connection is scheduling the attempt it answered for.
class RecordingPolicy final : public RetryPolicy {
public:
    explicit RecordingPolicy(std::shared_ptr<const RetryPolicy> inner)
        : m_inner(std::move(inner)) {}
    std::optional<int> nextRetryDelayInMilliseconds(const RetryContext& context) const override {
        auto delay = m_inner->nextRetryDelayInMilliseconds(context);
        delays.push_back(delay ? *delay : -1);
        if (answered) answered(context);
        return delay;
    }
    mutable std::vector<int> delays;
    std::function<void(const RetryContext&)> answered;

private:
    std::shared_ptr<const RetryPolicy> m_inner;
};

class HubConnectionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(backend.listen(), 0); }

    // The fast clock shortens the connection's own waits, not the network work on a loaded machine: the
    // limits that guard that work (negotiation, handshake, a silent server) are set beyond any stall,
    // so that they end a connection only in the tests that shorten them on purpose.
    static HubConnectionOptions options() {
        HubConnectionOptions options;
        options.accessTokenFactory = [] { return QString::fromLatin1(token); };
        options.requestTimeoutMs = options.handshakeTimeoutMs = options.serverTimeoutMs = 600000;
        return options;
    }

    std::unique_ptr<HubConnection> makeHub(std::shared_ptr<const RetryPolicy> policy = {}) {
        HubConnectionOptions options = this->options();
        options.reconnectPolicy = std::move(policy);
        auto hub = std::make_unique<HubConnection>(
            QUrl(backend.baseUrl().toString() + HubEndpoint::defaultPath), options);
        QObject::connect(hub.get(), &HubConnection::closed,
                         [this](const QString& error) { closedWith.append(error); });
        return hub;
    }

    void connect(HubConnection& hub) {
        const auto error = QCoro::waitFor(hub.start());
        ASSERT_FALSE(error.has_value()) << error->message.toStdString();
        ASSERT_EQ(hub.state(), HubConnectionState::Connected);
        ASSERT_TRUE(waitUntilHolds([&] { return this->hub().connectionCount() == 1; }));
    }

    HubEndpoint& hub() { return backend.hub(); }
    int lastConnection() { return hub().connections().isEmpty() ? 0 : hub().connections().last(); }

    // A fast clock: 30 s of the program pass in 300 ms. Made before the backend so its timers scale too.
    ScopedClockScale fast{0.03};
    TestBackend backend;
    QStringList closedWith;
};

QByteArray frame(const Json& message) {
    return QByteArray::fromStdString(message.dump()) + '\x1e';
}

Json invocation(const char* target, const Json& arguments) {
    return Json{{"type", 1}, {"target", target}, {"arguments", arguments}};
}

} // namespace

TEST_F(HubConnectionTest, NegotiatesWithTheBearerAndKeepsBothTokensOutOfTheLog) {
    velmora::test::LogCapture log("velmora.signalr");
    auto connection = makeHub(std::make_shared<ForeverRetryPolicy>());
    connect(*connection);

    const auto negotiation =
        backend.lastRequestTo(QString::fromLatin1(HubEndpoint::defaultPath) + "/negotiate");
    ASSERT_TRUE(negotiation.has_value());
    EXPECT_EQ(negotiation->method, "POST");
    EXPECT_EQ(negotiation->query, "negotiateVersion=1");
    EXPECT_EQ(negotiation->header("Authorization"), QByteArray("Bearer ") + token);
    // The upgrade carried the bearer in its header and the connection token that negotiation gave.
    EXPECT_EQ(hub().upgradeAuthorization(lastConnection()), QByteArray("Bearer ") + token);
    EXPECT_FALSE(connection->connectionId().isEmpty());

    hub().drop();
    ASSERT_TRUE(waitUntilHolds([&] { return hub().connectionCount() == 1; }));
    ASSERT_FALSE(log.lines().isEmpty());
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains(QLatin1String(token))) << line.toStdString();
        EXPECT_FALSE(line.contains(QLatin1String("id="))) << line.toStdString();
    }
}

TEST_F(HubConnectionTest, MessagesAreSplitOnTheSeparatorAcrossAndWithinFrames) {
    auto connection = makeHub();
    QStringList seen;
    connection->on("ReceiveMessage",
                   [&](const Json& arguments) { seen.append(velmora::jsonText(arguments)); });
    connect(*connection);
    const int c = lastConnection();

    // Two messages and a trailing empty piece in one frame.
    hub().sendRaw(c, frame(invocation("ReceiveMessage", {"a", 1})) +
                         frame(invocation("receivemessage", Json::array({"b"}))));
    ASSERT_TRUE(waitUntilHolds([&] { return seen.size() >= 2; }));
    EXPECT_EQ(seen, (QStringList{R"(["a",1])", R"(["b"])"}));

    // One message split across two frames arrives once, when it is whole.
    const QByteArray whole = frame(invocation("ReceiveMessage", {"split", "ü"}));
    const auto half = whole.indexOf("split");
    hub().sendRaw(c, whole.left(half));
    idle(1000);
    EXPECT_EQ(seen.size(), 2);
    hub().sendRaw(c, whole.mid(half) + frame(Json{{"type", 6}}));
    ASSERT_TRUE(waitUntilHolds([&] { return seen.size() >= 3; }));
    idle(1000);
    EXPECT_EQ(seen, (QStringList{R"(["a",1])", R"(["b"])", R"(["split","ü"])"}));
}

TEST_F(HubConnectionTest, APayloadThatDoesNotConvertIsDroppedAndTheNextOneStillArrives) {
    velmora::test::LogCapture log("velmora.signalr");
    auto connection = makeHub();
    QList<qint64> ids;
    connection->on("PaymentGetwayActivated", [&](const Json& arguments) {
        if (!arguments.at(0).is_number_integer()) velmora::throwTypeError("gateway id is not an int");
        ids.append(arguments.at(0).get<qint64>());
    });
    connection->on("Other", [&](const Json& arguments) { ids.append(arguments.at(5).get<qint64>()); });
    connect(*connection);

    hub().push("PaymentGetwayActivated", Json::array({"seven"}));
    hub().push("Other", Json::array());
    hub().push("Unregistered", Json::array());
    hub().push("PaymentGetwayActivated", Json::array({7}));
    ASSERT_TRUE(waitUntilHolds([&] { return !ids.isEmpty(); }));
    EXPECT_EQ(ids, QList<qint64>{7});
    EXPECT_EQ(connection->state(), HubConnectionState::Connected);
    EXPECT_TRUE(log.contains("gateway id is not an int"));
    EXPECT_TRUE(log.contains("Other"));
    EXPECT_TRUE(log.contains("Unregistered"));
}

TEST_F(HubConnectionTest, TheBearerGoesOnlyToTheHubsOwnOriginOverASafeScheme) {
    // Another origin that would record anything it received: a second backend on its own port.
    TestBackend other;
    ASSERT_NE(other.listen(), 0);
    const QString hubPath = QString::fromLatin1(HubEndpoint::defaultPath);
    const QString otherHub = other.baseUrl().toString() + hubPath;
    const QString ownPort = QString::number(backend.port());
    // The hub is asked for at /entry; its negotiation there answers as each case says.
    Answer redirect = Answer::withStatus(307);
    redirect.headers = {{"Location", (otherHub + "/negotiate?negotiateVersion=1").toUtf8()}};
    struct Case {
        const char* name;
        QString hubUrl;
        std::optional<Answer> entryAnswer;
    };
    const Case cases[] = {
        {"the negotiation names another host", backend.baseUrl().toString() + "/entry",
         Answer::json(Json{{"url", otherHub.toStdString()}, {"accessToken", "redirect-token"}})},
        {"the negotiation names another scheme", backend.baseUrl().toString() + "/entry",
         Answer::json(Json{{"url", ("ws://127.0.0.1:" + ownPort + hubPath).toStdString()}})},
        {"the negotiation is redirected to another host", backend.baseUrl().toString() + "/entry", redirect},
        {"plain http to a host that is not loopback",
         "http://" + QHostInfo::localHostName() + ":" + ownPort + hubPath, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.entryAnswer) backend.setAnswer("POST", "/entry/negotiate", *c.entryAnswer);
        backend.clearRequests();
        HubConnection connection(QUrl(c.hubUrl), options());
        const auto error = QCoro::waitFor(connection.start());
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->message, "The address is not allowed.");
        EXPECT_EQ(connection.state(), HubConnectionState::Disconnected);
        idle(500);
        EXPECT_TRUE(other.requests().isEmpty());
        EXPECT_EQ(hub().connectionCount(), 0);
        for (const auto& request : backend.requests())
            EXPECT_EQ(request.path, "/entry/negotiate");
    }
    // A negotiation naming the hub's own origin is followed.
    backend.setAnswer("POST", "/entry/negotiate",
                      Answer::json(Json{{"url", (backend.baseUrl().toString() + hubPath).toStdString()}}));
    HubConnection connection(QUrl(backend.baseUrl().toString() + "/entry"), options());
    connect(connection);
    EXPECT_EQ(hub().upgradeAuthorization(lastConnection()), QByteArray("Bearer ") + token);
}

TEST_F(HubConnectionTest, TooDeepMessagesAreDroppedAndTooLongOnesEndTheConnection) {
    velmora::test::LogCapture log("velmora.signalr");
    auto connection = makeHub();
    QStringList seen;
    connection->on("ReceiveMessage",
                   [&](const Json& arguments) { seen.append(velmora::jsonText(arguments)); });
    connect(*connection);
    const int c = lastConnection();

    const QByteArray deep = R"({"type":1,"target":"ReceiveMessage","arguments":[)" + QByteArray(20000, '[') +
                            QByteArray(20000, ']') + "]}\x1e";
    hub().sendRaw(c, deep + frame(invocation("ReceiveMessage", {"after"})));
    ASSERT_TRUE(waitUntilHolds([&] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen, QStringList{R"(["after"])"});
    EXPECT_EQ(connection->state(), HubConnectionState::Connected);
    EXPECT_TRUE(log.contains("dropped a hub message"));

    // A message without its separator is held up to the limit only, however many pieces it comes in.
    const QByteArray piece(1024 * 1024, ' ');
    for (int i = 0; i <= kMaxMessageBytes / piece.size(); ++i)
        hub().sendRaw(c, piece);
    ASSERT_TRUE(waitUntilHolds([&] { return !closedWith.isEmpty(); }));
    EXPECT_EQ(closedWith, QStringList{"The server sent a message that is too long."});
    EXPECT_TRUE(log.contains("dropping the connection"));
}

TEST(HubMessageBuffer, SplitsOnTheSeparatorAndStopsAtTheLimit) {
    MessageBuffer buffer;
    buffer.append("{\"a\":1}\x1e \x1e{\"b\"");
    EXPECT_EQ(buffer.next(), QByteArray("{\"a\":1}"));
    EXPECT_EQ(buffer.next(), std::nullopt);
    buffer.append(":2}");
    EXPECT_EQ(buffer.next(), std::nullopt);
    buffer.append("\x1e{}\x1e");
    EXPECT_EQ(buffer.next(), QByteArray("{\"b\":2}"));
    EXPECT_EQ(buffer.next(), QByteArray("{}"));
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_FALSE(buffer.overflowed());

    // Exactly the limit is a message; one byte more is not, whether or not its separator came with it.
    buffer.append(QByteArray(kMaxMessageBytes, 'x') + '\x1e');
    EXPECT_EQ(buffer.next()->size(), kMaxMessageBytes);
    buffer.append(QByteArray(kMaxMessageBytes + 1, 'x') + '\x1e' + "{}\x1e");
    EXPECT_EQ(buffer.next(), std::nullopt);
    EXPECT_TRUE(buffer.overflowed());
    buffer.clear();
    buffer.append(QByteArray(kMaxMessageBytes, 'x'));
    EXPECT_EQ(buffer.next(), std::nullopt);
    EXPECT_FALSE(buffer.overflowed());
    buffer.append("x");
    EXPECT_EQ(buffer.next(), std::nullopt);
    EXPECT_TRUE(buffer.overflowed());
}

TEST_F(HubConnectionTest, SendsInvocationsAndPingsAndGivesUpOnASilentServer) {
    hub().setKeepAliveInterval(0); // the server stays silent
    HubConnectionOptions options = this->options();
    options.keepAliveIntervalMs = 1000;
    options.serverTimeoutMs = 5000;
    HubConnection connection(QUrl(backend.baseUrl().toString() + HubEndpoint::defaultPath), options);
    ASSERT_FALSE(QCoro::waitFor(connection.start()).has_value());
    ASSERT_TRUE(waitUntilHolds([&] { return hub().connectionCount() == 1; }));
    const int c = lastConnection();

    EXPECT_TRUE(connection.send("JoinGroup", Json::array({"store-1"})));
    ASSERT_TRUE(waitUntilHolds([&] { return hub().received(c).size() >= 3; }));
    const auto received = hub().received(c);
    EXPECT_EQ(received.first().dump(), R"({"type":1,"target":"JoinGroup","arguments":["store-1"]})");
    EXPECT_EQ(received.at(1).dump(), R"({"type":6})");

    // Nothing arrives for the server time-out: lost, and with no policy, closed.
    QString closedError;
    QObject::connect(&connection, &HubConnection::closed, [&](const QString& error) { closedError = error; });
    ASSERT_TRUE(waitUntilHolds([&] { return connection.state() == HubConnectionState::Disconnected; }));
    EXPECT_TRUE(closedError.contains("Server timeout")) << closedError.toStdString();
    EXPECT_FALSE(connection.send("JoinGroup", Json::array({"store-1"})));
}

TEST_F(HubConnectionTest, ReconnectsAfterTheDelaysOfTheForeverPolicy) {
    auto policy = std::make_shared<RecordingPolicy>(std::make_shared<ForeverRetryPolicy>());
    auto connection = makeHub(policy);
    int reconnects = 0;
    QObject::connect(connection.get(), &HubConnection::reconnected, [&] { ++reconnects; });
    connect(*connection);

    // The server refuses seven reconnect attempts, then takes the eighth.
    hub().clearAttempts();
    hub().refuseNegotiation(7);
    hub().drop();
    ASSERT_TRUE(waitUntilHolds([&] { return reconnects == 1; }));
    EXPECT_EQ(connection->state(), HubConnectionState::Connected);
    EXPECT_EQ(policy->delays, (std::vector<int>{0, 2000, 5000, 10000, 15000, 30000, 30000, 30000}));

    const auto attempts = hub().attempts();
    ASSERT_EQ(attempts.size(), 8);
    for (qsizetype i = 1; i < attempts.size(); ++i) {
        const qint64 gap = attempts[i].atMs - attempts[i - 1].atMs;
        const int delay = policy->delays[std::size_t(i)];
        EXPECT_GE(gap, delay * 97 / 100) << "attempt " << i;
        EXPECT_LT(gap, delay + 20000) << "attempt " << i;
    }
    EXPECT_TRUE(closedWith.isEmpty());

    // A later loss starts again at the beginning of the table.
    policy->delays.clear();
    hub().drop();
    ASSERT_TRUE(waitUntilHolds([&] { return reconnects == 2; }));
    EXPECT_EQ(policy->delays, std::vector<int>{0});
}

TEST_F(HubConnectionTest, TheStandardPolicyGivesUpAfterFourAttempts) {
    auto policy = std::make_shared<RecordingPolicy>(std::make_shared<DefaultRetryPolicy>());
    auto connection = makeHub(policy);
    connect(*connection);
    hub().clearAttempts();
    hub().refuseNegotiation();
    hub().drop();
    ASSERT_TRUE(waitUntilHolds([&] { return !closedWith.isEmpty(); }));
    EXPECT_EQ(connection->state(), HubConnectionState::Disconnected);
    EXPECT_EQ(policy->delays, (std::vector<int>{0, 2000, 10000, 30000, -1}));
    EXPECT_EQ(hub().attempts().size(), 4);
}

TEST_F(HubConnectionTest, HowTheServerEndsAConnectionDecidesWhetherItReconnects) {
    struct Case {
        const char* name;
        std::function<void(HubEndpoint&)> end;
        bool reconnects;
        const char* closedError;
    };
    const Case cases[] = {
        {"dropped", [](HubEndpoint& h) { h.drop(); }, true, ""},
        {"Close allowing reconnect", [](HubEndpoint& h) { h.close(0, true, "restarting"); }, true, ""},
        {"Close forbidding reconnect", [](HubEndpoint& h) { h.close(0, false, "go away"); }, false,
         "go away"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closedWith.clear();
        auto connection = makeHub(std::make_shared<ForeverRetryPolicy>());
        int reconnects = 0;
        QObject::connect(connection.get(), &HubConnection::reconnected, [&] { ++reconnects; });
        connect(*connection);
        hub().clearAttempts();
        c.end(hub());
        if (c.reconnects) {
            ASSERT_TRUE(waitUntilHolds([&] { return reconnects == 1; }));
            EXPECT_EQ(connection->state(), HubConnectionState::Connected);
            EXPECT_EQ(hub().attempts().size(), 1);
            EXPECT_TRUE(closedWith.isEmpty());
        } else {
            ASSERT_TRUE(waitUntilHolds([&] { return !closedWith.isEmpty(); }));
            EXPECT_EQ(connection->state(), HubConnectionState::Disconnected);
            EXPECT_TRUE(closedWith.first().contains(c.closedError)) << closedWith.first().toStdString();
            idle(40000);
            EXPECT_TRUE(hub().attempts().isEmpty());
        }
        connection->stop();
        ASSERT_TRUE(waitUntilHolds([&] { return hub().connectionCount() == 0; }));
    }
}

TEST_F(HubConnectionTest, StopCancelsAPendingReconnectAndAPendingStart) {
    auto policy = std::make_shared<RecordingPolicy>(std::make_shared<ForeverRetryPolicy>());
    auto connection = makeHub(policy);
    connect(*connection);
    hub().clearAttempts();
    hub().refuseNegotiation();
    // The immediate attempt is refused; the next waits 2 s. The stop is posted as that wait is set, so
    // it comes first however long the machine stalls.
    std::optional<HubConnectionState> stateAtStop;
    policy->answered = [&](const RetryContext& context) {
        if (context.previousRetryCount != 1) return;
        QTimer::singleShot(0, connection.get(), [&] {
            stateAtStop = connection->state();
            connection->stop();
        });
    };
    hub().drop();
    ASSERT_TRUE(waitUntilHolds([&] { return stateAtStop.has_value(); }));
    EXPECT_EQ(stateAtStop, HubConnectionState::Reconnecting);
    EXPECT_EQ(connection->state(), HubConnectionState::Disconnected);
    EXPECT_EQ(policy->delays, (std::vector<int>{0, 2000}));
    EXPECT_EQ(closedWith, QStringList{QString()});
    idle(40000);
    EXPECT_EQ(hub().attempts().size(), 1);

    // A refused first start fails and is not retried by the policy.
    const auto refused = QCoro::waitFor(connection->start());
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->message.contains("503")) << refused->message.toStdString();
    idle(10000);
    EXPECT_EQ(hub().attempts().size(), 2);

    // A start stopped before it completes ends with an error, and no connection stays behind.
    hub().acceptNegotiation();
    auto pending = connection->start();
    EXPECT_EQ(connection->state(), HubConnectionState::Connecting);
    connection->stop();
    const auto stopped = QCoro::waitFor(pending);
    ASSERT_TRUE(stopped.has_value());
    idle(5000);
    EXPECT_EQ(hub().connectionCount(), 0);
    EXPECT_EQ(connection->state(), HubConnectionState::Disconnected);
}

TEST_F(HubConnectionTest, AConnectionDestroyedWhileStartingEndsItsStart) {
    // Nothing else would end the wait, and the coroutines awaiting the start would stay suspended.
    auto connection = makeHub(std::make_shared<ForeverRetryPolicy>());
    std::optional<std::optional<HubError>> ended;
    QObject context;
    QCoro::connect(connection->start(), &context,
                   [&](const std::optional<HubError>& error) { ended = error; });
    ASSERT_EQ(connection->state(), HubConnectionState::Connecting);
    connection.reset();
    ASSERT_TRUE(waitUntilHolds([&] { return ended.has_value(); }));
    ASSERT_TRUE(ended->has_value());
    EXPECT_EQ((*ended)->message, "The connection was destroyed.");

    // So does one stopped and then destroyed at once, as a closing screen does.
    connection = makeHub();
    ended.reset();
    QCoro::connect(connection->start(), &context,
                   [&](const std::optional<HubError>& error) { ended = error; });
    connection->stop();
    connection.reset();
    ASSERT_TRUE(waitUntilHolds([&] { return ended.has_value(); }));
    EXPECT_TRUE(ended->has_value());
}
