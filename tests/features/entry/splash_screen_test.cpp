// The start screen of "/" in the root application: where it sends the user, once.

#include "entry_fixture.h"
#include "features/entry/login_screen.h"
#include "features/entry/splash_screen.h"
#include "session_routes.h"
#include "support_routes.h"
#include "ui/custom_text_field.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velmora::test {
namespace {

class SplashScreenTest : public EntryTest {
protected:
    void TearDown() override {
        entry::setStartAddress(QUrl());
        EntryTest::TearDown();
    }

    testbackend::SessionRoutes routes{backend};
    testbackend::SupportRoutes support{backend, &routes};
};

TEST_F(SplashScreenTest, WithoutAStoredSignInItOpensTheSignInScreenWithTheStoreDefaults) {
    SessionFacts::setStoreCurrencyCode(QStringLiteral("SAR"));
    router().replaceAll("/");
    ASSERT_TRUE(shownScreen<entry::SplashScreen>());
    ASSERT_TRUE(QTest::qWaitFor([&] { return router().currentRouteName() == "/login"; }, test::kWaitBoundMs));
    EXPECT_EQ(SessionFacts::storeCurrencyCode(), QStringLiteral("OMR"));
}

TEST_F(SplashScreenTest, AnInvitationInTheStartAddressOpensItsFormForASignedOutUserOnly) {
    backend.setAnswer("GET", "/api/Core/Team/GetInviteInfo",
                      testbackend::Answer::envelope(Json{{"email", "member@shop.example"}}));
    entry::setStartAddress(QUrl(QStringLiteral("/invite?token=a%2Bb")));
    router().replaceAll("/");
    entry::LoginScreen* screen = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (screen = shownScreen<entry::LoginScreen>()) != nullptr; },
                                test::kWaitBoundMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->inviteInfo().has_value(); }, test::kWaitBoundMs));
    EXPECT_EQ(backend.lastRequestTo("/api/Core/Team/GetInviteInfo")->query, "token=a%2Bb");
    EXPECT_EQ(screen->signUpEmailField()->text(), "member@shop.example");

    // Signed in, the start goes to the dashboard as without it.
    signIn();
    router().replaceAll("/");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return router().currentRouteName() == "/welcome"; }, test::kWaitBoundMs));
}

TEST_F(SplashScreenTest, AStoredSignInIsRestoredAndOpensTheWelcomePage) {
    signIn();
    router().replaceAll("/");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return router().currentRouteName() == "/welcome"; }, test::kWaitBoundMs));
    EXPECT_TRUE(session::SessionReadiness::instance().userDataLoaded());
    EXPECT_EQ(backend.requestsTo("/api/Core/Merchant/GetDashboardStart").size(), 1);
}

TEST_F(SplashScreenTest, ASupportTokenOnTheClipboardSignsInAndIsWipedFromIt) {
    const QString token = support.issueSupportToken(9);
    QGuiApplication::clipboard()->setText(QStringLiteral("IMPERSONATE:") + token);
    router().replaceAll("/");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return router().currentRouteName() == "/welcome"; }, test::kWaitBoundMs));
    EXPECT_TRUE(session::AppConfiguration::isImpersonating());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    session::AppConfiguration::setImpersonating(false);
}

} // namespace
} // namespace velmora::test
