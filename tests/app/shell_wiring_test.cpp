#include "app/shell_wiring.h"

#include "frame/force_update.h"
#include "frame/global_search_overlay.h"
#include "frame/tab_catalogue.h"
#include "frame/tab_selection.h"
#include "frame/terms_updates.h"
#include "navigation/permissions.h"
#include "navigation/route_guards.h"
#include "session/signed_in_session.h"
#include "ui/title_widget.h"

#include <QCoroTask>

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

TabPageModel entry(const QString& id, std::function<void()> open) {
    TabPageModel page;
    page.pageId = id;
    page.title = id;
    page.onTap = std::move(open);
    return page;
}

class ShellWiringTest : public ::testing::Test {
protected:
    void SetUp() override { installShellSeams(); }
    void TearDown() override {
        session::resetShellSeams();
        setPageFrameFactory({});
        GlobalSearchOverlay::setHooks({});
        TabCatalogue::instance().allAppTabsChanger({});
        SessionRights::instance().setCurrentPermissions(std::nullopt);
        MainPageSlots::instance().setClickedTabIndex(0);
        MainPageSlots::instance().previousTabIndex = 0;
        RouteState::setOpeningPageId(std::nullopt);
    }
};

TEST_F(ShellWiringTest, TheLandingOpensTheFirstPageTheMemberMayOpenAndSignOutEmptiesTheMenu) {
    QStringList opened;
    DashboardTabModel home;
    home.index = 0;
    home.pages = {entry("store_overview", [&] { opened << "store_overview"; })};
    DashboardTabModel messaging;
    messaging.index = 5;
    messaging.pages = {entry("whatsapp_inbox", [&] { opened << "whatsapp_inbox"; })};
    TabCatalogue::instance().allAppTabsChanger({home, messaging});
    MyPermissionsEntity rights;
    rights.isOwner = false;
    rights.grantsAll = false;
    rights.levels = {{QStringLiteral("messaging.inbox"), 1}};
    session::shellSeams().setPermissions(rights);

    ASSERT_TRUE(session::shellSeams().openFirstPermittedPage());
    EXPECT_EQ(opened, QStringList{"whatsapp_inbox"});
    EXPECT_EQ(MainPageSlots::instance().clickedTabIndex(), 5);
    EXPECT_EQ(MainPageSlots::instance().previousTabIndex, 5);
    EXPECT_EQ(RouteState::openingPageId(), QStringLiteral("whatsapp_inbox"));

    MainPageSlots::instance().displayedTabPages = messaging.pages;
    const int revision = TabCatalogue::instance().tabsRevision();
    session::shellSeams().clearTabs();
    EXPECT_EQ(TabCatalogue::instance().tabsRevision(), revision + 1);
    EXPECT_TRUE(TabCatalogue::instance().allAppTabsModels().isEmpty());
    EXPECT_TRUE(MainPageSlots::instance().displayedTabPages.isEmpty());
    EXPECT_FALSE(session::shellSeams().openFirstPermittedPage());
}

TEST_F(ShellWiringTest, TheSearchSelectsTheGroupOfThePageItOpensButNeverTheLookGroup) {
    int opened = 0;
    DashboardTabModel look;
    look.index = 4;
    look.hidden = true;
    look.pages = {entry("products", [] {})};
    DashboardTabModel catalogue;
    catalogue.index = 1;
    catalogue.pages = {entry("products", [&] { ++opened; })};
    TabCatalogue::instance().allAppTabsChanger({look, catalogue});

    const QList<SearchPage> pages = GlobalSearchOverlay::hooks().pages();
    ASSERT_EQ(pages.size(), 2);
    GlobalSearchOverlay::hooks().openPage(pages[1]);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(MainPageSlots::instance().clickedTabIndex(), 1);
    EXPECT_EQ(RouteState::openingPageId(), QStringLiteral("products"));
}

TEST_F(ShellWiringTest, TheLandingStartsTheTermsPollSignOutStopsItAndTheForcedUpdateDimsTheFrames) {
    session::shellSeams().startTermsWatching();
    EXPECT_TRUE(TermsUpdates::polling());
    session::shellSeams().resetShellSession();
    EXPECT_FALSE(TermsUpdates::polling());

    ASSERT_TRUE(forceUpdateHooks().markDashboardOutdated);
    forceUpdateHooks().markDashboardOutdated();
    EXPECT_TRUE(MainPageSlots::instance().forcedUpdateRunning());
    MainPageSlots::instance().clearForcedUpdateForTests();
    resetForceUpdateHooks();
}

TEST_F(ShellWiringTest, AMemberWithOnlyTheMessagingOverviewRightLandsOnTheMessagingOverview) {
    session::ShellSeams& seams = session::shellSeams();
    seams.ensureModulesAndRoutesReady = []() -> QCoro::Task<void> { co_return; };
    seams.ecommerceActive = [] { return true; };
    seams.whatsappModuleReady = [] { return true; };
    QStringList opened;
    seams.replaceStack = [&](const QString& route, bool) { opened << route; };
    MyPermissionsEntity rights;
    rights.isOwner = false;
    rights.grantsAll = false;
    rights.levels = {{QStringLiteral("messaging.overview"), 1}};
    seams.setPermissions(rights);

    QCoro::waitFor(session::goToLandingPage());
    EXPECT_EQ(opened, QStringList{"/whatsapp/overview"});
    EXPECT_EQ(RouteState::openingPageId(), QStringLiteral("whatsapp_overview"));
}

} // namespace
} // namespace velmora::app
