// The start screen's hand-over and restore against the test backend's demo merchant.

#include "net/net_fixture.h"
#include "session/app_configuration.h"
#include "session/impersonation_switch.h"
#include "session/session_readiness.h"
#include "session/session_restore.h"
#include "session/signed_in_session.h"
#include "session_routes.h"
#include "support_routes.h"

#include <QCoroTask>

using namespace velmora;

namespace {

class SessionRestoreTest : public test::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        session::resetSignedInState();
        session::resetShellSeams();
        session::installSignedInSession();
        session::AppConfiguration::setImpersonating(false);
    }
    void TearDown() override {
        session::resetShellSeams();
        session::resetMerchantSessionSteps();
        session::AppConfiguration::setImpersonating(false);
        NetTest::TearDown();
    }
    void start() {
        QCoro::waitFor(
            session::runSplashStart({[this] { return clipboard; }, [this] { clipboard.clear(); }, {}}));
    }

    testbackend::SessionRoutes routes{backend};
    testbackend::SupportRoutes support{backend, &routes};
    QString clipboard;
};

TEST_F(SessionRestoreTest, OnlyAFreshImpersonationTokenIsTakenFromTheClipboard) {
    const QString token = support.issueSupportToken(9);
    EXPECT_EQ(session::acceptableHandOver(QStringLiteral("IMPERSONATE:  ") + token + u' '), token);
    for (const QString& text :
         {QStringLiteral("IMPERSONATE:   "), QStringLiteral("note IMPERSONATE:") + token,
          QStringLiteral("IMPERSONATE:not-a-token")})
        EXPECT_EQ(session::acceptableHandOver(text), std::nullopt) << text.toStdString();

    clipboard = QStringLiteral("IMPERSONATE:") + token;
    start();
    EXPECT_EQ(navigator.routes, QStringList{"/welcome"});
    EXPECT_TRUE(session::AppConfiguration::isImpersonating());
    EXPECT_TRUE(clipboard.isEmpty());
    // Remembered as a digest only, and refused the second time.
    const QString remembered =
        prefs->value(session::AppConfiguration::lastConsumedImpersonationTokenKey()).toString();
    EXPECT_FALSE(remembered.isEmpty());
    EXPECT_NE(remembered, token);
    EXPECT_EQ(session::acceptableHandOver(QStringLiteral("IMPERSONATE:") + token), std::nullopt);
}

TEST_F(SessionRestoreTest, ALeftOverSupportSignInIsDroppedAtStart) {
    signIn();
    session::AppConfiguration::setImpersonating(true);
    SessionFacts::setStoreCurrencyCode(QStringLiteral("SAR"));
    start();
    EXPECT_EQ(navigator.routes, QStringList{"/login"});
    EXPECT_FALSE(api::APICaller::loginToken().getToken());
    EXPECT_FALSE(session::AppConfiguration::isImpersonating());
    EXPECT_EQ(SessionFacts::storeCurrencyCode(), QStringLiteral("OMR"));
}

TEST_F(SessionRestoreTest, AStoredSignInIsRestoredByThePostLoginLoad) {
    signIn();
    start();
    EXPECT_EQ(navigator.routes, QStringList{"/welcome"});
    EXPECT_TRUE(session::SessionReadiness::instance().userDataLoaded());
}

} // namespace
