// The app-wide hub as start-up builds it: through AppConfiguration, with the stored login token and the
// default effects (the request layer's feedback and navigator).

#include "hub/hub_waits.h"
#include "hub_endpoint.h"
#include "net/net_fixture.h"
#include "session/app_configuration.h"

#include <QTimer>

using velmora::net::signalr::HubConnectionState;
using velmora::session::AppConfiguration;

using velmora::test::idle;
using velmora::test::waitUntilHolds;

namespace {

struct SuccessFeedback : velmora::test::RecordingFeedback {
    QStringList successes;
    void showSuccess(const QString& text) override { successes.append(text); }
};

class AppConfigurationHubTest : public velmora::test::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        velmora::net::UserFeedback::setCurrent(&success);
        // A loaded machine may answer the negotiation late; a hung one still ends the test.
        velmora::session::hubLimits() = {.requestTimeoutMs = velmora::test::kWaitBoundMs,
                                         .handshakeTimeoutMs = velmora::test::kWaitBoundMs};
    }
    void TearDown() override {
        velmora::session::hubLimits() = {};
        NetTest::TearDown();
    }
    SuccessFeedback success;
};

} // namespace

TEST_F(AppConfigurationHubTest, SignedInStartUpConnectsWithTheLoginTokenAndTheDefaultsReachTheUser) {
    signIn(QStringLiteral("stored-login-token"));
    AppConfiguration configuration(base());
    ASSERT_TRUE(waitUntilHolds([&] { return backend.hub().connectionCount() == 1; }));
    auto* connection = configuration.hub()->appHubConnection();
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->url().toString(), base() + "/api/Core/notificationhub");
    EXPECT_EQ(backend.hub().upgradeAuthorization(backend.hub().connections().first()),
              "Bearer stored-login-token");
    EXPECT_EQ(backend.hub().attempts().first().authorization, "Bearer stored-login-token");

    backend.hub().push("PaymentGetwayActivated", Json::array({3}));
    backend.hub().push("SubscriptionSuccess");
    ASSERT_TRUE(waitUntilHolds([&] { return !navigator.routes.isEmpty(); }));
    EXPECT_EQ(success.successes, QStringList{"Payment gateway activated successfully."});
    EXPECT_EQ(success.loadingHidden, 1);
    EXPECT_EQ(navigator.routes, QStringList{"/"});

    configuration.stopSignalRConnection();
    EXPECT_EQ(configuration.hub()->appHubConnection(), nullptr);
    ASSERT_TRUE(waitUntilHolds([&] { return backend.hub().connectionCount() == 0; }));
}

TEST_F(AppConfigurationHubTest, SignedOutStartUpOpensNoConnection) {
    AppConfiguration configuration(base());
    idle(200);
    EXPECT_EQ(configuration.hub()->appHubConnection(), nullptr);
    EXPECT_TRUE(backend.hub().attempts().isEmpty());
}

TEST_F(AppConfigurationHubTest, WhatsAppSubscriptionSuccessConfirmsThenGoesToTheSplashRouteEvenWhenRefused) {
    const QString confirm = QStringLiteral("/api/v1/Messaging/WhatsApp/ConfirmWhatsAppSubscription");
    signIn(QStringLiteral("stored-login-token"));
    AppConfiguration configuration(base());
    ASSERT_TRUE(waitUntilHolds([&] { return backend.hub().connectionCount() == 1; }));

    backend.once("POST", confirm, velmora::testbackend::Answer::envelope(Json{{"id", 1}}));
    backend.hub().push("WhatsAppSubscriptionSuccess");
    ASSERT_TRUE(waitUntilHolds([&] { return navigator.routes.size() == 1; }));
    ASSERT_EQ(backend.requestsTo(confirm).size(), 1);
    EXPECT_TRUE(backend.requestsTo(confirm).first().header("Authorization").contains("stored-login-token"));

    // No answer set: the backend refuses with 404; the route changes all the same.
    backend.hub().push("WhatsAppSubscriptionSuccess");
    ASSERT_TRUE(waitUntilHolds([&] { return navigator.routes.size() == 2; }));
    EXPECT_EQ(backend.requestsTo(confirm).size(), 2);
    EXPECT_EQ(navigator.routes, (QStringList{"/", "/"}));
}
