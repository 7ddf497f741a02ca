#include "features/orders/order_details_view.h"
#include "features/orders/orders_view.h"
#include "features/orders_fixture.h"
#include "frame/status_marks.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/look.h"
#include "ui/responsive_table.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QTableView>

namespace velmora::test {
namespace {

using orders::OrdersView;

const QString kOrders = QString::fromLatin1(testbackend::OrderRoutes::kOrdersPath);
const QString kCounts = QString::fromLatin1(testbackend::OrderRoutes::kCountsPath);

class OrdersViewTest : public OrdersTest {
protected:
    OrdersView* openList() {
        router().replaceAll(QStringLiteral("/orders"));
        auto* view = router().currentPage() ? router().currentPage()->findChild<OrdersView*>() : nullptr;
        if (view) {
            EXPECT_TRUE(waitFor([&] { return !view->paging().isLoading && view->tabs().size() > 1; }));
        }
        return view;
    }
    static QStringList tabLabels(const OrdersView* view) {
        QStringList labels;
        for (const orders::OrdersTab& tab : view->tabs())
            labels.append(tab.label);
        return labels;
    }
    static int tabIndex(const OrdersView* view, const QString& label) {
        for (const orders::OrdersTab& tab : view->tabs())
            if (tab.label == label) return tab.index;
        return -1;
    }
    [[nodiscard]] Json lastBody() const { return backend.lastRequestTo(kOrders)->json(); }
    static QString cell(const OrdersView* view, int row, int column) {
        const QAbstractItemModel* model = view->table()->table()->model();
        return model->index(row, column).data().toString();
    }
};

TEST_F(OrdersViewTest, OpeningAsksForTheCountsAndTheFirstPage) {
    OrdersView* view = openList();
    ASSERT_TRUE(view);
    EXPECT_EQ(backend.requestsTo(kCounts).size(), 1);
    ASSERT_EQ(backend.requestsTo(kOrders).size(), 1);
    EXPECT_EQ(lastBody(), Json::parse(R"({"SearchText": "", "StateID": null, "ReturnStateID": null,
                                         "PageIndex": 0, "PageSize": 10, "CustomerID": null})"));
    // The demo store lists Completed, Pending and Cancelled second to fourth.
    const QStringList labels = tabLabels(view);
    EXPECT_EQ(labels.mid(0, 3), (QStringList{"All", "Pending", "New"}));
    EXPECT_EQ(labels.mid(labels.size() - 2), (QStringList{"Cancelled", "Completed"}));
    for (const orders::OrdersTab& tab : view->tabs())
        if (tab.label == "Completed" || tab.label == "Cancelled" || tab.label == "Returned") {
            EXPECT_EQ(tab.background, QColor(0xFF32483A)) << tab.label.toStdString();
        }
    EXPECT_EQ(view->rows().size(), 10);
    EXPECT_EQ(cell(view, 0, 0), "#1207");
    expectNoStaleTexts(view);
    expectNoLatinText(view, ordersLatinNames());
}

TEST_F(OrdersViewTest, OnlyTheNewestPageIsShownAndTheLoaderWaitsForIt) {
    OrdersView* view = openList();
    ASSERT_TRUE(view);
    const Json older = Json::array({Json{{"id", 1}}});
    const Json newer = Json::array({Json{{"id", 2}}, Json{{"id", 3}}});
    // Each page is held until released, and the second is asked only once the first has reached the
    // backend: two requests sent at once may arrive in either order.
    testbackend::Answer first = testbackend::Answer::envelope(older);
    const auto firstGate = std::make_shared<testbackend::AnswerGate>();
    first.gate = firstGate;
    testbackend::Answer second = testbackend::Answer::envelope(newer);
    const auto secondGate = std::make_shared<testbackend::AnswerGate>();
    second.gate = secondGate;
    backend.once("POST", kOrders, first);
    backend.once("POST", kOrders, second);
    QCoro::connect(view->getAllOrders(), view, [] {});
    ASSERT_TRUE(waitFor([&] { return backend.requestsTo(kOrders).size() == 2; }));
    QCoro::connect(view->getAllOrders(), view, [] {});
    ASSERT_TRUE(waitFor([&] { return backend.requestsTo(kOrders).size() == 3; }));
    // The older answer arrives while the newer page is underway, and is dropped.
    firstGate->release();
    ASSERT_TRUE(waitFor([] { return net::requestsUnderway() == 1; }));
    settleEvents();
    EXPECT_TRUE(view->paging().isLoading);
    EXPECT_TRUE(view->showsLoader());
    secondGate->release();
    ASSERT_TRUE(waitFor([&] { return !view->paging().isLoading; }));
    ASSERT_EQ(view->rows().size(), 2);
    EXPECT_EQ(view->rows()[0].order.id, 2);
}

TEST_F(OrdersViewTest, AFailedPageShowsTheNoOrdersText) {
    OrdersView* view = openList();
    ASSERT_TRUE(view);
    backend.once("POST", kOrders, testbackend::Answer::envelope(nullptr, false, QStringLiteral("Busy")));
    QCoro::connect(view->getAllOrders(), view, [] {});
    ASSERT_TRUE(waitFor([&] { return !view->paging().isLoading; }));
    EXPECT_TRUE(view->rows().isEmpty());
    EXPECT_FALSE(view->table()->isVisibleTo(view));
    EXPECT_TRUE(view->emptyText()->isVisibleTo(view));
    EXPECT_EQ(view->emptyText()->text(), "You don't have Orders at the moment.");

    // A search that finds nothing says so, not that the store has no orders.
    QTest::keyClicks(view->searchField()->input(), "zzz");
    ASSERT_TRUE(waitFor([&] { return !view->paging().isLoading && lastBody()["SearchText"] == "zzz"; }));
    EXPECT_TRUE(view->emptyText()->isVisibleTo(view));
    EXPECT_EQ(view->emptyText()->text(), "No order matches this search.");
}

TEST_F(OrdersViewTest, TypingClearsTheStateFiltersAndKeepsTheCustomer) {
    OrdersView* view = openList();
    ASSERT_TRUE(view);
    view->selectTab(tabIndex(view, "Completed"));
    ASSERT_TRUE(waitFor([&] { return !view->paging().isLoading; }));
    EXPECT_EQ(lastBody()["StateID"], 8);
    QTest::keyClicks(view->searchField()->input(), "sal");
    ASSERT_TRUE(waitFor([&] { return !view->paging().isLoading && lastBody()["SearchText"] == "sal"; }));
    EXPECT_EQ(view->selection().selectedTabIndex, -1);
    EXPECT_TRUE(lastBody()["StateID"].is_null());
    EXPECT_EQ(backend.requestsTo(kOrders).size(), 3); // the keys of one turn of the event loop: one request
    QTest::keyClick(view->searchField()->input(), 'i');
    ASSERT_TRUE(waitFor([&] { return !view->paging().isLoading && lastBody()["SearchText"] == "sali"; }));
    EXPECT_EQ(backend.requestsTo(kOrders).size(), 4);

    // A customer chosen from a row stays while the search changes.
    view->selectCustomer(view->rows().front().order);
    ASSERT_TRUE(waitFor([&] { return !view->paging().isLoading; }));
    EXPECT_EQ(view->searchField()->text(), "");
    EXPECT_EQ(lastBody()["CustomerID"], 301);
    EXPECT_TRUE(view->customerChip()->isVisibleTo(view));
    QTest::keyClicks(view->searchField()->input(), "12");
    ASSERT_TRUE(waitFor([&] { return !view->paging().isLoading && lastBody()["SearchText"] == "12"; }));
    EXPECT_EQ(lastBody()["CustomerID"], 301);
    view->clearCustomer();
    ASSERT_TRUE(waitFor([&] { return !view->paging().isLoading; }));
    EXPECT_TRUE(lastBody()["CustomerID"].is_null());
    EXPECT_EQ(lastBody()["SearchText"], "12");
}

TEST_F(OrdersViewTest, TabGoesFromTheSearchThroughTheStateTabsToTheTable) {
    OrdersView* view = openList();
    ASSERT_TRUE(view);
    app->activateWindow();
    view->searchField()->input()->setFocus();
    QStringList reached;
    for (qsizetype i = 0; i <= view->tabs().size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        reached.append(focused == view->table()->table() ? QStringLiteral("table")
                                                         : focused->accessibleName());
    }
    EXPECT_EQ(reached, tabLabels(view) << QStringLiteral("table"));
}

TEST_F(OrdersViewTest, AReturnTabListsEveryReturnOfThePage) {
    Json& order = storeOrder(1300);
    order = testbackend::OrderRoutes::demoOrders()[size_t(12)]; // two returns, in states 1 and 3
    order["id"] = 1300;
    order["vatEnabled"] = true;
    order["orderLevelTaxPercentage"] = 5;
    order["returnOrders"][0]["returnAmount"] = 10;
    order["returnOrders"][0]["deliveryRefundAmount"] = 2;
    OrdersView* view = openList();
    ASSERT_TRUE(view);
    view->searchField()->input()->setText("1300"); // not typed: clears nothing, loads nothing
    view->selectTab(tabIndex(view, "Return requested"));
    ASSERT_TRUE(waitFor([&] { return !view->paging().isLoading; }));
    EXPECT_EQ(lastBody()["ReturnStateID"], 1);
    EXPECT_EQ(lastBody()["SearchText"], "");
    QList<orders::OrderRow> rows;
    for (const orders::OrderRow& row : view->rows())
        if (row.order.id == 1300) rows.append(row);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_NE(rows[0].returned->id, rows[1].returned->id);
    for (int i = 0; i < view->rows().size(); ++i)
        if (view->rows()[i].order.id == 1300 && view->rows()[i].returned->id == rows[0].returned->id) {
            EXPECT_EQ(cell(view, i, 0), "#1300");
            EXPECT_EQ(cell(view, i, 3), "OMR 12.100");
        }
}

// Every state chip of the orders and of the returns reads whole in its cell at the table's width in a 1400
// window (here without the side menu, so a narrower window) and in a narrower one (an ellipsis and the tip
// only below that), and a date keeps its day on every width (770 here is a 1000-wide window less its menu).
TEST_F(OrdersViewTest, StateChipsAndDatesReadWholeInTheirCells) {
    const struct {
        int width;
        const char* tab;
        bool chipsWhole;
    } cases[] = {{1130, "All", true},
                 {1130, "Return requested", true},
                 {1000, "Return requested", true},
                 {770, "Return requested", false},
                 {770, "All", false}};
    for (const auto& c : cases) {
        app->resize(c.width, 800);
        OrdersView* view = openList();
        ASSERT_TRUE(view);
        view->selectTab(tabIndex(view, c.tab));
        ASSERT_TRUE(waitFor([&] { return !view->paging().isLoading && !view->rows().isEmpty(); }));
        QCoreApplication::processEvents();
        QTableView* table = view->table()->table();
        int column = -1;
        for (int i = 0; i < table->model()->columnCount(); ++i)
            if (table->model()->headerData(i, Qt::Horizontal).toString() == "Order State") column = i;
        ASSERT_GE(column, 0);
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            QWidget* cell = table->indexWidget(table->model()->index(row, column));
            auto* chip = cell ? cell->findChild<StateBadge*>() : nullptr;
            ASSERT_TRUE(chip) << c.tab << " " << row;
            if (c.chipsWhole)
                EXPECT_GE(chip->width(), chip->naturalSize().width())
                    << c.width << " " << c.tab << ": " << chip->label().toStdString() << " in "
                    << table->columnWidth(column);
            EXPECT_LE(chip->width(), table->columnWidth(column));
            const QString date = table->model()->index(row, 2).data().toString();
            for (const QString& line : date.split(QLatin1Char('\n')))
                EXPECT_LE(table->fontMetrics().horizontalAdvance(line), table->columnWidth(2) - 8)
                    << c.width << " " << c.tab << ": " << line.toStdString() << " in "
                    << table->columnWidth(2);
        }
    }
}

TEST_F(OrdersViewTest, PriceCellShowsWhatWasPaidAside) {
    OrdersView* view = openList();
    ASSERT_TRUE(view);
    int shown = 0;
    for (int i = 0; i < view->rows().size(); ++i)
        if (view->rows()[i].order.id == 1199) {
            EXPECT_EQ(cell(view, i, 3), QStringLiteral("OMR 96.600\n\u2066SAR 941.85\u2069"));
            ++shown;
        }
    EXPECT_EQ(shown, 1);
}

TEST_F(OrdersViewTest, ADetailsScreenThatChangedReloadsWithoutTheLoader) {
    OrdersView* view = openList();
    ASSERT_TRUE(view);
    view->openRow(view->rows().front());
    ASSERT_TRUE(
        waitFor([&] { return router().currentPage()->findChild<orders::OrderDetailsView2*>() != nullptr; }));
    router().back(false);
    finishRequests();
    EXPECT_EQ(backend.requestsTo(kOrders).size(), 1);
    view->openRow(view->rows().front());
    ASSERT_TRUE(
        waitFor([&] { return router().currentPage()->findChild<orders::OrderDetailsView2*>() != nullptr; }));
    router().back(true);
    ASSERT_TRUE(waitFor([&] { return backend.requestsTo(kOrders).size() == 2; }));
    EXPECT_EQ(backend.requestsTo(kCounts).size(), 2);
    EXPECT_FALSE(view->showsLoader());
    ASSERT_TRUE(waitFor([&] { return !view->paging().isLoading; }));
}

// Every state tab stays on the panel, with its name: wide, wrapped inside the page; narrow, in one line
// that scrolls sideways (to the chosen tab) and leaves the page's height to the orders. Going wide and
// back lays it out again.
TEST_F(OrdersViewTest, EveryStateTabStaysOnThePanelNarrowAndWide) {
    app->resize(460, 800);
    OrdersView* view = openList();
    ASSERT_TRUE(view);
    const auto tabsShown = [view] {
        auto* panel = view->findChild<QWidget*>(QStringLiteral("ordersTabs"));
        QList<QAbstractButton*> shown;
        if (panel)
            for (QAbstractButton* button : panel->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
                if (button->isVisibleTo(panel)) shown.append(button);
        return std::pair{panel, shown};
    };
    const QFontMetrics names(look::ordersTabFont());
    for (const int width : {460, 1400, 380, 460}) {
        app->resize(width, 800);
        QCoreApplication::processEvents();
        const auto [panel, shown] = tabsShown();
        ASSERT_TRUE(panel);
        auto* strip = qobject_cast<QScrollArea*>(panel->parentWidget()->parentWidget());
        ASSERT_TRUE(strip);
        ASSERT_EQ(shown.size(), view->tabs().size()) << width;
        ASSERT_GT(shown.size(), 16); // more tabs than four lines of four hold
        for (const QAbstractButton* button : shown) {
            EXPECT_TRUE(panel->rect().contains(button->geometry()))
                << width << ": " << button->geometry().y() << " in " << panel->height();
            EXPECT_GT(button->width(), names.horizontalAdvance(button->accessibleName())) << width;
        }
        if (width >= 992) {
            EXPECT_LE(panel->width(), strip->width()) << width;
            continue;
        }
        for (const QAbstractButton* button : shown)
            EXPECT_EQ(button->y(), shown.first()->y()) << width << ": one line";
        EXPECT_LE(strip->height(), 800 / 10) << width;
    }

    // A tab chosen at either end of the line is scrolled to, read from the left or from the right.
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QApplication::setLayoutDirection(direction);
        for (const bool last : {true, false}) {
            QAbstractButton* tapped = last ? tabsShown().second.last() : tabsShown().second.first();
            const QString name = tapped->accessibleName();
            tapped->click();
            QCoreApplication::processEvents();
            const auto [panel, shown] = tabsShown();
            const QWidget* chosen = last ? shown.last() : shown.first();
            ASSERT_EQ(chosen->accessibleName(), name);
            const QRect inView(chosen->mapTo(panel->parentWidget(), QPoint()), chosen->size());
            EXPECT_TRUE(panel->parentWidget()->rect().contains(inView))
                << direction << " " << name.toStdString() << ": " << inView.x() << " of "
                << panel->parentWidget()->width();
        }
    }
}

TEST_F(OrdersViewTest, AnOpenedCardShowsTheMarksAndOpensItsOrder) {
    app->resize(650, 800);
    OrdersView* view = openList();
    ASSERT_TRUE(view);
    ResponsiveTable* table = view->table();
    ASSERT_TRUE(waitFor([&] { return table->showsCards(); }));
    auto* extras = qobject_cast<QWidget*>(table->cards()->indexWidget(table->cards()->model()->index(0, 0)));
    ASSERT_TRUE(extras);
    ActionButton* open = extras->findChild<ActionButton*>();
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->isVisibleTo(extras)); // closed card: only its line
    // A press on the card's line still opens it.
    const QRect line = table->cards()->visualRect(table->cards()->model()->index(0, 0));
    QTest::mouseClick(table->cards()->viewport(), Qt::LeftButton, {},
                      QPoint(line.center().x(), line.top() + line.height() / 2));
    EXPECT_TRUE(table->isExpanded(0));
    ASSERT_TRUE(waitFor([&] { return open->isVisibleTo(extras) && open->width() > 0; }));
    // The button stands in the card's opened part, below its line.
    EXPECT_GT(open->mapTo(extras, QPoint()).y(), look::ordersRowHeight);
    open->click();
    ASSERT_TRUE(
        waitFor([&] { return router().currentPage()->findChild<orders::OrderDetailsView2*>() != nullptr; }));
}

} // namespace
} // namespace velmora::test
