#include "frame/desktop_window_buttons.h"
#include "frame/impersonation_banner.h"

#include "api/api_caller.h"
#include "core/session_facts.h"
#include "frame/tab_catalogue.h"
#include "l10n/isolate.h"
#include "net/net_fixture.h"
#include "platform/system_tray.h"
#include "platform/window_system.h"
#include "session/app_configuration.h"
#include "session/signed_in_session.h"

#include <QApplication>
#include <QClipboard>
#include <QCoroTask>
#include <QPushButton>
#include <QTest>

namespace velmora {
namespace {

class TitleBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SystemTray::setCurrent(&tray);
        DesktopWindowButtons::setWindowCommands(&window);
        api::APICaller::setAppVersion("2.4.1", 57);
        session::resetSignedInState();
    }
    void TearDown() override {
        DesktopWindowButtons::setWindowCommands(nullptr);
        platform::SystemTray::setCurrent(nullptr);
        session::resetSignedInState();
    }
    platform::FakeDisplayList displays;
    platform::FakeWindow window{displays};
    platform::FakeSystemTray tray;
};

TEST_F(TitleBarTest, TheVersionGainsTheStoreIdAtSignInAndLosesItAtSignOut) {
    DesktopWindowButtons bar(true);
    EXPECT_EQ(l10n::withoutIsolates(bar.versionText()), "v2.4.1 (57)");
    CompanyEntity store;
    store.id = 1203;
    session::signedIn().currentCompany = store;
    TabCatalogue::instance().allAppTabsChanger({});
    EXPECT_EQ(l10n::withoutIsolates(bar.versionText()), "v2.4.1 (57) (1203)");
    session::signedIn().currentCompany.reset();
    TabCatalogue::instance().allAppTabsChanger({});
    EXPECT_EQ(l10n::withoutIsolates(bar.versionText()), "v2.4.1 (57)");
    EXPECT_EQ(titleBarVersionText("2.4.1", 0, std::nullopt), l10n::isolate("v2.4.1 (0)", Qt::LeftToRight));
}

TEST_F(TitleBarTest, HidingGoesToTheTrayWhichBringsTheWindowBackOrEndsIt) {
    DesktopWindowButtons bar(true);
    window.shown = true;
    QTest::mouseClick(bar.findChild<QWidget*>("hideToTray"), Qt::LeftButton);
    EXPECT_FALSE(window.shown);
    EXPECT_TRUE(tray.shown);
    EXPECT_EQ(tray.icon, ":/assets/images/logo-simple.ico");
    EXPECT_EQ(tray.toolTip, "Velmora Dashboard");
    ASSERT_EQ(tray.menu.size(), 3);
    EXPECT_EQ(tray.menu[0].key, "show_window");
    EXPECT_EQ(tray.menu[0].label, "Show Window");
    EXPECT_TRUE(tray.menu[1].key.isEmpty());
    EXPECT_EQ(tray.menu[2].label, "Exit App");

    emit tray.clicked();
    EXPECT_TRUE(window.shown);
    window.shown = false;
    emit tray.menuEntryChosen("show_window");
    EXPECT_TRUE(window.shown);
    emit tray.menuEntryChosen("exit_app");
    EXPECT_TRUE(window.closed);
}

TEST_F(TitleBarTest, TheLatestLiveListenerAnswersTheTrayAndWithNoneTheWindowStillComesBack) {
    QStringList heard;
    auto first = std::make_unique<QObject>();
    auto second = std::make_unique<QObject>();
    DesktopWindowButtons::listenToTray(first.get(), [&](const QString& key) { heard << "first " + key; });
    DesktopWindowButtons::listenToTray(second.get(), [&](const QString& key) { heard << "second " + key; });
    emit tray.clicked();
    emit tray.menuEntryChosen("exit_app");
    second.reset();
    emit tray.menuEntryChosen("show_window");
    EXPECT_EQ(heard, QStringList({"second show_window", "second exit_app", "first show_window"}));
    EXPECT_FALSE(window.shown) << "a listener answers in place of the window";
    first.reset();
    emit tray.clicked();
    EXPECT_TRUE(window.shown);
    window.shown = false;
    DesktopWindowButtons::answerTrayEntry("something_else");
    EXPECT_FALSE(window.shown);
    EXPECT_FALSE(window.closed);
}

TEST_F(TitleBarTest, WithoutATrayHidingMinimises) {
    tray.available = false;
    DesktopWindowButtons bar(true);
    window.shown = true;
    bar.hideToTray();
    EXPECT_TRUE(window.minimized);
    EXPECT_TRUE(window.shown);
    EXPECT_FALSE(tray.shown);
}

TEST_F(TitleBarTest, CaptionButtonsAndTheMoveAreaDriveTheWindow) {
    DesktopWindowButtons bar(true);
    bar.resize(800, bar.height());
    QTest::mouseDClick(bar.moveArea(), Qt::LeftButton);
    EXPECT_TRUE(window.maximized);
    QTest::mouseClick(bar.findChild<QWidget*>("maximize"), Qt::LeftButton);
    EXPECT_FALSE(window.maximized);
    QTest::mousePress(bar.moveArea(), Qt::LeftButton);
    EXPECT_GE(window.moves, 1);
    QTest::mouseClick(bar.findChild<QWidget*>("minimize"), Qt::LeftButton);
    EXPECT_TRUE(window.minimized);
    QTest::mouseClick(bar.findChild<QWidget*>("close"), Qt::LeftButton);
    EXPECT_TRUE(window.closed);

    DesktopWindowButtons blank(false);
    EXPECT_EQ(blank.height(), bar.height());
    EXPECT_EQ(blank.moveArea(), nullptr);
}

class BannerTest : public test::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        session::resetSignedInState();
        session::resetShellSeams();
        session::AppConfiguration::impersonatingNotifier().setValue(false);
    }
    void TearDown() override {
        session::AppConfiguration::impersonatingNotifier().setValue(false);
        session::resetSignedInState();
        session::resetShellSeams();
        NetTest::TearDown();
    }
};

TEST_F(BannerTest, NamesTheStoreOnceLoadedAndTurnsCompactBelow992) {
    QWidget window;
    window.resize(1200, 600);
    auto* banner = new ImpersonationBanner(&window);
    banner->resize(1200, banner->sizeHint().height());
    window.show();
    EXPECT_FALSE(banner->isVisible());
    session::AppConfiguration::impersonatingNotifier().setValue(true);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->text(), "Admin is viewing as Merchant");
    EXPECT_EQ(banner->exitButton()->text(), "Exit Impersonation");

    CompanyEntity store;
    store.name = "Dates & More";
    session::signedIn().currentCompany = store;
    TabCatalogue::instance().allAppTabsChanger({});
    EXPECT_EQ(banner->text(), "Admin is viewing as Dates & More");

    window.resize(991, 600);
    banner->resize(991, banner->height());
    EXPECT_TRUE(banner->compact());
    EXPECT_EQ(banner->exitButton()->text(), "Exit");
    window.resize(992, 600);
    banner->resize(992, banner->height());
    EXPECT_FALSE(banner->compact());
}

TEST_F(BannerTest, ExitingSignsTheSessionOutBeforeItsOwnSteps) {
    signIn();
    session::AppConfiguration::impersonatingNotifier().setValue(true);
    CompanyEntity store;
    store.id = 1203;
    session::signedIn().currentCompany = store;
    SessionFacts::setStoreCurrencyCode("USD");
    SessionFacts::setStoreCurrencyDecimals(2);
    int tabsCleared = 0, shellReset = 0;
    session::shellSeams().clearTabs = [&] { ++tabsCleared; };
    session::shellSeams().resetShellSession = [&] { ++shellReset; };
    QGuiApplication::clipboard()->setText("support-token");

    QCoro::waitFor(exitImpersonation());
    EXPECT_FALSE(session::AppConfiguration::isImpersonating());
    EXPECT_FALSE(api::APICaller::loginToken().isLoggedIn());
    EXPECT_EQ(tabsCleared, 1);
    EXPECT_EQ(shellReset, 1);
    EXPECT_FALSE(session::signedIn().currentCompany.has_value());
    EXPECT_EQ(SessionFacts::storeCurrencyCode(), "OMR");
    EXPECT_EQ(SessionFacts::storeCurrencyDecimals(), 3);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    EXPECT_EQ(navigator.routes.value(navigator.routes.size() - 1), "/login");
}

} // namespace
} // namespace velmora
