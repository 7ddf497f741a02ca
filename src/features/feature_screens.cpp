#include "features/feature_screens.h"

#include "features/admin/admin_screens.h"
#include "features/ads/ads_screens.h"
#include "features/ai/ai_screens.h"
#include "features/broadcasts/broadcasts_screens.h"
#include "features/catalog/catalog_screens.h"
#include "features/channels/channels_screens.h"
#include "features/customers/customers_screens.h"
#include "features/discounts/discounts_screens.h"
#include "features/entry/entry_screens.h"
#include "features/inbox/inbox_screens.h"
#include "features/inventory/stock_screens.h"
#include "features/orders/orders_screens.h"
#include "features/overview/overview_screens.h"
#include "features/payments/payments_screens.h"
#include "features/products/products_screens.h"
#include "features/shipping/shipping_screens.h"
#include "features/storefront/storefront_screens.h"
#include "features/subscriptions/subscriptions_screens.h"
#include "features/templates/templates_screens.h"
#include "features/welcome/welcome_screens.h"

namespace velmora::features {

void registerFeatureScreens() {
    entry::registerEntryScreens();
    welcome::registerWelcomeScreens();
    overview::registerOverviewScreens();
    orders::registerOrdersScreens();
    inventory::registerStockScreens();
    inbox::registerInboxScreens();
    products::registerProductsScreens();
    catalog::registerCatalogScreens();
    customers::registerCustomersScreens();
    shipping::registerShippingScreens();
    discounts::registerDiscountsScreens();
    ai::registerAiScreens();
    ads::registerAdsScreens();
    templates::registerTemplateScreens();
    broadcasts::registerBroadcastScreens();
    channels::registerChannelScreens();
    admin::registerAdminScreens();
    payments::registerPaymentsScreens();
    storefront::registerStorefrontScreens();
    subscriptions::registerSubscriptionScreens();
}

} // namespace velmora::features
