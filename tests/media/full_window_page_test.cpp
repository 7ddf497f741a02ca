// A viewer opened over a screen of the dashboard is a page of the navigator's stack: the screen under it
// stays as it was, rights still read the screen's page, and closing the viewer shows the screen again.
#include "features/media/full_window_page.h"
#include "support/screen_test.h"

namespace velmora::test {
namespace {

class FullWindowPageTest : public ScreenTest {};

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

} // namespace
} // namespace velmora::test
