#include "ui/pagination.h"
#include "ui_fixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <qcoro/qcorotimer.h>

namespace velmora {
namespace {

class PaginationTest : public testing::UiFixture {
protected:
    // The list's loader: counts its calls, notes whether the bar marked the page as loading, and
    // finishes only when `release` fires.
    PaginationButtons* makeBar(int itemCount) {
        release.setSingleShot(true);
        release.start(600000); // a loader that has not finished
        bar = new PaginationButtons(
            [this]() -> QCoro::Task<> {
                ++loads;
                loadingSeen = controller.isLoading;
                co_await release;
                ++finished;
            },
            controller, itemCount, window.get());
        bar->show();
        return bar;
    }

    // The loaders still waiting end with the test: a coroutine left waiting is never freed.
    void TearDown() override {
        release.start(0);
        EXPECT_TRUE(QTest::qWaitFor([this] { return finished == loads; }, test::kWaitBoundMs));
        UiFixture::TearDown();
    }

    PaginationController controller{0, 10, false};
    PaginationButtons* bar = nullptr;
    int loads = 0;
    int finished = 0;
    bool loadingSeen = false;
    QTimer release;
};

TEST_F(PaginationTest, ButtonsFollowThePageAndItsItemCount) {
    struct Case {
        int pageIndex, pageSize, itemCount;
        bool loading, previous, next;
    };
    const Case cases[] = {
        {0, 10, 10, false, false, true}, // first page: nothing before it
        {2, 10, 9, false, true, false},  // a short page: nothing after it
        {2, 10, 0, false, true, false},  // an empty page
        {3, 20, 20, false, true, true},  // a full page may have a next one
        {3, 20, 20, true, false, false}, // loading: both off
    };
    makeBar(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageIndex * 1000 + c.itemCount);
        controller = {c.pageIndex, c.pageSize, c.loading};
        bar->refresh(c.itemCount);
        EXPECT_EQ(bar->previousButton()->isEnabled(), c.previous);
        EXPECT_EQ(bar->nextButton()->isEnabled(), c.next);
        EXPECT_EQ(bar->pageField()->isEnabled(), !c.loading);
        EXPECT_EQ(bar->sizeChooser()->isEnabled(), !c.loading);
        EXPECT_EQ(bar->pageField()->text(), QString::number(c.pageIndex + 1));
        EXPECT_EQ(bar->sizeChooser()->text(), QString::number(c.pageSize));
    }
}

TEST_F(PaginationTest, StepsAndSizeChangesCallTheLoaderWithTheNewPage) {
    controller = {3, 10, false};
    makeBar(10);
    bar->nextButton()->click();
    EXPECT_EQ(controller.pageIndex, 4);
    bar->previousButton()->click();
    bar->previousButton()->click();
    EXPECT_EQ(controller.pageIndex, 2);
    EXPECT_EQ(loads, 3);
    EXPECT_FALSE(loadingSeen); // steps leave the loading mark to the list's loader

    controller.pageIndex = 3; // page 4
    bar->refresh(10);
    bar->choosePageSize(50);
    EXPECT_EQ(controller.pageIndex, 0);
    EXPECT_EQ(controller.pageSize, 50);
    EXPECT_EQ(loads, 4);
    EXPECT_EQ(bar->pageField()->text(), "1");
}

TEST_F(PaginationTest, EnteredPageNumberLoadsThatPageAndWaitsForIt) {
    makeBar(10);
    QLineEdit* field = bar->pageField();
    field->clear();
    QTest::keyClicks(field, "1x2-");
    EXPECT_EQ(field->text(), "12"); // digits only
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(controller.pageIndex, 11);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(loadingSeen);
    EXPECT_TRUE(controller.isLoading);
    EXPECT_FALSE(bar->nextButton()->isEnabled());
    release.start(0);
    QTRY_VERIFY_WITH_TIMEOUT(!controller.isLoading, test::kWaitBoundMs);
    EXPECT_TRUE(bar->pageField()->isEnabled());
    EXPECT_EQ(field->text(), "12");

    // No page comes before the first, and an empty field asks for nothing.
    for (const char* typed : {"0", "000", ""}) {
        field->setText(QString::fromLatin1(typed));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(controller.pageIndex, 11) << typed;
        EXPECT_EQ(loads, 1) << typed;
        EXPECT_EQ(field->text(), QString::fromLatin1(typed)); // what was typed stays
    }
}

TEST_F(PaginationTest, TheSizeListOpensUnderTheBoxFromItsStartEdgeWithRoomForItsEntries) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        window->setLayoutDirection(direction);
        makeBar(10);
        bar->move(300, 200);
        QPushButton* box = bar->sizeChooser();
        auto* menu = box->findChild<QMenu*>();
        ASSERT_TRUE(menu);
        box->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, test::kWaitBoundMs));
        // Each entry's text fits inside the menu: none is drawn past its edge.
        for (QAction* action : menu->actions()) {
            const QRect entry = menu->actionGeometry(action);
            EXPECT_TRUE(menu->rect().contains(entry)) << action->text().toStdString();
            EXPECT_GE(entry.width(), menu->fontMetrics().horizontalAdvance(action->text()));
        }
        EXPECT_GE(menu->width(), menu->sizeHint().width());
        const QRect under(box->mapToGlobal(QPoint(0, 0)), box->size());
        if (direction == Qt::RightToLeft)
            EXPECT_EQ(menu->geometry().right(), under.right());
        else
            EXPECT_EQ(menu->geometry().left(), under.left());
        menu->hide();
        delete bar;
    }
}

} // namespace
} // namespace velmora
