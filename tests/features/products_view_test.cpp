#include "products_fixture.h"

namespace velmora::test {
namespace {

using products::ProductsView;

class ProductsViewTest : public ProductsTest {};

TEST_F(ProductsViewTest, TwoInventoriesPutAllFirstAndTheFirstLoadAsksForEveryInventory) {
    ProductsView* view = openList();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->inventories().size(), 3);
    EXPECT_EQ(view->inventories()[0].id, 0);
    EXPECT_EQ(view->inventories()[0].title, "All");
    const QList<testbackend::RecordedRequest> loads = productLoads();
    ASSERT_EQ(loads.size(), 1);
    EXPECT_EQ(loads[0].json(), Json::parse(R"({"pageIndex": 0, "pageSize": 10, "classificationID": null,
        "showZeros": true, "showInactive": true, "search": "", "inventoryIDs": null})"));
    EXPECT_EQ(view->rows().size(), 10);
}

} // namespace
} // namespace velmora::test
