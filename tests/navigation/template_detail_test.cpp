#include "models/messaging/template_records.h"
#include "navigation/deferred_modules.h"
#include "navigation/load_by_id.h"
#include "navigation/my_app.h"
#include "navigation/permissions.h"
#include "navigation/placeholder_page.h"
#include "navigation/router.h"
#include "navigation/shell_fixture.h"
#include "net/net_fixture.h"
#include "session/enabled_services.h"
#include "session/session_readiness.h"

namespace velmora::test {
namespace {

const QString kTemplatePath = QStringLiteral("/api/v1/Messaging/WhatsApp/GetWhatsAppTemplate");

// The template detail opened by id alone, against the test backend.
class TemplateDetailTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        signIn();
        S::load("en");
        platform::SoundPlayer::setCurrent(&sounds);
        app = std::make_unique<MyApp>();
        app->resize(1000, 700);
        OverlayHost::setWindow(app.get());
        app->show();
        session::EnabledServices::instance().loadFromToken(testing::tokenWithServices("whatsapp"));
        session::SessionReadiness::instance().setUserDataLoaded(true);
        QCoro::waitFor(DeferredModules::warmRoutePrefixes());
        MyPermissionsEntity rights;
        rights.isOwner = true;
        SessionRights::instance().setCurrentPermissions(rights);
    }
    void TearDown() override {
        if (ToastCard* toast = currentToast()) delete toast;
        OverlayHost::setWindow(nullptr);
        app.reset();
        platform::SoundPlayer::setCurrent(nullptr);
        SessionRights::instance().setCurrentPermissions(std::nullopt);
        SessionRights::instance().setCurrentRoutePageId(std::nullopt);
        session::SessionReadiness::instance().resetForTests();
        DeferredModules::resetForTests();
        session::EnabledServices::instance().loadFromToken({});
        net::SessionState::instance().setSignedIn(false);
        NetTest::TearDown();
    }
    [[nodiscard]] Router& router() const { return *app->navigator(); }
    // The last toast shown since the test began, whether or not its card is still on screen.
    [[nodiscard]] static QString toastText() { return ScopedToastLog::last(); }

    ScopedToastLog toastLog;
    ScopedInstantAnimations instant;
    platform::FakeSoundPlayer sounds;
    std::unique_ptr<MyApp> app;
};

TEST_F(TemplateDetailTest, LoadsTheTemplateThenShowsItsDetail) {
    backend.setAnswer("GET", kTemplatePath,
                      testbackend::Answer::envelope(Json{{"id", 7}, {"templateName", "welcome"}}));
    router().replaceAll("/whatsapp/templates");
    router().push("/whatsapp/templates/7");
    auto* loader = router().currentPage()->findChild<LoadById*>();
    ASSERT_TRUE(loader);
    EXPECT_TRUE(loader->loading()); // the spinner first
    ASSERT_TRUE(QTest::qWaitFor([&] { return loader->detail() != nullptr; }, test::kWaitBoundMs));
    auto* detail = qobject_cast<PlaceholderPage*>(loader->detail());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->screenName(), "WhatsappTemplateDetailView");
    EXPECT_EQ(detail->request().entity.value<WhatsappTemplateEntity>().templateName, "welcome");
    EXPECT_EQ(backend.lastRequestTo(kTemplatePath)->query, "id=7");
}

TEST_F(TemplateDetailTest, AMissingTemplateLeavesForTheList) {
    backend.setAnswer("GET", kTemplatePath, testbackend::Answer::envelope(nullptr));
    router().replaceAll("/whatsapp/templates/7");
    ASSERT_TRUE(QTest::qWaitFor([&] { return router().currentRouteName() == "/whatsapp/templates"; },
                                test::kWaitBoundMs));
    EXPECT_EQ(toastText(), "The item you opened no longer exists");
}

TEST_F(TemplateDetailTest, AFailedRequestShowsOnlyItsOwnError) {
    backend.setAnswer("GET", kTemplatePath, testbackend::Answer::envelope(nullptr, false, "Server is busy"));
    router().replaceAll("/whatsapp/inbox");
    router().push("/whatsapp/templates/7");
    ASSERT_TRUE(QTest::qWaitFor([&] { return router().currentRouteName() == "/whatsapp/inbox"; },
                                test::kWaitBoundMs));
    EXPECT_EQ(toastText(), ""); // the bounce says nothing more
    EXPECT_EQ(feedback.errorTexts(), QStringList{"Server is busy"});
}

} // namespace
} // namespace velmora::test
