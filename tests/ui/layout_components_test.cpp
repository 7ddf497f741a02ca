#include "ui/circular_button.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/measure_size.h"
#include "ui/orient_row_column.h"
#include "ui/settings_button.h"
#include "ui/wrap_layout.h"
#include "ui_fixture.h"

#include <QBoxLayout>
#include <QLabel>

namespace velmora {
namespace {

class LayoutComponentsTest : public testing::UiFixture {
protected:
    template <class W> W* put(W* widget) {
        widget->setParent(window.get());
        widget->show();
        QCoreApplication::processEvents();
        return widget;
    }
};

// Chips in a padded box: the lines wrap inside the padding, start at its inner edge on either side, and
// the box is as tall as its lines and its padding.
TEST_F(LayoutComponentsTest, AWrappingRowKeepsItsMarginsAroundItsLines) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::LeftToRight ? "left to right" : "right to left");
        auto* box = new QWidget;
        box->setLayoutDirection(direction);
        auto* flow = new WrapLayout(box, 4, 6);
        flow->setContentsMargins(10, 8, 10, 8);
        QList<QWidget*> chips;
        for (int i = 0; i < 3; ++i) {
            auto* chip = new QWidget(box);
            chip->setFixedSize(90, 20);
            flow->addWidget(chip);
            chips << chip;
        }
        // 200 wide leaves 180 inside: two chips (90 + 4 + 90 is 184) do not share a line.
        EXPECT_EQ(flow->heightForWidth(200), 8 + 20 + 6 + 20 + 6 + 20 + 8);
        EXPECT_EQ(flow->sizeHint(), QSize(10 + 90 + 4 + 90 + 4 + 90 + 10, 8 + 20 + 8));
        box->resize(200, flow->heightForWidth(200));
        put(box);
        const QRect first = chips[0]->geometry();
        EXPECT_EQ(first.top(), 8);
        EXPECT_EQ(direction == Qt::LeftToRight ? first.left() : 200 - 1 - first.right(), 10);
        EXPECT_EQ(chips[2]->geometry().bottom(), box->height() - 1 - 8);
        delete box;
    }
}

// A chip of a natural size that may be made narrower (a pill that draws itself smaller).
class HintedChip : public QWidget {
public:
    HintedChip(QSize hint, QWidget* parent)
        : QWidget(parent)
        , m_hint(hint) {}
    [[nodiscard]] QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

// Centred lines: each line sits in the middle of the width, and the lines together in the middle of a
// taller box, on either side. A chip wider than the box is given the box's width, on a line of its own.
TEST_F(LayoutComponentsTest, AWrappingRowCentresItsLines) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::LeftToRight ? "left to right" : "right to left");
        auto* box = new QWidget;
        box->setLayoutDirection(direction);
        auto* flow = new WrapLayout(box, 4, 6);
        flow->setLineAlignment(Qt::AlignCenter);
        QList<QWidget*> chips;
        for (const int width : {60, 70, 100, 250}) {
            chips << new HintedChip(QSize(width, 20), box);
            flow->addWidget(chips.last());
        }
        // 200 wide: 60 + 4 + 70 share the first line (134, so 33 on either side), 100 the second, the
        // widest the third at 200.
        EXPECT_EQ(flow->heightForWidth(200), 20 + 6 + 20 + 6 + 20);
        box->resize(200, 100);
        put(box);
        const int top = (100 - 72) / 2;
        const int first = direction == Qt::LeftToRight ? chips[0]->x() : chips[1]->x();
        EXPECT_EQ(first, 33);
        EXPECT_EQ(chips[0]->y(), top);
        EXPECT_EQ(chips[2]->geometry(), QRect(50, top + 26, 100, 20));
        EXPECT_EQ(chips[3]->geometry(), QRect(0, top + 52, 200, 20));
        delete box;
    }
}

TEST_F(LayoutComponentsTest, OrientRowColumnIsARowFrom700Or992OrAlways) {
    auto* plain =
        put(new OrientRowColumn({new QLabel(QStringLiteral("a")), new QLabel(QStringLiteral("b"))}));
    auto* wide = put(new OrientRowColumn({new QLabel(QStringLiteral("a"))}, true));
    // A field and its button; a field the form leaves out takes no place and adds no gap. Fields of equal
    // shares split the room evenly.
    auto* line =
        put(new OrientRowColumn({new QLabel(QStringLiteral("a")), nullptr, new QLabel(QStringLiteral("b"))},
                                {.gap = 12, .staysRow = true}));
    auto* shared = put(new OrientRowColumn(
        {new QLabel(QStringLiteral("a")), nullptr, new QLabel(QStringLiteral("bbbbbbbb"))},
        {.gap = 12, .staysRow = true, .equalShares = true}));
    EXPECT_EQ(line->box()->count(), 2);
    EXPECT_EQ(line->box()->spacing(), 12);
    resizeWindow(800);
    EXPECT_EQ(plain->box()->direction(), QBoxLayout::LeftToRight);
    EXPECT_EQ(wide->box()->direction(), QBoxLayout::TopToBottom);
    resizeWindow(1000);
    EXPECT_EQ(wide->box()->direction(), QBoxLayout::LeftToRight);
    resizeWindow(650);
    EXPECT_EQ(plain->box()->direction(), QBoxLayout::TopToBottom);
    EXPECT_EQ(line->box()->direction(), QBoxLayout::LeftToRight);
    EXPECT_TRUE(line->isRow());
    shared->setFixedWidth(412);
    QCoreApplication::processEvents();
    EXPECT_EQ(shared->box()->itemAt(0)->widget()->width(), 200);
    EXPECT_EQ(shared->box()->itemAt(1)->widget()->width(), 200);
}

TEST_F(LayoutComponentsTest, MeasureSizeReportsOnlyChangedSizes) {
    QList<QSize> reports;
    auto* content = new QLabel(QStringLiteral("content"));
    auto* measure = put(new MeasureSize(content, [&](QSize s) { reports.append(s); }));
    ASSERT_EQ(reports.size(), 1); // the first layout
    reports.clear();
    measure->resize(200, 40);
    QCoreApplication::processEvents();
    measure->update();
    measure->resize(200, 40);
    QCoreApplication::processEvents();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.last(), QSize(200, 40));
    measure->resize(250, 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(reports.size(), 2);
    EXPECT_EQ(reports.last(), QSize(250, 40));
}

TEST_F(LayoutComponentsTest, SettingsButtonRunsItsActionOnEveryPress) {
    int runs = 0;
    auto* tile = put(new SettingsButton(QStringLiteral("Notifications"), icons::bell, QColor(0xFF2196F3),
                                        [&] { ++runs; }));
    tile->resize(300, 76);
    QTest::mouseClick(tile, Qt::LeftButton, {}, {150, 38});
    QTest::mouseClick(tile, Qt::LeftButton, {}, {150, 38});
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(tile->title()->baseFont().pixelSize(), 16); // English interface
    EXPECT_EQ(tile->title()->baseFont().weight(), QFont::DemiBold);
}

TEST_F(LayoutComponentsTest, CircularButtonKeepsMoreRoomAroundItsIconInWideWindows) {
    auto* button = put(new CircularButton(Qt::black, Qt::gray, icons::plus, 20, {}));
    resizeWindow(800);
    const int wide = button->width();
    resizeWindow(600);
    EXPECT_EQ(wide - button->width(), 10);
}

} // namespace
} // namespace velmora
