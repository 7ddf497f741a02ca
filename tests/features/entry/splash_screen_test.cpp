// The start screen of "/" in the root application: where it sends the user, once.

#include "entry_fixture.h"
#include "features/entry/splash_screen.h"
#include "session_routes.h"
#include "support_routes.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velmora::test {
namespace {

class SplashScreenTest : public EntryTest {
protected:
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
