#pragma once

// The screen fixture with the demo store's customers and place lists, signed in as the owner of an
// e-commerce store in Oman, the customers screens registered.

#include "auth_routes.h"
#include "customer_routes.h"
#include "features/customers/customers_screens.h"
#include "location_routes.h"
#include "support/screen_test.h"
#include "ui/toasts.h"

namespace velmora::test {

class CustomersTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        customers::registerCustomersScreens();
        app->resize(1200, 800);
        signInAsOwner(QStringLiteral("ecommerce"));
        installTeamRights(); // the edit buttons ask the page's rights, as in the dashboard
        SessionFacts::setStoreCountryCode(QStringLiteral("OM"));
    }

    // A view-only member of the demo store: the client's rights and a login token the backend reads.
    void signInAsViewer() {
        const QString viewer = QStringLiteral("viewer@muscat-perfumes.example");
        backend.addViewOnlyMember(viewer);
        signIn(testbackend::AuthRoutes::makeJwt(
            Json{{"sub", viewer}, {"MerchantID", std::to_string(testbackend::AuthRoutes::kDemoMerchantId)}}));
        signInAsMember({{QStringLiteral("ecommerce.customers"), qint64(PermissionLevel::view)}},
                       QStringLiteral("ecommerce"));
    }

    static QString toastMessage() { return toastText(); }

    testbackend::CustomerRoutes routes{backend};
    testbackend::LocationRoutes locations{backend};
};

} // namespace velmora::test
