#include "features/storefront/section_tree_painters.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

using namespace velmora::storefront;

namespace {

// Whether the line colour shows at (x, y) of the strip drawn 28 by 40.
struct Strip {
    QImage image;
    [[nodiscard]] bool inked(int x, int y) const { return qAlpha(image.pixel(x, y)) > 40; }
};

Strip drawn(QWidget& painter, Qt::LayoutDirection direction) {
    painter.setLayoutDirection(direction);
    painter.resize(28, 40);
    QImage image(painter.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    painter.render(&image, {}, {}, QWidget::DrawChildren);
    return {image};
}

} // namespace

TEST(SectionTreePainters, LinesFollowTheTextDirection) {
    struct Case {
        Qt::LayoutDirection direction;
        int lineX;   // where the line runs
        int stubEnd; // the stub's far end
    };
    for (const Case c : {Case{Qt::LeftToRight, 10, 26}, Case{Qt::RightToLeft, 18, 1}}) {
        TreeElbowPainter middleChild(false);
        const Strip middle = drawn(middleChild, c.direction);
        EXPECT_TRUE(middle.inked(c.lineX, 2)) << c.direction;
        EXPECT_TRUE(middle.inked(c.lineX, 37)) << c.direction;
        EXPECT_TRUE(middle.inked(c.stubEnd, 20)) << c.direction;
        EXPECT_FALSE(middle.inked(c.stubEnd, 5)) << c.direction;
        // The stub points to the end edge only.
        EXPECT_FALSE(middle.inked(c.direction == Qt::LeftToRight ? 2 : 25, 20)) << c.direction;

        // The last (or single) child's elbow stops at half its header's height.
        TreeElbowPainter lastChild(true);
        const Strip last = drawn(lastChild, c.direction);
        EXPECT_TRUE(last.inked(c.lineX, 10)) << c.direction;
        EXPECT_FALSE(last.inked(c.lineX, 30)) << c.direction;

        TreeTrunkPainter trunkPainter;
        const Strip trunk = drawn(trunkPainter, c.direction);
        EXPECT_TRUE(trunk.inked(c.lineX, 2)) << c.direction;
        EXPECT_TRUE(trunk.inked(c.lineX, 38)) << c.direction;
        EXPECT_FALSE(trunk.inked(c.stubEnd, 20)) << c.direction;
    }
}
