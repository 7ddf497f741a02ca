#include "core/clock.h"
#include "core/session_facts.h"
#include "hub/hub_waits.h"
#include "hub_endpoint.h"
#include "l10n/s.h"
#include "session/app_hub.h"
#include "support/log_capture.h"
#include "test_backend.h"

#include <QTimer>

#include <gtest/gtest.h>

using velmora::Clock;
using velmora::ScopedClockScale;
using velmora::SessionFacts;
using velmora::net::signalr::HubConnectionState;
using velmora::session::AppHub;
using velmora::session::AppHubEffects;
using velmora::session::OsNotification;
using velmora::testbackend::TestBackend;

using velmora::test::idle;
using velmora::test::waitUntilHolds;

namespace {

constexpr auto loginToken = "eyJ.login.token";

// Writes down every effect as one line.
class RecordingEffects final : public AppHubEffects {
public:
    QStringList events;
    void toastSuccessShow(const QString& text) override { events << "success toast: " + text; }
    void toastNotificationShow(const QString& text) override { events << "notification toast: " + text; }
    void hideLoadingOverlay() override { events << "hide overlay"; }
    void paymentGatewayActivated(qint64 id) override { events << "gateway " + QString::number(id); }
    void updateNotifications() override { events << "unread count"; }
    void reloadOpenNotificationsPage() override { events << "reload notifications"; }
    void refreshTerms() override { events << "refresh terms"; }
    void resetTerms() override { events << "reset terms"; }
    void showOsNotification(const OsNotification& n) override {
        events << QStringLiteral("os: %1 | %2 | %3 | %4").arg(n.tag, n.title, n.body, n.imagePath);
    }
    void playChime() override { events << "chime"; }
    QString appIconPath() override { return QStringLiteral("/tmp/logo.ico"); }
    void replaceAll(const QString& route) override { events << "route " + route; }
    QCoro::Task<> confirmWhatsAppSubscription() override {
        events << "confirm WhatsApp";
        co_return;
    }
};

class AppHubTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(backend.listen(), 0);
        SessionFacts::setCurrentLanguageCode(QStringLiteral("en"));
    }
    void TearDown() override { SessionFacts::reset(); }

    std::unique_ptr<AppHub> hubFor(bool* signedIn) {
        velmora::session::AppHubSettings settings;
        settings.apiHost = backend.baseUrl().toString();
        settings.isLoggedIn = [signedIn] { return *signedIn; };
        settings.accessToken = [signedIn] { return *signedIn ? QString::fromLatin1(loginToken) : QString(); };
        // The fast clock shortens the hub's own waits, not the network work on a loaded machine: the limits
        // that guard that work are set beyond any stall.
        settings.limits = {.requestTimeoutMs = 600000, .handshakeTimeoutMs = 600000};
        settings.serverTimeoutMs = 600000;
        return std::make_unique<AppHub>(settings, &effects);
    }
    void startAndWait(AppHub& hub) {
        QCoro::waitFor(hub.startSignalRConnection());
        ASSERT_NE(hub.appHubConnection(), nullptr);
        ASSERT_EQ(hub.appHubConnection()->state(), HubConnectionState::Connected);
        ASSERT_TRUE(waitUntilHolds([&] { return backend.hub().connectionCount() == 1; }));
    }

    ScopedClockScale fast{0.03};
    TestBackend backend;
    RecordingEffects effects;
};

const Json notification = {{"id", 12},
                           {"titleEn", "New order"},
                           {"titleAr", "طلب جديد"},
                           {"descriptionEn", "Order #5"},
                           {"descriptionAr", "الطلب 5"},
                           {"isRead", false}};

} // namespace

TEST_F(AppHubTest, OneConnectionWhileSignedInAndANotificationReachesTheUser) {
    velmora::test::LogCapture log("velmora.apphub");
    bool signedIn = false;
    auto hub = hubFor(&signedIn);
    QCoro::waitFor(hub->startSignalRConnection());
    EXPECT_EQ(hub->appHubConnection(), nullptr);
    EXPECT_TRUE(backend.hub().attempts().isEmpty());

    signedIn = true;
    startAndWait(*hub);
    QCoro::waitFor(hub->startSignalRConnection());
    EXPECT_EQ(backend.hub().attempts().size(), 1);
    EXPECT_EQ(backend.hub().upgradeAuthorization(backend.hub().connections().first()),
              QByteArray("Bearer ") + loginToken);
    EXPECT_EQ(hub->appHubConnection()->url().path(), "/api/Core/notificationhub");
    EXPECT_TRUE(log.contains("connectionID: " + hub->appHubConnection()->connectionId()));

    backend.hub().push("Notification", Json::array({notification}));
    ASSERT_TRUE(waitUntilHolds([&] { return effects.events.contains("chime"); }));
    EXPECT_EQ(effects.events,
              (QStringList{"unread count", "reload notifications", "notification toast: New order\nOrder #5",
                           "os: 12 | New order | Order #5 | ", "chime"}));
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(QLatin1String(loginToken)));

    hub->stopSignalRConnection();
    EXPECT_EQ(hub->appHubConnection(), nullptr);
    EXPECT_EQ(effects.events.last(), "reset terms");
    ASSERT_TRUE(waitUntilHolds([&] { return backend.hub().connectionCount() == 0; }));
}

TEST_F(AppHubTest, EachClientMethodDoesWhatItShould) {
    struct Case {
        const char* method;
        Json arguments;
        QStringList events;
    };
    const Case cases[] = {
        {"ReceiveMessage", {"Sara", 5}, {"os: message | Sara | 5 | /tmp/logo.ico", "chime"}},
        {"PaymentGetwayActivated",
         Json::array({7}),
         {"success toast: Payment gateway activated successfully.", "hide overlay", "gateway 7"}},
        {"TransientNotification",
         Json::array({notification}),
         {"notification toast: New order\nOrder #5", "os: transient | New order | Order #5 | /tmp/logo.ico",
          "chime"}},
        {"TermsChanged", Json::array(), {"refresh terms"}},
        {"SubscriptionSuccess", Json::array(), {"route /"}},
        {"WhatsAppSubscriptionSuccess", Json::array(), {"confirm WhatsApp", "route /"}},
    };
    bool signedIn = true;
    auto hub = hubFor(&signedIn);
    startAndWait(*hub);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        effects.events.clear();
        backend.hub().push(c.method, c.arguments);
        ASSERT_TRUE(waitUntilHolds([&] { return effects.events.size() >= c.events.size(); }));
        idle(500);
        EXPECT_EQ(effects.events, c.events);
    }
}

TEST_F(AppHubTest, TheActivationToastIsInTheInterfaceLanguage) {
    velmora::S::load("ar");
    bool signedIn = true;
    auto hub = hubFor(&signedIn);
    startAndWait(*hub);
    backend.hub().push("PaymentGetwayActivated", Json::array({7}));
    const bool toasted = waitUntilHolds([&] { return !effects.events.isEmpty(); });
    velmora::S::load("en");
    ASSERT_TRUE(toasted);
    EXPECT_EQ(effects.events.first(), QStringLiteral("success toast: تم تفعيل بوابة الدفع بنجاح."));
}

TEST_F(AppHubTest, AnInvocationRightBehindTheHandshakeAnswerIsNotLost) {
    // The backend writes it in the same turn as the handshake answer, so both arrive in one read.
    QObject::connect(&backend.hub(), &velmora::testbackend::HubEndpoint::connected, &backend,
                     [this](int connection) { backend.hub().push(connection, "TermsChanged"); });
    bool signedIn = true;
    auto hub = hubFor(&signedIn);
    startAndWait(*hub);
    ASSERT_TRUE(waitUntilHolds([&] { return !effects.events.isEmpty(); }));
    EXPECT_EQ(effects.events, QStringList{"refresh terms"});
}

TEST_F(AppHubTest, APayloadThatDoesNotConvertIsDroppedWithADebugLine) {
    velmora::test::LogCapture log("velmora.apphub");
    bool signedIn = true;
    auto hub = hubFor(&signedIn);
    startAndWait(*hub);
    const std::pair<const char*, Json> bad[] = {
        {"PaymentGetwayActivated", Json::array({"7"})},
        {"Notification", Json::array({nullptr})},
        {"Notification", Json::array()},
        {"TransientNotification", Json::array({"text"})},
        {"ReceiveMessage", Json::array({"only a title"})},
    };
    for (const auto& [method, arguments] : bad)
        backend.hub().push(method, arguments);
    backend.hub().push("TermsChanged");
    ASSERT_TRUE(waitUntilHolds([&] { return !effects.events.isEmpty(); }));
    EXPECT_EQ(effects.events, QStringList{"refresh terms"});
    EXPECT_EQ(hub->appHubConnection()->state(), HubConnectionState::Connected);
    EXPECT_EQ(log.lines().filter("dropped").size(), 5) << log.lines().join('\n').toStdString();
}

TEST_F(AppHubTest, AFailedFirstStartIsRetriedEveryThirtySecondsWithoutTellingTheUser) {
    bool signedIn = true;
    auto hub = hubFor(&signedIn);
    backend.hub().refuseNegotiation(2);
    QCoro::waitFor(hub->startSignalRConnection());
    EXPECT_EQ(hub->appHubConnection(), nullptr);

    ASSERT_TRUE(waitUntilHolds([&] { return backend.hub().connectionCount() == 1; }));
    ASSERT_NE(hub->appHubConnection(), nullptr);
    const auto attempts = backend.hub().attempts();
    ASSERT_EQ(attempts.size(), 3);
    for (qsizetype i = 1; i < attempts.size(); ++i) {
        EXPECT_GE(attempts[i].atMs - attempts[i - 1].atMs, 29000);
        EXPECT_LT(attempts[i].atMs - attempts[i - 1].atMs, 60000);
    }
    EXPECT_TRUE(effects.events.isEmpty());

    // Signed out while a retry waits: the retry finds no login token and stays without a connection.
    hub->stopSignalRConnection();
    backend.hub().refuseNegotiation();
    backend.hub().clearAttempts();
    signedIn = true;
    QCoro::waitFor(hub->startSignalRConnection());
    EXPECT_EQ(hub->appHubConnection(), nullptr);
    signedIn = false;
    idle(40000);
    EXPECT_EQ(backend.hub().attempts().size(), 1);
    EXPECT_EQ(hub->appHubConnection(), nullptr);
}
