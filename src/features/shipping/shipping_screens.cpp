#include "features/shipping/shipping_screens.h"

#include "features/shipping/delivery_price_policy_view.h"
#include "navigation/screen_catalog.h"

namespace velmora::shipping {

void registerShippingScreens() {
    ScreenCatalog::registerScreen(
        QStringLiteral("DeliveryPricePolicyView"), [](const ScreenRequest& request) -> QWidget* {
            const QVariant back = request.values.value(QStringLiteral("showBackButton"));
            return new DeliveryPricePolicyView(back.metaType() == QMetaType::fromType<bool>() &&
                                               back.toBool());
        });
}

} // namespace velmora::shipping
