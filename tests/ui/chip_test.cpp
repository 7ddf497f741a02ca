#include "ui/chip.h"
#include "ui/progress_line.h"
#include "ui_fixture.h"

#include <QLabel>
#include <QSignalSpy>

#include <cstdlib>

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

// The bounding box of the pixels near `colour`.
QRect areaOf(const QImage& picture, const QColor& colour) {
    QRect found;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor seen = picture.pixelColor(x, y);
            if (std::abs(seen.red() - colour.red()) + std::abs(seen.green() - colour.green()) +
                    std::abs(seen.blue() - colour.blue()) <
                60)
                found |= QRect(x, y, 1, 1);
        }
    return found;
}

// A badge (an icon without a text) holds its icon in its middle whichever way it reads, takes no gap
// for a text it has not, and draws its outline as wide as its style says; a cross takes its own colour.
TEST_F(ChipTest, ABadgeCentresItsIconAndDrawsItsRingAndACrossTakesItsOwnColour) {
    const ChipStyle badge{.paddingX = 4,
                          .radius = 4,
                          .gap = 6,
                          .mark = 12,
                          .fill = QColor(0x25D366),
                          .border = QColor(Qt::white),
                          .borderWidth = 2,
                          .text = QColor(Qt::blue)};
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction);
        DisplayChip chip(QString(), badge, window.get());
        chip.setLayoutDirection(direction);
        chip.setLeadingIcon(icons::xmark);
        EXPECT_EQ(chip.sizeHint().width(), 2 * badge.paddingX + badge.mark);
        chip.setFixedSize(30, 30);
        const QImage picture = chip.grab().toImage();
        const QRect icon = areaOf(picture, Qt::blue);
        ASSERT_FALSE(icon.isEmpty());
        EXPECT_NEAR(icon.center().x(), 15, 1.5);
        EXPECT_NEAR(icon.center().y(), 15, 1.5);
        // Two pixels of white ring, then the green fill.
        EXPECT_EQ(picture.pixelColor(1, 15), QColor(Qt::white));
        EXPECT_EQ(picture.pixelColor(3, 15), QColor(0x25D366));
    }

    Chip word(QStringLiteral("stop"),
              {.font = look::interfaceFont(),
               .paddingX = 8,
               .gap = 4,
               .mark = 12,
               .fill = QColor(Qt::white),
               .text = QColor(Qt::black),
               .crossColor = QColor(Qt::red)},
              window.get());
    word.setRemovable(true);
    word.resize(word.sizeHint());
    const QImage picture = word.grab().toImage();
    const QRect cross = areaOf(picture, Qt::red);
    ASSERT_FALSE(cross.isEmpty());
    EXPECT_TRUE(word.removeCross().adjusted(-1, -1, 1, 1).contains(cross));
}

// A chip that holds widgets lays them inside its padding with its gap between them, on its own ground.
TEST_F(ChipTest, AChipFrameHoldsItsWidgetsInsideItsPaddingOnItsGround) {
    const ChipStyle style{.paddingX = 10, .paddingY = 3, .radius = 6, .gap = 4, .fill = QColor(0xE3F2FD)};
    for (const QBoxLayout::Direction direction : {QBoxLayout::LeftToRight, QBoxLayout::TopToBottom}) {
        SCOPED_TRACE(direction);
        ChipFrame chip(style, direction, window.get());
        auto* first = new QLabel(QStringLiteral("Perfume oil"), &chip);
        auto* second = new QLabel(QStringLiteral("زيت عطري"), &chip);
        chip.box()->addWidget(first);
        chip.box()->addWidget(second);
        chip.resize(chip.sizeHint());
        chip.box()->activate();
        EXPECT_EQ(first->geometry().topLeft(), QPoint(style.paddingX, style.paddingY));
        if (direction == QBoxLayout::LeftToRight)
            EXPECT_EQ(second->x() - first->geometry().right() - 1, style.gap);
        else
            EXPECT_EQ(second->y() - first->geometry().bottom() - 1, style.gap);
        EXPECT_EQ(chip.width() - second->geometry().right() - 1, style.paddingX);
        const QImage picture = chip.grab().toImage();
        EXPECT_EQ(picture.pixelColor(style.paddingX / 2, chip.height() / 2), QColor(0xE3F2FD));
    }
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
