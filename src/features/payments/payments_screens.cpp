#include "features/payments/payments_screens.h"

#include "features/media/wallet_top_up.h"
#include "features/payments/configure_payment_gateway.h"
#include "features/payments/currencies/display_currencies_view.h"
#include "features/payments/gateways_view.h"
#include "features/payments/restricted_products_view.h"
#include "features/payments/wallet_topup.h"
#include "features/payments/wallet_view.h"
#include "navigation/router.h"
#include "navigation/screen_catalog.h"

namespace velmora::payments {

void registerPaymentsScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("ConfigurePaymentGateway"),
                                  [](const ScreenRequest& request) -> QWidget* {
                                      return new ConfigurePaymentGateway(gatewayConfigurationInputs(request));
                                  });
    ScreenCatalog::registerScreen(QStringLiteral("WalletView"),
                                  [](const ScreenRequest&) -> QWidget* { return new WalletView; });
    ScreenCatalog::registerScreen(QStringLiteral("DisplayCurrenciesView"),
                                  [](const ScreenRequest&) -> QWidget* { return new DisplayCurrenciesView; });
    ScreenCatalog::registerScreen(QStringLiteral("MerchantPaymentGateways"),
                                  [](const ScreenRequest&) -> QWidget* { return new GatewaysView; });
    ScreenCatalog::registerScreen(
        QStringLiteral("RestrictedPaymentProductsView"),
        [](const ScreenRequest&) -> QWidget* { return new RestrictedPaymentProductsView; });
    // The other areas open the top-up dialog through the orders' seam, with the amount the wallet lacks.
    media::setTopUpWallet([](std::optional<double> amount) {
        TopUpRequest request;
        if (amount) request.amountToRecharge = Decimal::fromDouble(*amount);
        QCoro::connect(topUpWalletPopup(request), Router::root(), [](bool) {});
    });
}

} // namespace velmora::payments
