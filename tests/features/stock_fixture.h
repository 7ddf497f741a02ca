#pragma once

// The screen fixture with the stock master data: signed in to the demo merchant's Omani store (or the
// Saudi one) as the owner of an e-commerce store, the stock screens registered.

#include "catalog_routes.h"
#include "features/inventory/stock_screens.h"
#include "features/products/products_screens.h"
#include "location_routes.h"
#include "stock_routes.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"

#include <QPushButton>

namespace velmora::test {

// The demo store's branches, inventories, suppliers, staff and movement types as an English session
// loaded them (names the merchant gave, and type names picked by the stored language).
inline const QSet<QString>& stockDemoNames() {
    static const QSet<QString> names = {
        QStringLiteral("Muscat Main warehouse Nizwa Souq store room Dhofar Frankincense Co."),
        QStringLiteral("Salim Al Harthy Maryam Al Balushi Yousuf Al Rawahi"),
        QStringLiteral("Supply order Stock count Damaged goods Opening stock Reservation released")};
    return names;
}

class StockTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signInAs(testbackend::StockRoutes::kOmaniMerchant);
        inventory::registerStockScreens();
        products::registerProductsScreens(); // the editors pick products through the products list
        signInAsOwner(QStringLiteral("ecommerce"));
    }

    // The login token of a member of the merchant's store.
    void signInAs(qint64 merchant, const QString& member = QStringLiteral("owner@store.test")) {
        signIn(testbackend::AuthRoutes::makeJwt(
            Json{{"MerchantID", QString::number(merchant).toStdString()}, {"sub", member.toStdString()}}));
    }
    // Opens the route on top of the page shown.
    template <class Screen> Screen* push(const QString& route, const QVariant& argument = {}) {
        router().push(route, argument);
        return shownScreen<Screen>();
    }
    // The requests sent to the path so far.
    [[nodiscard]] qsizetype sent(const char* path) const {
        return backend.requestsTo(QLatin1String(path)).size();
    }
    [[nodiscard]] Json lastBody(const char* path) const {
        const auto request = backend.lastRequestTo(QLatin1String(path));
        return request ? request->json() : Json();
    }

    // Answers the open question with "Yes".
    void answerYes() {
        AlertDialog* dialog = nullptr;
        ASSERT_TRUE(waitFor([&] { return (dialog = app->findChild<AlertDialog*>()) != nullptr; }));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("yesButton")), Qt::LeftButton);
    }

    testbackend::LocationRoutes locations{backend};
    testbackend::CatalogRoutes catalog{backend}; // the classifications of the stock page
    testbackend::StockRoutes stock{backend};
};

} // namespace velmora::test
