#include "features/customers/customers_screens.h"

#include "features/customers/add_edit_customer.h"
#include "features/customers/cart_recovery_carts.h"
#include "features/customers/cart_recovery_home.h"
#include "features/customers/cart_recovery_script.h"
#include "features/customers/customers_view.h"
#include "features/customers/store_ratings_view.h"
#include "navigation/screen_catalog.h"

namespace velmora::customers {

void registerCustomersScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("CustomersView"),
                                  [](const ScreenRequest&) -> QWidget* { return new CustomersView; });
    ScreenCatalog::registerScreen(QStringLiteral("AddEditCustomer"), [](const ScreenRequest& r) -> QWidget* {
        std::optional<CustomerEntity> customer;
        if (r.entity.metaType() == QMetaType::fromType<CustomerEntity>())
            customer = r.entity.value<CustomerEntity>();
        return new AddEditCustomer(r.mode.value_or(AddEditMode::add), customer);
    });
    ScreenCatalog::registerScreen(QStringLiteral("CartRecoveryHomeView"),
                                  [](const ScreenRequest&) -> QWidget* { return new CartRecoveryHomeView; });
    ScreenCatalog::registerScreen(QStringLiteral("CartRecoveryCartsView"),
                                  [](const ScreenRequest&) -> QWidget* { return new CartRecoveryCartsView; });
    // Pushed over the recovery page with a campaign's id, or none for a new campaign.
    ScreenCatalog::registerScreen(
        QStringLiteral("CartRecoveryScriptView"),
        [](const ScreenRequest& r) -> QWidget* { return new CartRecoveryScriptView(r.id); });
    ScreenCatalog::registerScreen(QStringLiteral("StoreRatingsView"),
                                  [](const ScreenRequest&) -> QWidget* { return new StoreRatingsView; });
}

} // namespace velmora::customers
