#include "features/orders/orders_screens.h"

#include "features/orders/order_details_view.h"
#include "features/orders/order_return_details_view.h"
#include "features/orders/orders_view.h"
#include "navigation/screen_catalog.h"

namespace velmora::orders {

void registerOrdersScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("OrdersView"),
                                  [](const ScreenRequest&) -> QWidget* { return new OrdersView; });
    ScreenCatalog::registerScreen(
        QStringLiteral("OrderDetailsView2"), [](const ScreenRequest& r) -> QWidget* {
            return new OrderDetailsView2(r.id.value_or(0),
                                         r.values.value(QStringLiteral("shouldRefresh")).toBool());
        });
    ScreenCatalog::registerScreen(
        QStringLiteral("OrderReturnDetailsView2"), [](const ScreenRequest& r) -> QWidget* {
            return new OrderReturnDetailsView2(r.orderId.value_or(0), r.id.value_or(0));
        });
}

} // namespace velmora::orders
