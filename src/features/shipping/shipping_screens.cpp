#include "features/shipping/shipping_screens.h"

#include "features/shipping/aramex_activate_view.h"
#include "features/shipping/aramex_price_calculator_view.h"
#include "features/shipping/delivery_cities_view.h"
#include "features/shipping/delivery_companies_view.h"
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
    // Pushed from a country's card with its code and name.
    ScreenCatalog::registerScreen(
        QStringLiteral("DeliveryCitiesView"), [](const ScreenRequest& request) -> QWidget* {
            return new DeliveryCitiesView(request.values.value(QStringLiteral("countryCode")).toString(),
                                          request.values.value(QStringLiteral("countryName")).toString());
        });
    ScreenCatalog::registerScreen(QStringLiteral("DeliveryCompaniesView"),
                                  [](const ScreenRequest&) -> QWidget* { return new DeliveryCompaniesView; });
    // From its route without a company (it finds Aramex itself), or pushed from the Aramex row with it.
    ScreenCatalog::registerScreen(
        QStringLiteral("AramexActivateView"), [](const ScreenRequest& request) -> QWidget* {
            std::optional<DeliveryCompanyEntity> company;
            if (request.entity.metaType() == QMetaType::fromType<DeliveryCompanyEntity>())
                company = request.entity.value<DeliveryCompanyEntity>();
            return new AramexActivateView(company);
        });
    ScreenCatalog::registerScreen(
        QStringLiteral("AramexPriceCalculatorView"),
        [](const ScreenRequest&) -> QWidget* { return new AramexPriceCalculatorView; });
}

} // namespace velmora::shipping
