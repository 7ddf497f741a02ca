#include "ui/chip.h"
#include "ui/progress_line.h"
#include "ui_fixture.h"

#include <QSignalSpy>

namespace velmora {
namespace {

using ChipTest = testing::UiFixture;

TEST_F(ChipTest, TheCrossRemovesAndTheBodyActsOnlyWhenItHasSomethingToOpen) {
    struct Case {
        bool removable;
        bool bodyActs;
        bool bodyClicks;
    };
    for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(::testing::Message() << c.removable << c.bodyActs << direction);
            auto* chip = new Chip(QStringLiteral("Riyadh +25 km"), defaultChipStyle(), window.get());
            chip->setLayoutDirection(direction);
            chip->setRemovable(c.removable, c.bodyActs);
            chip->resize(chip->sizeHint());
            chip->show();
            QSignalSpy clicked(chip, &Chip::clicked);
            QSignalSpy removed(chip, &Chip::removeRequested);

            QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(chip->width() / 2, chip->height() / 2));
            EXPECT_EQ(clicked.size(), c.bodyClicks ? 1 : 0);
            EXPECT_EQ(removed.size(), 0);
            if (c.removable) {
                const QRect cross = chip->removeCross();
                // The cross stands at the end of the reading direction.
                EXPECT_EQ(cross.center().x() > chip->width() / 2, direction == Qt::LeftToRight);
                QTest::mouseClick(chip, Qt::LeftButton, {}, cross.center());
                EXPECT_EQ(removed.size(), 1);
                chip->setFocus();
                QTest::keyClick(chip, Qt::Key_Delete);
                EXPECT_EQ(removed.size(), 2);
            }
            EXPECT_EQ(clicked.size(), c.bodyClicks ? 1 : 0);
            delete chip;
        }
    }
}

TEST_F(ChipTest, ALeadingMarkAndACrossWidenTheChipAndACheckedOneTakesTheAccent) {
    Chip plain(QStringLiteral("Always"));
    Chip marked(QStringLiteral("Always"));
    marked.setDot(QColor(0x1976D2));
    marked.setRemovable(true);
    EXPECT_EQ(marked.sizeHint().width() - plain.sizeHint().width(),
              2 * (defaultChipStyle().mark + defaultChipStyle().gap));

    plain.setCheckable(true);
    plain.setChecked(true);
    plain.resize(plain.sizeHint());
    const QImage picture = plain.grab().toImage();
    const QColor ground = picture.pixelColor(picture.width() / 2, 3);
    QColor idle = defaultChipStyle().fill.resolve();
    EXPECT_NE(ground, idle);
}

// A display chip whose style names no outline draws none: its edge is its fill, not a black line.
TEST_F(ChipTest, AChipWithoutAnOutlineColourDrawsNoOutline) {
    const QColor fill(0xE3F2FD);
    DisplayChip chip(QStringLiteral("Default"), {.font = look::interfaceFont(),
                                                 .paddingX = 8,
                                                 .paddingY = 2,
                                                 .fill = fill,
                                                 .text = QColor(0x1565C0)});
    chip.resize(chip.sizeHint());
    const QImage picture = chip.grab().toImage();
    // The top edge, where an outline would be drawn: the light fill blended with the ground, never dark.
    EXPECT_GT(qGray(picture.pixel(picture.width() / 2, 0)), qGray(fill.rgb()) - 20);
}

TEST_F(ChipTest, AProgressLineFillsFromTheStartEdgeAndKeepsItsShareWithinTheBar) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction);
        ProgressLine line(window.get());
        line.setLayoutDirection(direction);
        line.setColours(QColor(Qt::red), QColor(Qt::white));
        line.resize(100, 4);
        line.setValue(1.7);
        EXPECT_EQ(line.value(), 1.0);
        line.setValue(0.25);
        const QImage picture = line.grab().toImage();
        const int start = direction == Qt::LeftToRight ? 5 : 94;
        const int end = direction == Qt::LeftToRight ? 94 : 5;
        EXPECT_EQ(picture.pixelColor(start, 2), QColor(Qt::red));
        EXPECT_EQ(picture.pixelColor(end, 2), QColor(Qt::white));
        line.setBusy(true);
        EXPECT_TRUE(line.busy());
        line.setValue(0.5);
        EXPECT_FALSE(line.busy());
    }
}

} // namespace
} // namespace velmora
