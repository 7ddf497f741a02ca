// The switch to a support token: the server judges the token before the current session is touched.

#include "net/net_fixture.h"
#include "session/app_configuration.h"
#include "session/bridge_client.h"
#include "session/impersonation_bridge.h"
#include "session/impersonation_switch.h"
#include "support_routes.h"

#include <QCoroTask>

using velmora::session::AppConfiguration;
using velmora::session::applyImpersonationToken;
using velmora::session::merchantSessionSteps;

using velmora::jsonText;

namespace {

class ImpersonationSwitchTest : public velmora::test::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        velmora::session::resetMerchantSessionSteps();
        auto& steps = merchantSessionSteps();
        steps.clearMerchantSession = [this]() -> QCoro::Task<void> {
            events.append(QStringLiteral("clear"));
            velmora::api::APICaller::loginToken().deleteToken();
            AppConfiguration::setImpersonating(false);
            co_return;
        };
        steps.updateApp = [this]() -> QCoro::Task<void> {
            events.append(QStringLiteral("load"));
            if (loadSignsOut) velmora::api::APICaller::loginToken().deleteToken();
            co_return;
        };
        steps.bringWindowToFront = [] {};
        AppConfiguration::setImpersonating(false);
        signIn(QStringLiteral("merchant-own-token"));
    }
    void TearDown() override {
        velmora::session::resetMerchantSessionSteps();
        AppConfiguration::setImpersonating(false);
        NetTest::TearDown();
    }

    [[nodiscard]] static QString storedToken() {
        return velmora::api::APICaller::loginToken().getToken().value_or(QString());
    }

    velmora::testbackend::SupportRoutes support{backend};
    QStringList events;
    bool loadSignsOut = false;
};

TEST_F(ImpersonationSwitchTest, ARefusedTokenLeavesTheMerchantSignedInAsBefore) {
    const QString foreign = velmora::testbackend::SupportRoutes::foreignSupportToken(9);
    EXPECT_EQ(QCoro::waitFor(applyImpersonationToken(foreign)),
              QStringLiteral("The server refused the token."));
    EXPECT_EQ(storedToken(), QStringLiteral("merchant-own-token"));
    EXPECT_FALSE(AppConfiguration::isImpersonating());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(navigator.routes.isEmpty());
    EXPECT_TRUE(feedback.errors.isEmpty()); // the refusal is the tool's to show, not the merchant's
    // The server was asked with the candidate, not with the merchant's own token.
    const auto asked =
        backend.lastRequestTo(QLatin1String(velmora::testbackend::SupportRoutes::kProfilePath));
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->header("authorization"), "Bearer " + foreign.toUtf8());
}

TEST_F(ImpersonationSwitchTest, AnAcceptedTokenReplacesTheSessionForTwoHours) {
    const QString support = this->support.issueSupportToken(9);
    const QDateTime before = QDateTime::currentDateTime();
    EXPECT_EQ(QCoro::waitFor(applyImpersonationToken(support)), std::nullopt);
    EXPECT_EQ(events, (QStringList{"clear", "load"}));
    EXPECT_EQ(storedToken(), support);
    EXPECT_TRUE(AppConfiguration::isImpersonating());
    EXPECT_EQ(navigator.routes, QStringList{"/welcome"});
    const auto expiry = velmora::api::APICaller::loginToken().getExpireDate();
    ASSERT_TRUE(expiry);
    EXPECT_NEAR(double(before.secsTo(*expiry)), 7200.0, 5.0);
}

TEST_F(ImpersonationSwitchTest, ALoadThatSignsOutReportsTheRefusal) {
    loadSignsOut = true;
    EXPECT_EQ(QCoro::waitFor(applyImpersonationToken(support.issueSupportToken(9))),
              QStringLiteral("The server refused the token."));
    EXPECT_FALSE(velmora::api::APICaller::loginToken().isLoggedIn());
    EXPECT_TRUE(navigator.routes.isEmpty());
}

TEST_F(ImpersonationSwitchTest, TheBridgeAnswersTheToolWithTheOutcome) {
    velmora::session::ImpersonationBridge bridge(
        0, [] { return Json::object(); },
        [](QString token) { return applyImpersonationToken(std::move(token)); });
    ASSERT_TRUE(bridge.start());
    const auto post = [&](const QString& token) {
        return velmora::test::bridgeRequest(
            "POST", "/impersonate", bridge.port(),
            QByteArray(jsonText(Json{{"token", token.toStdString()}}).toUtf8()));
    };
    velmora::test::BridgeCall refused(bridge.port(),
                                      post(velmora::testbackend::SupportRoutes::foreignSupportToken(9)));
    ASSERT_TRUE(refused.finish());
    EXPECT_EQ(refused.status(), 422);
    EXPECT_EQ(refused.json(), (Json{{"ok", false}, {"error", "The server refused the token."}}));
    EXPECT_EQ(storedToken(), QStringLiteral("merchant-own-token"));

    velmora::test::BridgeCall expired(bridge.port(), post(support.issueSupportToken(9, -60)));
    ASSERT_TRUE(expired.finish());
    EXPECT_EQ(expired.status(), 400);
    EXPECT_EQ(expired.json(), (Json{{"ok", false}, {"error", "Token has expired."}}));
    EXPECT_EQ(storedToken(), QStringLiteral("merchant-own-token"));

    velmora::test::BridgeCall accepted(bridge.port(), post(support.issueSupportToken(31)));
    ASSERT_TRUE(accepted.finish());
    EXPECT_EQ(accepted.status(), 200);
    EXPECT_EQ(accepted.json().dump(), R"({"ok":true,"merchantId":31})");
    EXPECT_TRUE(AppConfiguration::isImpersonating());
}

} // namespace
