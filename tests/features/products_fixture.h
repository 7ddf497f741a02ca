#pragma once

// The screen fixture with the demo store's catalogue, signed in as the owner of an e-commerce store, the
// products screens registered. The store's first branch has the two inventories 21 and 22 unless a test
// answers otherwise.

#include "catalog_routes.h"
#include "features/products/products_screens.h"
#include "features/products/products_view.h"
#include "location_routes.h"
#include "stock_routes.h"
#include "support/screen_test.h"

namespace velmora::test {

class ProductsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn(testbackend::AuthRoutes::makeJwt(
            Json{{"MerchantID", QString::number(testbackend::AuthRoutes::kDemoMerchantId).toStdString()},
                 {"sub", "owner@store.test"}}));
        products::registerProductsScreens();
        app->resize(1200, 800);
        signInAsOwner(QStringLiteral("ecommerce"));
        installTeamRights(); // the edit buttons ask the page's rights, as in the dashboard
    }

    // The first branch's inventories (id, title); an empty list for none.
    void setInventories(std::initializer_list<std::pair<qint64, const char*>> inventories) {
        backend.setAnswer(
            "GET", QString::fromLatin1(testbackend::StockRoutes::kBranchesPath),
            testbackend::Answer::envelope(Json::array({Json{{"id", 1}, {"branchName", "Muscat Main"}}})));
        Json list = Json::array();
        for (const auto& [id, title] : inventories)
            list.push_back(Json{{"id", id}, {"title", title}, {"merchantCompanyBranchID", 1}});
        backend.setAnswer("GET", QString::fromLatin1(testbackend::StockRoutes::kBranchInventoriesPath),
                          testbackend::Answer::envelope(list));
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

    testbackend::LocationRoutes locations{backend};
    testbackend::StockRoutes stock{backend};
    testbackend::CatalogRoutes catalog{backend};
};

} // namespace velmora::test
