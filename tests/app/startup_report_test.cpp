#include "app/startup_report.h"
#include "support/waits.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using velmora::app::watchFirstFrame;

namespace {

// A page wholly covered by a filled child, as the dashboard frame covers its route page: Qt sends the
// page itself no paint event, and the watch must still see the frame.
struct CoveredPage {
    CoveredPage() {
        window.resize(300, 200);
        page = new QWidget(&window);
        page->setGeometry(window.rect());
        auto* cover = new QWidget(page);
        cover->setAutoFillBackground(true);
        cover->setGeometry(page->rect());
    }
    QWidget window;
    QWidget* page = nullptr;
};

TEST(StartupReportTest, TheFirstFrameOfACoveredPageIsSeenOnce) {
    CoveredPage fixture;
    int painted = 0;
    bool gone = false;
    QPointer<QObject> watch = watchFirstFrame(
        fixture.page, [&] { ++painted; }, [&] { gone = true; });
    fixture.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixture.window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return painted > 0; }, velmora::test::kWaitBoundMs));
    fixture.page->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(painted, 1);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.isNull(); }, velmora::test::kWaitBoundMs))
        << "the watch ends after its report";
}

TEST(StartupReportTest, APageClosedBeforeItsFirstFrameIsReportedGone) {
    CoveredPage fixture;
    bool painted = false;
    bool gone = false;
    watchFirstFrame(
        fixture.page, [&] { painted = true; }, [&] { gone = true; });
    delete fixture.page;
    fixture.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixture.window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone; }, velmora::test::kWaitBoundMs));
    EXPECT_FALSE(painted);
}

} // namespace
