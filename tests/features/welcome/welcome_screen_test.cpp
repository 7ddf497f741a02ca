// The welcome screen of "/welcome": the build check, the unread count, the setup status and the hand-over.

#include "welcome_fixture.h"

#include "frame/main_page.h"

#include <QPushButton>

namespace velmora::test {
namespace {

using welcome::DashWelcomeScreen;

TEST_F(WelcomeTest, AFailedVersionCallSignsOutToTheLoginScreen) {
    backend.setAnswer("GET", kVersionsPath, testbackend::Answer::envelope(nullptr, false, "Server is busy"));
    router().replaceAll("/welcome");
    ASSERT_TRUE(QTest::qWaitFor([&] { return router().currentRouteName() == "/login"; }, test::kWaitBoundMs));
    EXPECT_EQ(feedback.errorTexts(), QStringList{"Server is busy"});
    EXPECT_TRUE(backend.requestsTo(kSetupStatusPath).isEmpty());
    EXPECT_FALSE(api::APICaller::loginToken().isLoggedIn());
}

TEST_F(WelcomeTest, ABuildBelowTheMinimumShowsOnlyTheUpdateDialog) {
    backend.setAnswer("GET", kVersionsPath,
                      testbackend::Answer::envelope(Json{{"minimumAppVersion", {{"buildNo", 6}}}}));
    backend.setAnswer("GET", kSetupStatusPath, testbackend::Answer::envelope(missingFields({"city"})));
    router().replaceAll("/welcome");
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<QPushButton*>("updateNow") != nullptr; },
                                test::kWaitBoundMs));
    auto* screen = shownScreen<DashWelcomeScreen>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->tapsBlocked(); }, test::kWaitBoundMs));
    finishRequests();
    settleEvents();
    EXPECT_EQ(router().currentRouteName(), "/welcome");
    EXPECT_FALSE(welcome::SetupWizard::current());
    EXPECT_TRUE(backend.requestsTo(kSetupStatusPath).isEmpty());
    EXPECT_TRUE(backend.requestsTo(testbackend::SessionRoutes::kNotificationsPath).isEmpty());
}

TEST_F(WelcomeTest, PrefetchedValuesAreUsedOnceThenTheLandingPageOpens) {
    session::signedIn().prefetchedUnreadCount = 4;
    session::signedIn().prefetchedSetupStatus = SetupStatusEntity::fromJson(missingFields({}));
    session::signedIn().websiteAddressPrefetched = true;
    router().replaceAll("/welcome");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return router().currentRouteName() == "/overview"; }, test::kWaitBoundMs));
    EXPECT_EQ(session::dashboardSlots().notificationCount(), 4);
    EXPECT_TRUE(backend.requestsTo(kSetupStatusPath).isEmpty());
    EXPECT_TRUE(backend.requestsTo(testbackend::SessionRoutes::kNotificationsPath).isEmpty());
    EXPECT_FALSE(session::signedIn().prefetchedUnreadCount);

    // A second visit (a language change) asks the backend for both.
    router().replaceAll("/welcome");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return router().currentRouteName() == "/overview"; }, test::kWaitBoundMs));
    EXPECT_EQ(backend.requestsTo(kSetupStatusPath).size(), 1);
    EXPECT_EQ(backend.requestsTo(testbackend::SessionRoutes::kNotificationsPath).size(), 1);
}

// Opens "/welcome" with a status that waits for the test's gate, so the sequence is seen under way.
class SlowStatusTest : public WelcomeTest {
protected:
    std::shared_ptr<testbackend::AnswerGate> gate = std::make_shared<testbackend::AnswerGate>();
    DashWelcomeScreen* openWithSlowStatus() {
        auto answer = testbackend::Answer::envelope(missingFields({}));
        answer.gate = gate;
        backend.setAnswer("GET", kSetupStatusPath, answer);
        router().replaceAll("/welcome");
        return shownScreen<DashWelcomeScreen>();
    }
};

TEST_F(SlowStatusTest, TapsAreSwallowedUntilTheLandingDecision) {
    DashWelcomeScreen* screen = openWithSlowStatus();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->tapsBlocked(); }, test::kWaitBoundMs));
    EXPECT_TRUE(screen->welcomeText()->isVisible()); // the welcome text, not a loading block, meanwhile
    gate->release();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return router().currentRouteName() == "/overview"; }, test::kWaitBoundMs));
}

TEST_F(SlowStatusTest, AnOpenDrawerKeepsTheScreenWithTapsReleased) {
    MainPage::installAsPageFrame();
    app->resize(800, 700);
    DashWelcomeScreen* screen = openWithSlowStatus();
    ASSERT_TRUE(screen);
    auto* frame = screen->findChild<MainPage*>();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->tapsBlocked(); }, test::kWaitBoundMs));
    frame->openDrawer();
    gate->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isReady(); }, test::kWaitBoundMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->tapsBlocked(); }, test::kWaitBoundMs));
    finishRequests();
    settleEvents();
    EXPECT_EQ(router().currentRouteName(), "/welcome");
    EXPECT_FALSE(screen->isLoading());
}

TEST_F(WelcomeTest, MissingFieldsOpenTheWizardOnlyForMembersWithCompanyRights) {
    backend.setAnswer("GET", kSetupStatusPath, testbackend::Answer::envelope(missingFields({"city"})));
    backend.setAnswer("GET", kCountriesPath, testbackend::Answer::envelope(Json::array()));
    ASSERT_TRUE(openWizard());
    auto* screen = shownScreen<DashWelcomeScreen>();
    EXPECT_FALSE(screen->isLoading());
    EXPECT_TRUE(screen->needs("city"));
    EXPECT_FALSE(screen->needs("domain"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->tapsBlocked(); }, test::kWaitBoundMs));

    welcome::SetupWizard::current()->dialog()->closeDialog();
    ASSERT_TRUE(
        QTest::qWaitFor([] { return welcome::SetupWizard::current() == nullptr; }, test::kWaitBoundMs));
    MyPermissionsEntity rights;
    rights.isOwner = false;
    rights.grantsAll = false;
    rights.levels = {{"ecommerce.overview", 2}};
    SessionRights::instance().setCurrentPermissions(rights);
    router().replaceAll("/welcome");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return router().currentRouteName() == "/overview"; }, test::kWaitBoundMs));
    EXPECT_EQ(backend.requestsTo(kSetupStatusPath).size(), 1);
}

} // namespace
} // namespace velmora::test
