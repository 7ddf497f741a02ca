#include "navigation/app_route_kit.h"

#include "api/inventory_endpoints.h"
#include "models/commerce/delivery_records.h"
#include "models/commerce/inventory_records.h"
#include "models/store/team_records.h"

// The route table's store pages: the storefront design, the store, wallet and subscriptions, branches and
// inventories, the team, customers and ratings, and the store's settings.

namespace velmora::route_table {

void addStoreRoutes(QList<RouteEntry>& r) {
    const struct {
        const char* path;
        const char* pageId;
        ScreenBuild build;
    } design[] = {
        {"/theme/social-media", "social_media", optionOff(QStringLiteral("SocialMediaView"))},
        {"/theme/homepage-structure", "homepage_structure",
         optionOff(QStringLiteral("HomePageStructureView"))},
        {"/theme/general-settings", "general_settings",
         optionOff(QStringLiteral("ThemingGeneralSettingsPage"))},
        {"/theme/navigation-list", "navigation_list", tab(QStringLiteral("ThemingNavbar"), 0)},
        {"/theme/navigation-elements", "navigation_elements", tab(QStringLiteral("ThemingNavbar"), 1)},
        {"/theme/page-footer", "page_footer", optionOff(QStringLiteral("ThemingFooter"), 0)},
        {"/theme/footer-links", "footer_links", optionOff(QStringLiteral("ThemingFooter"), 1)},
        {"/theme/product-card", "product_card", optionOff(QStringLiteral("ThemingProductCard"))},
        {"/theme/cart", "cart", optionOff(QStringLiteral("ThemingCart"))},
        {"/theme/products-page", "products_page", optionOff(QStringLiteral("ThemingProductsPage"))},
        {"/theme/product-details-page", "product_details_page",
         optionOff(QStringLiteral("ThemingProductDetailsPage"))},
        {"/theme/summary-page", "summary_page", optionOff(QStringLiteral("ThemingSummaryPage"))},
        {"/theme/bank-transfer-page", "bank_transfer_page",
         optionOff(QStringLiteral("ThemingBankTransferPage"))},
        {"/theme/ratings-page", "ratings_page", optionOff(QStringLiteral("ThemingRatingsPage"))},
        {"/theme/login-page", "login_page", optionOff(QStringLiteral("ThemingLoginPage"))},
        {"/theme/profile-page", "profile_page", optionOff(QStringLiteral("ThemingProfilePage"))},
        {"/theme/custom-css", "custom_css", optionOff(QStringLiteral("CustomCssView"))},
    };
    for (const auto& page : design)
        r << ecom(QString::fromLatin1(page.path), QString::fromLatin1(page.pageId), page.build);

    r << ecom(QStringLiteral("/my-store"), QStringLiteral("my_store"), optionOff(QStringLiteral("StoreView")))
      << either(QStringLiteral("/wallet"), QStringLiteral("wallet"), plain(QStringLiteral("WalletView")))
      << ecom(QStringLiteral("/subscriptions"), QStringLiteral("subscriptions"),
              plain(QStringLiteral("SubscriptionView")))
      << ecom(QStringLiteral("/bug-log"), std::nullopt, plain(QStringLiteral("BugLogView")));
    family<CompanyBranchEntity>(r, QStringLiteral("/store-branches"), QStringLiteral("store_branches"),
                                listMode(QStringLiteral("BranchesView")), QStringLiteral("AddEditBranches"),
                                inItsList<CompanyBranchEntity>(
                                    [](qint64) { return calls().inventory().getMerchantCompanyBranches(); }));
    family<InventoryEntity>(
        r, QStringLiteral("/store-inventories"), QStringLiteral("store_inventories"),
        listMode(QStringLiteral("InventoryView")), QStringLiteral("AddEditInventory"),
        inItsList<InventoryEntity>([](qint64) { return calls().inventory().getAllInventories(); }));
    r << either(QStringLiteral("/admins"), QStringLiteral("admins"), plain(QStringLiteral("AdminsView")))
      << either(QStringLiteral("/admins/role"), QStringLiteral("admins"),
                [](const RouteContext& context, RouteModule module) {
                    // Only a RoleEntity is a role and only a boolean a read-only flag; anything else is left
                    // out.
                    ScreenRequest request{.screen = QStringLiteral("RoleEditorView"),
                                          .values = {{QStringLiteral("readOnly"), false}}};
                    if (context.argument.metaType() == QMetaType::fromType<QVariantMap>()) {
                        const QVariantMap map = context.argument.toMap();
                        const QVariant role = map.value(QStringLiteral("role"));
                        if (role.metaType() == QMetaType::fromType<RoleEntity>())
                            request.values.insert(QStringLiteral("role"), role);
                        const QVariant readOnly = map.value(QStringLiteral("readOnly"));
                        if (readOnly.metaType() == QMetaType::fromType<bool>())
                            request.values.insert(QStringLiteral("readOnly"), readOnly.toBool());
                    }
                    return create(request, module);
                })
      << ecom(QStringLiteral("/customers"), QStringLiteral("customers"),
              listMode(QStringLiteral("CustomersView")))
      << ecom(QStringLiteral("/ratings"), QStringLiteral("ratings"),
              optionOff(QStringLiteral("StoreRatingsView")))
      << ecom(QStringLiteral("/whatsapp/slots"), QStringLiteral("whatsapp_slots"),
              plain(QStringLiteral("WhatsappSlotsView")))
      << ecom(QStringLiteral("/customers/add"), QStringLiteral("customers"),
              added(QStringLiteral("AddEditCustomer")))
      << ecom(QStringLiteral("/settings/domain"), QStringLiteral("domain_settings"),
              plain(QStringLiteral("DomainView")))
      << ecom(QStringLiteral("/settings/payment-gateways"), QStringLiteral("payment_gateways"),
              plain(QStringLiteral("MerchantPaymentGateways")))
      // The products each restricted payment method is offered for: the gateways' page, opened from its
      // configuration and from the products list, with the gateways' rights.
      << ecom(QStringLiteral("/settings/payment-gateways/restricted-products"),
              QStringLiteral("payment_gateways"), plain(QStringLiteral("RestrictedPaymentProductsView")))
      << ecom(QStringLiteral("/settings/display-currencies"), QStringLiteral("display_currencies"),
              plain(QStringLiteral("DisplayCurrenciesView")))
      // The delivery companies' pages: Aramex with the company's row when its list hands it over.
      << ecom(QStringLiteral("/settings/delivery-companies/aramex"), QStringLiteral("delivery_companies"),
              [](const RouteContext& context, RouteModule module) {
                  return create({.screen = QStringLiteral("AramexActivateView"),
                                 .entity = entityOf<DeliveryCompanyEntity>(context)},
                                module);
              })
      << ecom(QStringLiteral("/settings/delivery-companies/price-calculator"),
              QStringLiteral("delivery_companies"), plain(QStringLiteral("AramexPriceCalculatorView")))
      << ecom(QStringLiteral("/settings/delivery-companies"), QStringLiteral("delivery_companies"),
              listMode(QStringLiteral("DeliveryCompaniesView")))
      << ecom(QStringLiteral("/settings/delivery-policies"), QStringLiteral("delivery_policies"),
              [](const RouteContext& context, RouteModule module) {
                  // The payment gateways page opens it with {"showBackButton": true}.
                  return create({.screen = QStringLiteral("DeliveryPricePolicyView"),
                                 .values = {{QStringLiteral("showBackButton"),
                                             context.flag(QStringLiteral("showBackButton"))}}},
                                module);
              })
      // The delivery policies' pages: a country's cities (its code and name as texts), the products'
      // weights and dimensions and the store's default box, with a back arrow.
      << ecom(QStringLiteral("/settings/delivery-policies/cities"), QStringLiteral("delivery_policies"),
              [](const RouteContext& context, RouteModule module) -> QWidget* {
                  const QVariantMap map = context.argument.toMap();
                  const auto text = [&map](const QString& key) {
                      const QVariant value = map.value(key);
                      return value.metaType() == QMetaType::fromType<QString>() ? value.toString()
                                                                                : QString();
                  };
                  // Without a country there is nothing to show: back to the policies.
                  if (text(QStringLiteral("countryCode")).isEmpty())
                      return new NotFoundBounce(QStringLiteral("/settings/delivery-policies"));
                  return create(
                      {.screen = QStringLiteral("DeliveryCitiesView"),
                       .values = {{QStringLiteral("countryCode"), text(QStringLiteral("countryCode"))},
                                  {QStringLiteral("countryName"), text(QStringLiteral("countryName"))}}},
                      module);
              })
      << ecom(QStringLiteral("/settings/delivery-policies/product-dimensions"),
              QStringLiteral("delivery_policies"), plain(QStringLiteral("ProductDimensionsView")))
      << ecom(QStringLiteral("/settings/delivery-policies/store"), QStringLiteral("delivery_policies"),
              plain(QStringLiteral("StoreView"), {{QStringLiteral("showBackButton"), true}}))
      << ecom(QStringLiteral("/abandoned-carts"), QStringLiteral("abandoned_carts"),
              plain(QStringLiteral("CartRecoveryHomeView")))
      << ecom(QStringLiteral("/seo"), QStringLiteral("seo"), optionOff(QStringLiteral("SeoView")));
}

} // namespace velmora::route_table
