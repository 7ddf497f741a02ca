// A viewer opened over a screen of the dashboard is a page of the navigator's stack: the screen under it
// stays as it was, rights still read the screen's page, and closing the viewer shows the screen again.
#include "features/media/full_window_page.h"
#include "features/media/image_viewer.h"
#include "features/media/my_back_button.h"
#include "frame/desktop_window_buttons.h"
#include "frame/global_search_overlay.h"
#include "frame/main_page.h"
#include "media_routes.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/icon_font.h"

#include <QScrollArea>
#include <QStackedWidget>

namespace velmora::test {
namespace {

class FullWindowPageTest : public ScreenTest {
protected:
    void TearDown() override {
        GlobalSearchOverlay::hide();
        setPageFrameFactory({});
        ScreenTest::TearDown();
    }
    // The window's own title bar over the pages, as the dashboard's window has it.
    DesktopWindowButtons* withTitleBar() {
        auto* bar = new DesktopWindowButtons(true);
        app->setTitleBar(bar);
        return bar;
    }
    [[nodiscard]] int below(const QWidget* bar) const {
        return bar->mapTo(app.get(), QPoint(0, bar->height())).y();
    }
    [[nodiscard]] int topOf(const QWidget* widget) const {
        return widget->mapTo(app.get(), QPoint(0, 0)).y();
    }
};

TEST_F(FullWindowPageTest, APushedViewerIsTheTopPageUntilItCloses) {
    signInAsOwner();
    router().replaceAll(QStringLiteral("/notifications"));
    RoutePage* screen = router().currentPage();
    ASSERT_TRUE(screen);

    auto* viewer = new QWidget;
    auto* inner = new QWidget(viewer);
    media::pushFullWindowPage(viewer);
    ASSERT_EQ(router().pages().size(), 2);
    EXPECT_TRUE(router().currentPage()->isAncestorOf(viewer));
    EXPECT_EQ(router().currentRouteName(), QStringLiteral("/notifications")); // the page it belongs to
    EXPECT_FALSE(screen->isVisible());

    media::closeFullWindowPage(inner); // from a child of the viewer, as its back button does
    EXPECT_EQ(router().pages().size(), 1);
    EXPECT_EQ(router().currentPage(), screen);
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(FullWindowPageTest, APushedPageLiesBelowTheTitleBarOnThePageGround) {
    signInAsOwner();
    MainPage::installAsPageFrame();
    DesktopWindowButtons* bar = withTitleBar();
    router().replaceAll(QStringLiteral("/notifications"));

    // A screen with no frame of its own (a conversation opened from a list), its ground left unset.
    auto* bare = new QScrollArea;
    router().pushBuilt(bare);
    QCoreApplication::processEvents();
    EXPECT_GE(topOf(bare), below(bar));
    EXPECT_EQ(QColor(bare->viewport()->grab().toImage().pixel(5, 5)), look::windowBackground);
    // The caption buttons lie on the title bar, not on the page: a click there reaches no control of it.
    const QWidget* close = bar->findChild<QWidget*>(QStringLiteral("close"));
    ASSERT_TRUE(close);
    EXPECT_LE(close->mapTo(app.get(), QPoint(0, close->height())).y(), topOf(bare));
    router().back();

    // A framed page and a viewer keep clear of the bar themselves: the navigator adds no second strip.
    auto* framedBody = new QLabel(QStringLiteral("rows"));
    router().pushBuilt(new TitleWidget(framedBody, true, QStringLiteral("Orders")));
    QCoreApplication::processEvents();
    EXPECT_EQ(topOf(router().currentPage()->screen()), 0);
    EXPECT_GE(topOf(framedBody), below(bar));

    MediaEntity picture;
    picture.originalFileName = QStringLiteral("a.png");
    picture.markedForAddBytes = QList<qint64>();
    for (const char byte : testbackend::MediaRoutes::makePicture({40, 20}, "PNG"))
        picture.markedForAddBytes->append(quint8(byte));
    media::openImageViewer(picture);
    auto* viewer = router().currentPage()->findChild<media::ImageViewer*>();
    ASSERT_TRUE(viewer);
    QCoreApplication::processEvents();
    EXPECT_EQ(topOf(viewer), 0);
    EXPECT_GE(topOf(viewer->view()), below(bar));
    EXPECT_GE(topOf(viewer->backTab()->button()), below(bar));
}

TEST_F(FullWindowPageTest, TheSearchButtonStandsAsideWhileAViewerOrADialogIsOpen) {
    signInAsOwner();
    MainPage::installAsPageFrame();
    withTitleBar();
    router().replaceAll(QStringLiteral("/notifications"));
    auto* framedBody = new QLabel(QStringLiteral("rows"));
    router().pushBuilt(new TitleWidget(framedBody, true, QStringLiteral("Orders")));
    GlobalSearchOverlay::show(app.get());
    GlobalSearchFab* fab = GlobalSearchOverlay::button();
    ASSERT_TRUE(fab);
    ASSERT_TRUE(waitFor([fab] { return fab->isVisible(); }));

    MediaEntity picture;
    picture.imageURLString = QStringLiteral("http://127.0.0.1:1/none.png");
    media::openImageViewer(picture);
    auto* viewer = router().currentPage()->findChild<media::ImageViewer*>();
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(waitFor([fab] { return fab->isHidden(); }));
    QTest::keyClick(viewer, Qt::Key_Escape); // closes the viewer
    EXPECT_FALSE(router().currentPage()->isAncestorOf(viewer));
    EXPECT_TRUE(waitFor([fab] { return fab->isVisible(); }));

    fab->toggleExpanded(); // an open panel closes with the button
    AlertDialog* dialog = customAlertDialogYesNo(framedBody, icons::check, QStringLiteral("Sure?"), {},
                                                 QStringLiteral("Confirm"));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(waitFor([fab] { return fab->isHidden(); }));
    EXPECT_FALSE(fab->isExpanded());
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(waitFor([fab] { return fab->isVisible(); }));

    // A screen that shows a part of its own over the whole window in place of its frame (a chat alone
    // in a narrow window) covers the frame as a viewer does.
    auto* screen = new QStackedWidget;
    auto* framed = new MainPage(new QLabel(QStringLiteral("chats")), false);
    auto* alone = new QLabel(QStringLiteral("chat"));
    screen->addWidget(framed);
    screen->addWidget(alone);
    router().pushBuilt(screen);
    EXPECT_TRUE(waitFor([fab] { return fab->isVisible(); }));
    screen->setCurrentWidget(alone);
    EXPECT_TRUE(waitFor([fab] { return fab->isHidden(); }));
    screen->setCurrentWidget(framed);
    EXPECT_TRUE(waitFor([fab] { return fab->isVisible(); }));
}

} // namespace
} // namespace velmora::test
