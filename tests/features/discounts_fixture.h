#pragma once

// The screen fixture with the demo store's discounts, catalogue and payment methods, signed in as the
// owner of an e-commerce store in Oman (three decimals), the discounts screens registered.

#include "auth_routes.h"
#include "catalog_routes.h"
#include "discount_routes.h"
#include "features/discounts/discounts_screens.h"
#include "features/products/products_screens.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/toasts.h"

#include <QPushButton>

namespace velmora::test {

class DiscountsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        discounts::registerDiscountsScreens();
        products::registerProductsScreens();
        app->resize(1200, 800);
        signInAsOwner(QStringLiteral("ecommerce"));
        installTeamRights();
        SessionFacts::setStoreCurrencyCode(QStringLiteral("OMR"));
        SessionFacts::setStoreCurrencyDecimals(3);
    }

    static QString toastMessage() { return toastText(); }
    [[nodiscard]] AlertDialog* question() const { return app->findChild<AlertDialog*>(); }
    void answer(const char* button) {
        ASSERT_TRUE(waitFor([&] { return question() != nullptr; }));
        QTest::mouseClick(question()->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    }

    testbackend::CatalogRoutes catalog{backend};
    testbackend::DiscountRoutes routes{backend, catalog};
};

} // namespace velmora::test
