// Short lists on a wide window, in either language: the table's frame ends under its last row, however
// few the rows, where it ran on empty to the page's foot.
#include "auth_routes.h"
#include "features/inventory/stock_screens.h"
#include "features/orders/orders_screens.h"
#include "features/overview/overview_screens.h"
#include "features/shipping/shipping_screens.h"
#include "location_routes.h"
#include "navigation/list_page.h"
#include "order_routes.h"
#include "overview_routes.h"
#include "shipping_routes.h"
#include "stock_routes.h"
#include "support/screen_test.h"
#include "support/table_frame.h"
#include "ui/responsive_table.h"

#include <QTableView>

namespace velmora::test {
namespace list_frame_test {

class ListFrameTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn(testbackend::AuthRoutes::makeJwt(
            Json{{"MerchantID", QString::number(testbackend::AuthRoutes::kDemoMerchantId).toStdString()},
                 {"sub", "owner@store.test"}}));
        shipping::registerShippingScreens();
        inventory::registerStockScreens();
        overview::registerOverviewScreens();
        orders::registerOrdersScreens();
        signInAsOwner(QStringLiteral("ecommerce"));
        installTeamRights();
    }

    testbackend::ShippingRoutes shippingRoutes{backend};
    testbackend::LocationRoutes locationRoutes{backend};
    testbackend::StockRoutes stockRoutes{backend};
    testbackend::OverviewRoutes overviewRoutes{backend};
    testbackend::OrderRoutes orderRoutes{backend};
};

TEST_F(ListFrameTest, TheWideTableEndsAtItsLastRow) {
    struct ListCase {
        const char* route;
        int rows; // the demo store's (a page of them)
    };
    const ListCase cases[] = {
        {"/settings/delivery-companies", 3},
        {"/store-branches", 2},
        {"/store-inventories", 3},
        {"/suppliers", 3},
        {"/bug-log", 3},
        {"/orders", 10},
    };
    for (const ListCase& c : cases)
        for (const char* language : {"ar", "en"}) {
            SCOPED_TRACE(std::string(c.route) + " " + language);
            S::load(language);
            QApplication::setLayoutDirection(language == std::string("ar") ? Qt::RightToLeft
                                                                           : Qt::LeftToRight);
            app->resize(1400, 900);
            router().replaceAll(QString::fromLatin1(c.route));
            QPointer<QWidget> page = router().currentPage();
            ListPage* list = page ? page->findChild<ListPage*>() : nullptr;
            ASSERT_TRUE(list && list->table());
            ResponsiveTable* table = list->table();
            QTableView* grid = table->table();
            ASSERT_TRUE(waitFor([&] {
                return table->isVisible() && !table->showsCards() && grid->model()->rowCount() == c.rows;
            }));
            const auto endsAtLastRow = [&] { return table_frame::endsAtItsLastRow(table); };
            EXPECT_TRUE(waitFor(endsAtLastRow));
        }
}

} // namespace list_frame_test
} // namespace velmora::test
