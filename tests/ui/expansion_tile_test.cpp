#include "ui/expansion_tile.h"
#include "ui/icon_font.h"
#include "ui/look.h"
#include "ui_fixture.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace velmora {
namespace {

using ExpansionTileTest = testing::UiFixture;

TEST_F(ExpansionTileTest, HeaderClicksOpenAndCloseTheBlockWhoseWidgetsStayBuilt) {
    QList<bool> changes;
    auto* detail = new QLabel("Weight: 250 g");
    QPointer<QLabel> kept(detail);
    auto* tile = new CustomExpansionTile(
        new QLabel("Cardamom"),
        {.onExpansionChanged = [&](bool open) { changes.append(open); }, .children = {detail}}, window.get());
    tile->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(tile->isExpanded());
    EXPECT_EQ(tile->body()->maximumHeight(), 0);
    ASSERT_NE(tile->chevron(), nullptr);
    EXPECT_EQ(tile->chevron()->color(), look::strongShadow);

    QTest::mouseClick(tile->header(), Qt::LeftButton);
    EXPECT_TRUE(tile->isExpanded());
    EXPECT_GT(tile->body()->maximumHeight(), 0);
    EXPECT_EQ(tile->chevron()->color(), look::dangerText); // red while open
    QTest::mouseClick(tile->header(), Qt::LeftButton);
    EXPECT_FALSE(tile->isExpanded());
    EXPECT_EQ(changes, (QList<bool>{true, false}));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->parentWidget(), tile->body());
}

TEST_F(ExpansionTileTest, ChevronSideAndItsAbsence) {
    auto chevronBeforeTitle = [](CustomExpansionTile* tile, QWidget* title) {
        return tile->chevron() && tile->chevron()->x() < title->x();
    };
    auto* title = new QLabel("A");
    auto* start =
        new CustomExpansionTile(title, {.chevronLeading = true, .hideTrailingIcon = true}, window.get());
    start->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(chevronBeforeTitle(start, title)); // a chevron at the start stays

    auto* hidden = new CustomExpansionTile(new QLabel("B"), {.hideTrailingIcon = true}, window.get());
    EXPECT_EQ(hidden->chevron(), nullptr);

    auto* withLeading = new CustomExpansionTile(
        new QLabel("C"), {.leading = new QLabel("x"), .chevronLeading = true}, window.get());
    EXPECT_EQ(withLeading->chevron(), nullptr);

    // A tile built open (a page redrawn with its open tiles) shows the same open chevron as a clicked one.
    auto* open = new CustomExpansionTile(new QLabel("D"), {.initiallyExpanded = true}, window.get());
    EXPECT_TRUE(open->isExpanded());
    EXPECT_DOUBLE_EQ(open->openFactor(), 1.0);
    ASSERT_NE(open->chevron(), nullptr);
    EXPECT_TRUE(open->chevron()->glyph() == icons::chevronUp);
    EXPECT_EQ(open->chevron()->color(), look::dangerText);
    QTest::mouseClick(open->header(), Qt::LeftButton);
    EXPECT_TRUE(open->chevron()->glyph() == icons::chevronDown);
    EXPECT_EQ(open->chevron()->color(), look::strongShadow);
}

// An open tile holding a closed one (a section listing rows that open): the inner row opens inside the
// outer block, which grows to show it whole and shrinks back when the row closes.
TEST_F(ExpansionTileTest, AnOpenBlockGrowsWithATileOpeningInsideIt) {
    auto* page = new QWidget(window.get());
    auto* column = new QVBoxLayout(page);
    auto* lines = new QLabel("Rose Attar ×2\nGift wrap");
    lines->setFixedHeight(120);
    auto* row = new CustomExpansionTile(new QLabel("Return 37"), {.children = {lines}});
    auto* section =
        new CustomExpansionTile(new QLabel("Returns"), {.children = {row}, .initiallyExpanded = true});
    column->addWidget(section);
    column->addStretch(1);
    page->resize(400, 600);
    page->show();
    // The closed row, whole: the section's block is as tall as the row's header.
    const auto closedWhole = [&] {
        return row->header()->isVisible() && section->body()->height() == row->sizeHint().height() &&
               row->sizeHint().height() >= row->header()->minimumHeight();
    };
    ASSERT_TRUE(test::waitUntilHolds(closedWhole));
    const int closedHeight = section->body()->height();

    QTest::mouseClick(row->header(), Qt::LeftButton);
    EXPECT_TRUE(test::waitUntilHolds([&] {
        return lines->isVisibleTo(section) && lines->height() == 120 &&
               lines->mapTo(section->body(), QPoint(0, lines->height())).y() <= section->body()->height();
    }));
    EXPECT_GE(section->body()->height(), closedHeight + 120);
    QTest::mouseClick(row->header(), Qt::LeftButton);
    EXPECT_TRUE(test::waitUntilHolds(closedWhole));
}

} // namespace
} // namespace velmora
