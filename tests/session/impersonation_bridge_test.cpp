// The support bridge's gate, routes and token inspection, on a free loopback port.

#include "auth_routes.h"
#include "core/clock.h"
#include "core/preferences.h"
#include "session/bridge_client.h"
#include "session/impersonation_bridge.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using velmora::session::ImpersonationBridge;
using velmora::test::BridgeCall;
using velmora::test::bridgeRequest;
using velmora::testbackend::AuthRoutes;

using velmora::jsonText;

namespace {

QString token(const Json& claims) {
    return AuthRoutes::makeJwt(claims);
}

const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);

TEST(InspectToken, ReadsTheClaimsTheBridgeNeeds) {
    struct Case {
        QString token;
        std::optional<QString> error;
        qint64 merchantId = 0;
        bool hasExpiry = false;
    };
    const Case cases[] = {
        {"", "Not a token."},
        {"a.b", "Not a token."},
        {"a.b.c.d", "Not a token."},
        {"x.%%%.y", "Not a token."},
        {"x." + QString::fromLatin1(QByteArray("[1,2]").toBase64(QByteArray::Base64UrlEncoding)) + ".y",
         "Not a token."},
        {"x." + QString::fromLatin1(QByteArray("\xff\xfe{}").toBase64(QByteArray::Base64UrlEncoding)) + ".y",
         "Not a token."},
        {token({{"MerchantID", 5}}), "Not an impersonation token."},
        {token({{"IsImpersonating", false}, {"MerchantID", 5}}), "Not an impersonation token."},
        {token({{"IsImpersonating", "True"}, {"MerchantID", "42"}}), std::nullopt, 42},
        {token({{"IsImpersonating", true}, {"MerchantID", 7}}), std::nullopt, 7},
        {token({{"IsImpersonating", true}, {"MerchantID", "seven"}}), "Token names no merchant."},
        {token({{"IsImpersonating", true}}), "Token names no merchant."},
        {token({{"IsImpersonating", true}, {"MerchantID", 7}, {"exp", 1'700'000'000}}), "Token has expired."},
        {token({{"IsImpersonating", true}, {"MerchantID", 7}, {"exp", 1'700'000'060}}), std::nullopt, 7,
         true},
        // Beyond what a time can hold, either way: refused, not cut to some other time.
        {token({{"IsImpersonating", true}, {"MerchantID", 7}, {"exp", 1e19}}),
         "Token has an invalid expiry."},
        {token({{"IsImpersonating", true}, {"MerchantID", 7}, {"exp", -9.3e15}}),
         "Token has an invalid expiry."},
        {token({{"IsImpersonating", true}, {"MerchantID", 7}, {"exp", 9e15}}), std::nullopt, 7, true},
        // A text "exp" is no number: there is no expiry test.
        {token({{"IsImpersonating", true}, {"MerchantID", 7}, {"exp", "1"}}), std::nullopt, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token.toStdString());
        const auto inspection = ImpersonationBridge::inspectToken(c.token, kNow);
        EXPECT_EQ(inspection.error, c.error);
        if (!c.error) {
            EXPECT_EQ(inspection.merchantId, c.merchantId);
            EXPECT_EQ(inspection.expiry.has_value(), c.hasExpiry);
        }
    }
}

// The token payload without "=" padding is the common form; it must decode all the same.
TEST(InspectToken, AcceptsAPayloadWithoutPadding) {
    const QByteArray payload = QByteArray(R"({"IsImpersonating":"true","MerchantID":"1234"})")
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    ASSERT_NE(payload.size() % 4, 0);
    const auto inspection =
        ImpersonationBridge::inspectToken("h." + QString::fromLatin1(payload) + ".s", kNow);
    EXPECT_EQ(inspection.error, std::nullopt);
    EXPECT_EQ(inspection.merchantId, 1234);
}

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        bridge = std::make_unique<ImpersonationBridge>(
            0,
            [] {
                return Json{{"app", "velmora"}, {"mode", "release"}, {"build", 12}};
            },
            [this](QString token) -> QCoro::Task<std::optional<QString>> {
                handled.append(token);
                while (holdHandler) {
                    QTimer tick;
                    tick.setSingleShot(true);
                    tick.start(5);
                    co_await tick;
                }
                if (handlerThrows) throw std::runtime_error("boom");
                co_return handlerAnswer;
            });
        ASSERT_TRUE(bridge->start());
        port = bridge->port();
        ASSERT_NE(port, 0);
    }

    BridgeCall call(const QByteArray& request) { return BridgeCall(port, request); }
    QByteArray impersonate(const QString& t) {
        return bridgeRequest("POST", "/impersonate", port,
                             QByteArray(jsonText(Json{{"token", t.toStdString()}}).toUtf8()));
    }

    std::unique_ptr<ImpersonationBridge> bridge;
    quint16 port = 0;
    QStringList handled;
    bool holdHandler = false;
    bool handlerThrows = false;
    std::optional<QString> handlerAnswer;
    const QString good = token({{"IsImpersonating", "True"}, {"MerchantID", "42"}});
};

TEST_F(BridgeTest, OnlyTheToolOnThisMachineIsAnswered) {
    struct Case {
        const char* name;
        QByteArray request;
    };
    const Case refused[] = {
        {"no bridge header", bridgeRequest("GET", "/ping", port, {}, "")},
        {"a browser page",
         bridgeRequest("GET", "/ping", port, {}, "x-velmora-bridge: 1\r\nOrigin: http://127.0.0.1\r\n")},
        {"origin in any case",
         bridgeRequest("POST", "/impersonate", port, "{}", "X-Velmora-Bridge: 1\r\nORIGIN: null\r\n")},
        {"a re-pointed name", bridgeRequest("GET", "/ping", port, {}, "x-velmora-bridge: 1\r\n",
                                            "evil.example:" + QByteArray::number(port))},
        {"another port",
         bridgeRequest("GET", "/ping", port, {}, "x-velmora-bridge: 1\r\n", QByteArray("127.0.0.1:47832"))},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        BridgeCall answer = call(c.request);
        ASSERT_TRUE(answer.finish());
        EXPECT_EQ(answer.status(), 403);
        EXPECT_EQ(answer.json(), (Json{{"ok", false}, {"error", "Not allowed."}}));
        EXPECT_TRUE(answer.head().contains("Content-Type: application/json; charset=utf-8"));
    }
    EXPECT_TRUE(handled.isEmpty());
}

TEST_F(BridgeTest, PingAndUnknownRequests) {
    BridgeCall ping = call(bridgeRequest("GET", "/ping?from=tool", port, {}, "X-VELMORA-BRIDGE: yes\r\n",
                                         "localhost:" + QByteArray::number(port)));
    ASSERT_TRUE(ping.finish());
    EXPECT_EQ(ping.status(), 200);
    EXPECT_EQ(ping.json().dump(), R"({"ok":true,"app":"velmora","mode":"release","build":12})");

    for (const QByteArray& request :
         {bridgeRequest("POST", "/ping", port, "{}"), bridgeRequest("GET", "/impersonate", port),
          bridgeRequest("GET", "/PING", port)}) {
        BridgeCall answer = call(request);
        ASSERT_TRUE(answer.finish());
        EXPECT_EQ(answer.status(), 404);
        EXPECT_EQ(answer.json(), (Json{{"ok", false}, {"error", "Unknown request."}}));
    }
}

TEST_F(BridgeTest, BadBodiesAndTokensAreRefusedBeforeTheHandler) {
    struct Case {
        QByteArray body;
        const char* error;
    };
    const Case cases[] = {
        {R"({"token":"a.b"})", "Not a token."},
        {"not json", "Not a token."},
        {R"({"token":12})", "Not a token."},
        {"{\"token\":\"\xff\"}", "Not a token."},
        {QByteArray(jsonText(Json{{"token", token({{"MerchantID", 1}}).toStdString()}}).toUtf8()),
         "Not an impersonation token."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        BridgeCall answer = call(bridgeRequest("POST", "/impersonate", port, c.body));
        ASSERT_TRUE(answer.finish());
        EXPECT_EQ(answer.status(), 400);
        EXPECT_EQ(answer.json(), (Json{{"ok", false}, {"error", c.error}}));
    }
    // An oversized body is not read at all.
    const QByteArray big(ImpersonationBridge::kMaxBodyBytes + 1, 'a');
    BridgeCall tooLarge = call(bridgeRequest("POST", "/impersonate", port, big));
    ASSERT_TRUE(tooLarge.finish());
    EXPECT_EQ(tooLarge.status(), 413);
    // Nor is a head without end.
    BridgeCall endless = call("GET /ping HTTP/1.1\r\nx-velmora-bridge: 1\r\nX-Fill: " +
                              QByteArray(ImpersonationBridge::kMaxHeadBytes, 'b'));
    ASSERT_TRUE(endless.finish());
    EXPECT_FALSE(endless.answered());
    EXPECT_TRUE(handled.isEmpty());
}

TEST_F(BridgeTest, OneSwitchAtATimeAndItsOutcome) {
    holdHandler = true;
    BridgeCall first = call(impersonate("  " + good + "\n"));
    ASSERT_TRUE(velmora::test::waitUntilHolds([&] { return bridge->switching(); }));
    BridgeCall second = call(impersonate(good));
    ASSERT_TRUE(second.finish());
    EXPECT_EQ(second.status(), 409);
    EXPECT_EQ(second.json(),
              (Json{{"ok", false}, {"error", "Still switching merchant, try again in a moment."}}));
    // The bridge still answers pings during a switch.
    BridgeCall ping = call(bridgeRequest("GET", "/ping", port));
    ASSERT_TRUE(ping.finish());
    EXPECT_EQ(ping.status(), 200);

    holdHandler = false;
    ASSERT_TRUE(first.finish());
    EXPECT_EQ(first.status(), 200);
    EXPECT_EQ(first.json().dump(), R"({"ok":true,"merchantId":42})");
    EXPECT_EQ(handled, QStringList{good}); // trimmed, and only once
    EXPECT_FALSE(bridge->switching());

    handlerAnswer = QStringLiteral("The server refused the token.");
    BridgeCall refused = call(impersonate(good));
    ASSERT_TRUE(refused.finish());
    EXPECT_EQ(refused.status(), 422);
    EXPECT_EQ(refused.json(), (Json{{"ok", false}, {"error", "The server refused the token."}}));

    handlerThrows = true;
    BridgeCall broken = call(impersonate(good));
    ASSERT_TRUE(broken.finish());
    EXPECT_FALSE(broken.answered());
    EXPECT_FALSE(bridge->switching());
}

TEST(BridgeStart, RetriesATakenPortAndRemembersTheSwitch) {
    QTemporaryDir dir;
    velmora::Preferences prefs(dir.filePath(QStringLiteral("prefs.ini")));
    velmora::Preferences::setCurrent(&prefs);
    velmora::ScopedClockScale fast(0.01);

    // Not asked for: nothing is bound.
    EXPECT_EQ(QCoro::waitFor(velmora::session::startImpersonationBridge({}, 0)), nullptr);

    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress(QHostAddress::LocalHost), 0));
    const qint64 before = velmora::Clock::nowMs();
    EXPECT_EQ(QCoro::waitFor(velmora::session::startImpersonationBridge({"app", "--impersonation-bridge"},
                                                                        taken.serverPort())),
              nullptr);
    EXPECT_GE(velmora::Clock::nowMs() - before, 4 * 500);
    EXPECT_TRUE(prefs.value(QStringLiteral("impersonationBridgeEnabled")).toBool());

    // Once switched on, a start without the argument opens the bridge too.
    ImpersonationBridge* bridge = QCoro::waitFor(velmora::session::startImpersonationBridge({"app"}, 0));
    ASSERT_NE(bridge, nullptr);
    EXPECT_TRUE(bridge->isBound());
    delete bridge;
    velmora::Preferences::setCurrent(nullptr);
}

} // namespace
