#include "core/decimal.h"
#include "features/inventory/supply_order_editor.h"
#include "features/inventory/supply_orders_view.h"
#include "session/signed_in_session.h"
#include "stock_fixture.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/pagination.h"
#include "ui/responsive_table.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include <ctime>

namespace velmora::test {
namespace {

using inventory::SupplyOrderView;
using Routes = testbackend::StockRoutes;

class SupplyOrdersViewTest : public StockTest {
protected:
    SupplyOrderView* openList() {
        router().replaceAll(QStringLiteral("/supply-orders"));
        SupplyOrderView* page = nullptr;
        EXPECT_TRUE(waitFor([&] {
            page = shownScreen<SupplyOrderView>();
            return page && settled(page);
        }));
        return page;
    }
    static bool settled(SupplyOrderView* page) {
        return page->list().answered() && !page->list().busy() && page->totalsAnswered();
    }
    static SupplierEntity supplier(qint64 id, const char* name) {
        SupplierEntity s;
        s.id = id;
        s.supplierName = QString::fromUtf8(name);
        return s;
    }
    [[nodiscard]] Json lastPage() const { return lastBody(Routes::kSupplyOrdersPath); }
    static ActionButton* rowAction(SupplyOrderView* page, int row, int index) {
        QWidget* cell = page->table()->table()->indexWidget(
            page->table()->table()->model()->index(row, SupplyOrderView::actions));
        const auto buttons = cell ? cell->findChildren<ActionButton*>() : QList<ActionButton*>{};
        return index < buttons.size() ? buttons[index] : nullptr;
    }
    static int rowOf(SupplyOrderView* page, qint64 id) {
        for (int row = 0; row < page->rows().size(); ++row)
            if (page->rows()[row].id == id) return row;
        return -1;
    }
};

TEST_F(SupplyOrdersViewTest, EveryFilterIsSentAsChosenAndStartsAgainAtPageOne) {
    SupplyOrderView* page = openList();
    ASSERT_TRUE(page);
    EXPECT_EQ(lastPage().dump(),
              R"({"PageIndex":0,"PageSize":10,"SuppliersIDs":null,"InventoryIDs":null,)"
              R"("StartDateEpoch":null,"EndDateEpoch":null,"StatusID":null,"SupplyOrderID":null})");
    EXPECT_EQ(page->rows().size(), 10);
    EXPECT_EQ(page->rows().first().id, 43); // newest first
    EXPECT_EQ(
        lastBody(Routes::kSupplyOrdersTotalPath).dump(),
        R"({"SuppliersIDs":null,"InventoryIDs":null,"StartDateEpoch":null,"EndDateEpoch":null,"StatusID":null})");
    EXPECT_TRUE(page->amountField()->text().startsWith(QLatin1String("OMR ")));

    // A new status on a later page starts again at page one.
    const std::pair<int, Json> statuses[] = {{2, 2}, {1, 1}};
    for (const auto& [index, sent] : statuses) {
        page->pagination()->nextButton()->click();
        ASSERT_TRUE(waitFor([&] { return settled(page) && lastPage()["PageIndex"] == 1; }));
        page->chooseStatus(index);
        ASSERT_TRUE(waitFor([&] { return settled(page) && lastPage()["StatusID"] == sent; }));
        EXPECT_EQ(lastPage()["PageIndex"], 0);
        EXPECT_EQ(lastBody(Routes::kSupplyOrdersTotalPath)["StatusID"], sent);
    }
    EXPECT_EQ(page->rows().size(), 2); // the two drafts
    page->chooseStatus(0);
    ASSERT_TRUE(waitFor([&] { return settled(page) && lastPage()["StatusID"].is_null(); }));

    page->chooseSuppliers({supplier(7, "Dhofar Frankincense Co."), supplier(8, "Gulf Glass Bottles")});
    ASSERT_TRUE(waitFor([&] { return settled(page) && lastPage()["SuppliersIDs"] == Json::array({7, 8}); }));
    EXPECT_EQ(page->supplierFilter()->text(), QStringLiteral("Dhofar Frankincense Co., Gulf Glass Bottles"));
    for (const SupplyOrderEntity& order : page->rows())
        EXPECT_TRUE(order.supplierID == 7 || order.supplierID == 8);
    page->chooseSuppliers({supplier(7, "a"), supplier(8, "b"), supplier(9, "c")});
    EXPECT_EQ(page->supplierFilter()->text(), QStringLiteral("3 selected"));
    page->chooseSuppliers({});
    ASSERT_TRUE(waitFor([&] { return settled(page) && lastPage()["SuppliersIDs"].is_null(); }));
    EXPECT_TRUE(page->supplierFilter()->text().isEmpty());

    // A start picked at 10:00 local time on a machine at UTC+4 is that minute's Unix seconds.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Asia/Muscat");
    tzset();
    page->setStart(QDateTime(QDate(2025, 3, 1), QTime(10, 0, 42), Qt::LocalTime));
    const QString shown = page->startField()->text();
    if (zone.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    ASSERT_TRUE(waitFor([&] { return settled(page) && lastPage()["StartDateEpoch"] == 1740808800; }));
    EXPECT_EQ(shown, QStringLiteral("2025/03/01 - 10:00"));
    page->setStart(std::nullopt);
    ASSERT_TRUE(waitFor([&] { return settled(page) && lastPage()["StartDateEpoch"].is_null(); }));
    expectNoStaleTexts(page);
    expectNoLatinText(page, stockDemoNames());
}

TEST_F(SupplyOrdersViewTest, ADraftIsDeletedOutrightAndAPostedOrderWithItsComment) {
    SupplyOrderView* page = openList();
    ASSERT_TRUE(page);
    const int draft = rowOf(page, 42);
    ASSERT_GE(draft, 0);
    EXPECT_EQ(page->table()->table()->model()->index(draft, SupplyOrderView::status).data().toString(),
              QStringLiteral("Draft"));
    rowAction(page, draft, 1)->click();
    ASSERT_TRUE(
        waitFor([&] { return app->findChild<QPushButton*>(QStringLiteral("yesButton")) != nullptr; }));
    EXPECT_EQ(app->findChild<CustomTextField*>(QStringLiteral("confirmField")), nullptr);
    app->findChild<QPushButton*>(QStringLiteral("yesButton"))->click();
    ASSERT_TRUE(waitFor([&] { return rowOf(page, 42) == -1 && settled(page); }));
    EXPECT_EQ(lastBody(Routes::kDeleteSupplyOrderPath), (Json{{"SupplyOrderID", 42}, {"Comment", ""}}));
    EXPECT_EQ(toastText(), QStringLiteral("Supply Order Deleted Successfully."));

    const int posted = rowOf(page, 43);
    rowAction(page, posted, 1)->click();
    CustomTextField* comment = nullptr;
    ASSERT_TRUE(waitFor(
        [&] { return (comment = app->findChild<CustomTextField*>(QStringLiteral("confirmField"))); }));
    comment->setText(QStringLiteral("  Returned to Gulf Glass  "));
    app->findChild<QPushButton*>(QStringLiteral("yesButton"))->click();
    ASSERT_TRUE(waitFor([&] { return rowOf(page, 43) == -1 && settled(page); }));
    EXPECT_EQ(lastBody(Routes::kDeleteSupplyOrderPath),
              (Json{{"SupplyOrderID", 43}, {"Comment", "Returned to Gulf Glass"}}));
}

TEST_F(SupplyOrdersViewTest, AnOrderOpensWithItsRowAndTheListReloadsItsPageWhenItWasSaved) {
    SupplyOrderView* page = openList();
    ASSERT_TRUE(page);
    page->pagination()->nextButton()->click();
    ASSERT_TRUE(waitFor([&] { return settled(page) && lastPage()["PageIndex"] == 1; }));
    const int row = rowOf(page, 31); // a draft on the second page
    ASSERT_GE(row, 0);
    const qsizetype asked = backend.requestsTo(QLatin1String(Routes::kSupplyOrdersPath)).size();
    page->openOrder(row);
    auto* editor = shownScreen<inventory::AddEditSupplyOrder>();
    ASSERT_TRUE(editor);
    // The row's order is shown without asking for it again.
    EXPECT_EQ(editor->mode(), inventory::SupplyOrderPageMode::draft);
    EXPECT_EQ(backend.requestsTo(QLatin1String(Routes::kSupplyOrdersPath)).size(), asked);
    ASSERT_TRUE(waitFor([&] { return editor->supplier().has_value(); }));
    editor->buttons().first()->click(); // Save as Draft
    ASSERT_TRUE(waitFor([&] { return editor->saved(); }));
    QTest::mouseClick(editor->frame()->backArrow(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shownScreen<SupplyOrderView>() == page && settled(page); }));
    EXPECT_EQ(lastPage()["PageIndex"], 1);
}

// The totals are checked as a merchant checks them: the amount and its tax make the total, and the rows of
// every page add up to it, for the seed orders and after a draft's line gets a tax whose thousandths round
// (10 × 2.400 at 10 %, the cost typed as 2.640 with its tax).
TEST_F(SupplyOrdersViewTest, TheAmountAndTaxMakeTheTotalAndTheRowsAddUpToIt) {
    session::signedIn().storeUsesVat = true;
    const auto figure = [](const QString& money) {
        return Decimal::parse(QStringView(money).mid(money.indexOf(u' ') + 1)).value_or(Decimal(-1));
    };
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "draft 42 edited" : "seed orders");
        if (edited)
            for (Json& order : stock.stores[Routes::kOmaniMerchant].supplyOrders)
                if (order["id"] == 42) {
                    order["items"][1]["qty"] = 10;
                    order["items"][1]["costPrice"] = 2.4;
                    order["items"][1]["costTaxPercentage"] = 10;
                }
        SupplyOrderView* page = openList();
        ASSERT_TRUE(page);
        const Decimal total = figure(page->grandTotalField()->text());
        EXPECT_EQ(figure(page->amountField()->text()) + figure(page->taxField()->text()), total)
            << page->amountField()->text().toStdString() << " + " << page->taxField()->text().toStdString();
        Decimal rows;
        int counted = 0;
        for (int index = 0;; ++index) {
            ASSERT_TRUE(waitFor([&] { return settled(page) && lastPage()["PageIndex"] == index; }));
            const QAbstractItemModel* model = page->table()->table()->model();
            for (int row = 0; row < page->rows().size(); ++row, ++counted)
                rows += figure(model->index(row, SupplyOrderView::total).data().toString());
            if (!page->pagination()->nextButton()->isEnabled()) break;
            page->pagination()->nextButton()->click();
        }
        EXPECT_EQ(counted, int(stock.stores[Routes::kOmaniMerchant].supplyOrders.size()));
        EXPECT_EQ(rows, total) << rows.toString().toStdString() << " vs " << total.toString().toStdString();
    }
}

// Each total shows its whole amount: narrow, the three stand under one another below the filters and
// scroll with the cards; wide, side by side under the rows.
TEST_F(SupplyOrdersViewTest, TheTotalsShowTheirWholeAmountsAtEveryWidth) {
    session::signedIn().storeUsesVat = true; // the amount, its tax and the grand total
    for (const int width : {1400, 460}) {
        app->resize(width, 800);
        SupplyOrderView* page = openList();
        ASSERT_TRUE(page);
        for (CustomTextField* total : {page->amountField(), page->taxField(), page->grandTotalField()}) {
            ASSERT_TRUE(waitFor([&] { return total->isVisible() && !total->text().isEmpty(); })) << width;
            QLineEdit* input = total->input();
            // What the field draws its text in: inside its frame and the line edit's own margin of 2.
            const int room = input->contentsRect().width() -
                             2 * input->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
            EXPECT_GE(room, input->fontMetrics().horizontalAdvance(total->text()))
                << width << ": " << total->text().toStdString();
        }
        const QWidget* amount = page->amountField();
        const QWidget* tax = page->taxField();
        EXPECT_EQ(amount->mapToGlobal(QPoint()).y() < tax->mapToGlobal(QPoint()).y(), width < 700)
            << "narrow, one under the other";
    }
}

} // namespace
} // namespace velmora::test
