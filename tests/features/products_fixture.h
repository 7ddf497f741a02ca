#pragma once

// The screen fixture with the demo store's catalogue, signed in as the owner of an e-commerce store, the
// products screens registered. The store has one branch with the two inventories 21 and 22 unless a test
// answers otherwise.

#include "catalog_routes.h"
#include "features/products/products_screens.h"
#include "features/products/products_view.h"
#include "support/screen_test.h"

namespace velmora::test {

class ProductsTest : public ScreenTest {
protected:
    static constexpr const char* kBranchesPath = "/api/Company/GetMerchantCompanyBranches";
    static constexpr const char* kInventoriesPath = "/api/Inventory/GetBranchInventories";

    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        products::registerProductsScreens();
        setInventories({{21, "Muscat warehouse"}, {22, "Muscat shop floor"}});
        app->resize(1200, 800);
        signInAsOwner(QStringLiteral("ecommerce"));
        installTeamRights(); // the edit buttons ask the page's rights, as in the dashboard
    }

    // The first branch's inventories (id, title); an empty list for none.
    void setInventories(std::initializer_list<std::pair<qint64, const char*>> inventories) {
        backend.setAnswer(
            "GET", kBranchesPath,
            testbackend::Answer::envelope(Json::array({Json{{"id", 1}, {"branchName", "Muscat Main"}}})));
        Json list = Json::array();
        for (const auto& [id, title] : inventories)
            list.push_back(Json{{"id", id}, {"title", title}, {"merchantCompanyBranchID", 1}});
        backend.setAnswer("GET", kInventoriesPath, testbackend::Answer::envelope(list));
    }

    // The list at "/products", once its first page is on screen.
    products::ProductsView* openList() {
        auto* view = open<products::ProductsView>(QStringLiteral("/products"));
        if (!view) return nullptr;
        if (!waitFor([&] {
                return view->classificationsLoaded() && !view->list().busy() && view->list().answered();
            }))
            return nullptr;
        return view;
    }
    [[nodiscard]] QList<testbackend::RecordedRequest> productLoads() const {
        return backend.requestsTo(QString::fromLatin1(testbackend::CatalogRoutes::kProductsPath));
    }

    testbackend::CatalogRoutes catalog{backend};
};

} // namespace velmora::test
