// The update screen and the outdated dialog as the merchant sees them (offscreen).

#include "frame/force_update.h"
#include "frame/update_app_view.h"
#include "hub/hub_waits.h"
#include "net/net_fixture.h"
#include "platform/installer.h"
#include "ui/alert_dialogs.h"
#include "ui/animations.h"
#include "ui/segmented_progress_bar.h"
#include "update_routes.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using velmora::UpdateAppView;

namespace {

TEST(SegmentedProgressBar, SegmentsFollowTheWindowWidthAndFillByTruncation) {
    struct Case {
        int width;
        int segments;
    };
    for (const Case c :
         {Case{699, 8}, Case{700, 12}, Case{991, 12}, Case{992, 16}, Case{1499, 16}, Case{1500, 20}}) {
        EXPECT_EQ(velmora::segmentCountForWidth(c.width), c.segments) << c.width;
    }
    EXPECT_EQ(velmora::filledSegments(0.0, 12), 0);
    EXPECT_EQ(velmora::filledSegments(0.49, 8), 3);
    EXPECT_EQ(velmora::filledSegments(0.999, 20), 19);
    EXPECT_EQ(velmora::filledSegments(1.0, 16), 16);
    EXPECT_EQ(UpdateAppView::percentText(0.424), "42%");
    EXPECT_EQ(UpdateAppView::percentText(1.0), "100%");
}

class UpdateAppViewTest : public velmora::test::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        velmora::api::APICaller::setAppVersion(QStringLiteral("2.3.0"), 40);
        velmora::platform::InstallerPlatform::setCurrent(&installer);
        velmora::testbackend::PublishedBuild build;
        build.versionName = QStringLiteral("2.4.0");
        build.buildNo = 41;
        build.fileName = QStringLiteral("VelmoraSetup.exe");
        build.installer = QByteArray(50'000, 'x');
        updates.publish(build);
        folder = dir.filePath(QStringLiteral("updates"));
        window.resize(1000, 700);
        window.show();
    }
    void TearDown() override {
        finishRequests();
        velmora::platform::InstallerPlatform::setCurrent(nullptr);
        velmora::resetForceUpdateHooks();
        NetTest::TearDown();
    }
    UpdateAppView* makeView(bool inDashboard, bool showBack) {
        auto* view = new UpdateAppView(inDashboard, showBack, &window, folder);
        view->setGeometry(window.rect());
        view->show();
        return view;
    }

    velmora::ScopedInstantAnimations instant;
    velmora::testbackend::UpdateRoutes updates{backend};
    velmora::platform::FakeInstallerPlatform installer;
    QString folder;
    QWidget window;
};

TEST_F(UpdateAppViewTest, ChecksThenOffersTheDownloadThenTheInstall) {
    UpdateAppView* view = makeView(false, true);
    EXPECT_FALSE(view->downloadButton()->isEnabled());
    EXPECT_FALSE(view->installButton()->isEnabled());
    ASSERT_TRUE(velmora::test::waitUntilHolds([&] { return !view->flow().state().checking; }));
    EXPECT_EQ(view->availableVersionLabel()->text(), "2.4.0");
    EXPECT_TRUE(view->downloadButton()->isEnabled());
    EXPECT_EQ(view->percentLabel()->text(), "0%");
    ASSERT_NE(view->backControl(), nullptr);
    EXPECT_TRUE(view->backControl()->isEnabled());

    QTest::mouseClick(view->downloadButton(), Qt::LeftButton);
    ASSERT_TRUE(velmora::test::waitUntilHolds([&] { return view->flow().state().readyToInstall; }));
    EXPECT_EQ(view->percentLabel()->text(), "100%");
    EXPECT_EQ(view->progressBar()->progress(), 1.0);
    EXPECT_FALSE(view->downloadButton()->isEnabled());
    EXPECT_FALSE(view->backControl()->isEnabled()); // no way back once a download ran
    EXPECT_TRUE(view->installButton()->isEnabled());

    QTest::mouseClick(view->installButton(), Qt::LeftButton);
    ASSERT_TRUE(velmora::test::waitUntilHolds([&] { return installer.starts.size() == 1; }));
    EXPECT_TRUE(view->installSpinnerShown());
    EXPECT_FALSE(view->installButton()->isEnabled());
    EXPECT_TRUE(view->installButton()->text().isEmpty());
}

TEST_F(UpdateAppViewTest, BackControlAndInstallButtonFollowTheirRules) {
    EXPECT_EQ(makeView(false, false)->backControl(), nullptr);
    UpdateAppView* inFrame = makeView(true, true);
    ASSERT_NE(inFrame->backControl(), nullptr);
    EXPECT_FALSE(inFrame->backControl()->isHidden());

    window.resize(560, 700);
    UpdateAppView* narrow = makeView(true, false);
    QApplication::processEvents();
    EXPECT_GT(narrow->installButton()->width(), 160);
    window.resize(1000, 700);
    narrow->setGeometry(window.rect());
    QApplication::processEvents();
    EXPECT_EQ(narrow->installButton()->size(), QSize(160, 40));
}

TEST_F(UpdateAppViewTest, TheOutdatedDialogOpensTheUpdateScreenAsTheOnlyScreen) {
    bool outdated = false;
    QWidget* shown = nullptr;
    auto& hooks = velmora::forceUpdateHooks();
    hooks.markDashboardOutdated = [&] { outdated = true; };
    hooks.showAsOnlyScreen = [&](QWidget* host, UpdateAppView* screen) {
        EXPECT_EQ(host, &window);
        EXPECT_FALSE(screen->inDashboard());
        EXPECT_FALSE(screen->showBack());
        screen->setParent(host);
        shown = screen;
    };
    velmora::forceUpdate(nullptr); // a screen that is gone: nothing
    velmora::forceUpdate(&window);
    auto* dialog = window.findChild<velmora::AlertDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->options().canBeDismissed);
    auto* updateNow = dialog->findChild<QPushButton*>("updateNow");
    ASSERT_NE(updateNow, nullptr);
    EXPECT_EQ(updateNow->text(), "Update Now");
    EXPECT_EQ(dialog->findChild<QPushButton*>("closeApplication")->text(), "Close Application");
    QTest::mouseClick(updateNow, Qt::LeftButton);
    EXPECT_TRUE(outdated);
    EXPECT_NE(shown, nullptr);
}

} // namespace
