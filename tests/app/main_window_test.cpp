#include "app/main_window.h"
#include "features/entry/entry_backdrop.h"
#include "navigation/my_app.h"
#include "navigation/router.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

TEST(MainWindowTest, BeforeTheFirstRouteTheWindowShowsTheStartScreensBackdrop) {
    MainWindow window;
    window.resize(420, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_FALSE(window.root()->navigator()->currentPage());
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage expected(shown.size(), QImage::Format_RGB32);
    {
        QPainter painter(&expected);
        entry::paintEntryGradient(painter, expected.rect());
    }
    for (const QPoint at : {QPoint(5, 5), QPoint(210, 150), QPoint(415, 295)})
        EXPECT_EQ(QColor(shown.pixel(at)).name(), QColor(expected.pixel(at)).name())
            << at.x() << ',' << at.y();
}

} // namespace
} // namespace velmora::app
