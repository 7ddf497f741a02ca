#include "navigation/app_routes.h"

#include "api/api_caller.h"
#include "api/classification_endpoints.h"
#include "api/customer_endpoints.h"
#include "api/inventory_endpoints.h"
#include "api/product_endpoints.h"
#include "api/template_endpoints.h"
#include "models/commerce/delivery_records.h"
#include "models/commerce/discount_records.h"
#include "models/commerce/inventory_records.h"
#include "models/commerce/product_records.h"
#include "models/commerce/supply_records.h"
#include "models/commerce/variant_records.h"
#include "models/messaging/template_records.h"
#include "models/store/team_records.h"
#include "navigation/deferred_modules.h"
#include "navigation/load_by_id.h"
#include "navigation/push_for_result.h"
#include "navigation/router.h"

#include <QSet>
#include <QVariantMap>

namespace velmora {

std::optional<qint64> RouteContext::id(const QString& key) const {
    return parseRouteId(params.value(key));
}

bool RouteContext::flag(const QString& name) const {
    if (argument.metaType() != QMetaType::fromType<QVariantMap>()) return false;
    const QVariant entry = argument.toMap().value(name);
    return entry.metaType() == QMetaType::fromType<bool>() && entry.toBool();
}

std::optional<QString> RouteEntry::pageId() const {
    if (const auto* auth = std::get_if<AuthMiddleware>(&guard)) return auth->pageId;
    return std::nullopt;
}

std::optional<QString> RouteEntry::redirect(const QString& name) const {
    if (const auto* auth = std::get_if<AuthMiddleware>(&guard)) return auth->redirect(name);
    if (const auto* guest = std::get_if<GuestOnlyMiddleware>(&guard)) return guest->redirect(name);
    return std::nullopt;
}

namespace {

// A route's screen, told which module's route set builds it.
using ScreenBuild = std::function<QWidget*(const RouteContext&, RouteModule)>;

QWidget* create(ScreenRequest request, RouteModule module) {
    request.module = module;
    return ScreenCatalog::create(request);
}

ScreenBuild plain(const QString& screen, QVariantMap values = {}) {
    return [screen, values](const RouteContext&, RouteModule module) {
        return create({.screen = screen, .values = values}, module);
    };
}

ScreenBuild listMode(const QString& screen, QVariantMap values = {}) {
    values.insert(QStringLiteral("listMode"), true);
    return plain(screen, std::move(values));
}

// The screens that serve as pickers elsewhere open from their route with the option off.
ScreenBuild optionOff(const QString& screen, std::optional<int> initialTabIndex = std::nullopt) {
    return [screen, initialTabIndex](const RouteContext&, RouteModule module) {
        return create({.screen = screen,
                       .initialTabIndex = initialTabIndex,
                       .values = {{QStringLiteral("option"), false}}},
                      module);
    };
}

ScreenBuild tab(const QString& screen, int initialTabIndex) {
    return [screen, initialTabIndex](const RouteContext&, RouteModule module) {
        return create({.screen = screen, .initialTabIndex = initialTabIndex}, module);
    };
}

ScreenBuild added(const QString& screen) {
    return [screen](const RouteContext&, RouteModule module) {
        return create({.screen = screen, .mode = AddEditMode::add}, module);
    };
}

// The path id parsed, or the bounce back to the parent list.
ScreenBuild byId(const QString& parentRoute,
                 std::function<QWidget*(const RouteContext&, RouteModule, qint64)> build,
                 const QString& key = QStringLiteral("id")) {
    return [parentRoute, build = std::move(build), key](const RouteContext& context,
                                                        RouteModule module) -> QWidget* {
        const std::optional<qint64> id = context.id(key);
        if (!id) return new NotFoundBounce(parentRoute);
        return build(context, module, *id);
    };
}

// The argument when it is the editor's entity type; anything else leaves the editor to load by id.
template <class Entity> QVariant entityOf(const RouteContext& context) {
    const std::optional<Entity> entity = context.arg<Entity>();
    return entity ? QVariant::fromValue(*entity) : QVariant();
}

api::APICaller& calls() {
    return api::APICaller::instance();
}

// How an editor's record is loaded by its id when its list did not hand it over (a deep link).
using LoadRecord = std::function<QCoro::Task<ByIdOutcome>(qint64 id)>;

// The record by the call that returns it (`call(id)`: a reply of the record).
template <class Entity, class Call> LoadRecord byItsId(Call call) {
    return [call](qint64 id) { return load_by_id::fetch<Entity>([call, id] { return call(id); }); };
}

template <class Entity, class ListReply> QCoro::Task<ByIdOutcome> recordIn(ListReply reply, qint64 id) {
    const auto response = co_await reply;
    if (response.failed()) co_return ByIdOutcome{.failed = true};
    if (response.entity())
        for (const Entity& record : *response.entity())
            if (record.id == id) co_return ByIdOutcome{.record = QVariant::fromValue(record)};
    co_return ByIdOutcome{};
}

// The record found in what `call(id)` lists (records the server has no call of their own for).
template <class Entity, class Call> LoadRecord inItsList(Call call) {
    return [call](qint64 id) { return recordIn<Entity>(call(id), id); };
}

// An editor opened by id: with the list's record, or with the record loaded by id first (`load`; an
// editor without one is built with the id alone).
template <class Entity>
ScreenBuild editor(const QString& parentRoute, const QString& screen, AddEditMode mode,
                   LoadRecord load = {}) {
    return byId(parentRoute,
                [parentRoute, screen, mode, load](const RouteContext& context, RouteModule module,
                                                  qint64 id) -> QWidget* {
                    const QVariant entity = entityOf<Entity>(context);
                    if (entity.isValid() || !load)
                        return create({.screen = screen, .mode = mode, .id = id, .entity = entity}, module);
                    return new LoadById(
                        parentRoute, [load, id] { return load(id); },
                        [screen, mode, id, module](const QVariant& record) {
                            return create({.screen = screen, .mode = mode, .id = id, .entity = record},
                                          module);
                        });
                });
}

RouteEntry guest(const QString& pattern, ScreenBuild build) {
    return {pattern, GuestOnlyMiddleware{}, RouteModule::none,
            [build](const RouteContext& context) { return build(context, RouteModule::none); }};
}

RouteEntry unguarded(const QString& pattern, ScreenBuild build) {
    return {pattern, std::monostate{}, RouteModule::none,
            [build](const RouteContext& context) { return build(context, RouteModule::none); }};
}

RouteEntry shell(const QString& pattern, ScreenBuild build) {
    return {pattern, AuthMiddleware{}, RouteModule::none,
            [build](const RouteContext& context) { return build(context, RouteModule::none); }};
}

// A route of a service module: its screen is built through the module's waiting page.
RouteEntry moduleRoute(RouteModule module, const QString& pattern, std::optional<QString> pageId,
                       ScreenBuild build) {
    return {pattern, AuthMiddleware{std::move(pageId)}, module,
            [module, build](const RouteContext& context) -> QWidget* {
                switch (module) {
                case RouteModule::ecommerce:
                    return new DeferredModulePage(
                        [build, context] { return build(context, RouteModule::ecommerce); },
                        &DeferredModules::ecomReady, &DeferredModules::loadEcommercePrefix);
                case RouteModule::messaging:
                    return new DeferredModulePage(
                        [build, context] { return build(context, RouteModule::messaging); },
                        &DeferredModules::waReady, &DeferredModules::loadWhatsappPrefix);
                default:
                    // Served by either module: the e-commerce one when its route set is there.
                    return new DeferredModulePage(
                        [build, context] {
                            return build(context, DeferredModules::ecomReady() ? RouteModule::ecommerce
                                                                               : RouteModule::messaging);
                        },
                        [] { return DeferredModules::ecomReady() || DeferredModules::waReady(); },
                        &DeferredModules::warmRoutePrefixes);
                }
            }};
}

RouteEntry ecom(const QString& pattern, std::optional<QString> pageId, ScreenBuild build) {
    return moduleRoute(RouteModule::ecommerce, pattern, std::move(pageId), std::move(build));
}
RouteEntry wa(const QString& pattern, const QString& pageId, ScreenBuild build) {
    return moduleRoute(RouteModule::messaging, pattern, pageId, std::move(build));
}
RouteEntry either(const QString& pattern, const QString& pageId, ScreenBuild build) {
    return moduleRoute(RouteModule::either, pattern, pageId, std::move(build));
}

// A list and its editors: P, P/add, P/:id/edit (or the given edit pattern), all with one page id.
template <class Entity>
void family(QList<RouteEntry>& routes, const QString& list, const QString& pageId, ScreenBuild listScreen,
            const QString& editorScreen, LoadRecord load, const QString& editPattern = {}) {
    routes << ecom(list, pageId, std::move(listScreen))
           << ecom(list + QStringLiteral("/add"), pageId, added(editorScreen))
           << ecom(editPattern.isEmpty() ? list + QStringLiteral("/:id/edit") : editPattern, pageId,
                   editor<Entity>(list, editorScreen, AddEditMode::edit, load));
}

QList<RouteEntry> buildTable() {
    QList<RouteEntry> r;
    r << unguarded(QStringLiteral("/"), plain(QStringLiteral("SplashScreen")))
      << guest(QStringLiteral("/login"), plain(QStringLiteral("LoginScreen")))
      << guest(QStringLiteral("/invite"),
               [](const RouteContext& context, RouteModule module) {
                   ScreenRequest request{.screen = QStringLiteral("LoginScreen")};
                   if (context.query.contains(QStringLiteral("token")))
                       request.values.insert(QStringLiteral("token"),
                                             context.query.value(QStringLiteral("token")));
                   return create(request, module);
               })
      << shell(QStringLiteral("/welcome"), plain(QStringLiteral("DashWelcomeScreen")))
      << shell(QStringLiteral("/settings"), plain(QStringLiteral("SettingsView")))
      << shell(QStringLiteral("/notifications"), plain(QStringLiteral("NotificationView")))
      << ecom(QStringLiteral("/overview"), QStringLiteral("store_overview"),
              [](const RouteContext& context, RouteModule module) {
                  return create(
                      {.screen = QStringLiteral("StatisticsView"),
                       .values = {{QStringLiteral("fadeIn"), context.flag(QStringLiteral("fadeIn"))}}},
                      module);
              })
      << ecom(QStringLiteral("/orders"), QStringLiteral("orders"), plain(QStringLiteral("OrdersView")))
      << ecom(QStringLiteral("/orders/:orderId/returns/:id"), QStringLiteral("orders"),
              byId(QStringLiteral("/orders"),
                   [](const RouteContext& context, RouteModule module, qint64 id) -> QWidget* {
                       const std::optional<qint64> orderId = context.id(QStringLiteral("orderId"));
                       if (!orderId) return new NotFoundBounce(QStringLiteral("/orders"));
                       return create({.screen = QStringLiteral("OrderReturnDetailsView2"),
                                      .id = id,
                                      .orderId = orderId},
                                     module);
                   }))
      << ecom(QStringLiteral("/orders/:id"), QStringLiteral("orders"),
              byId(QStringLiteral("/orders"), [](const RouteContext& context, RouteModule module, qint64 id) {
                  return create({.screen = QStringLiteral("OrderDetailsView2"),
                                 .id = id,
                                 .values = {{QStringLiteral("shouldRefresh"),
                                             context.flag(QStringLiteral("shouldRefresh"))}}},
                                module);
              }));

    const LoadRecord product = byItsId<ProductEntity>(
        [](qint64 id) { return calls().products().getProductDetailsForDashboardSearch(id); });
    family<ProductEntity>(
        r, QStringLiteral("/products"), QStringLiteral("products"),
        listMode(QStringLiteral("ProductsView"), {{QStringLiteral("origin"), QStringLiteral("home")}}),
        QStringLiteral("AddEditProduct"), product);
    r << ecom(QStringLiteral("/products/:id/copy"), QStringLiteral("products"),
              editor<ProductEntity>(QStringLiteral("/products"), QStringLiteral("AddEditProduct"),
                                    AddEditMode::copy, product));
    family<ClassificationEntity>(r, QStringLiteral("/classifications"), QStringLiteral("classifications"),
                                 listMode(QStringLiteral("ClassificationView")),
                                 QStringLiteral("AddEditClassification"),
                                 byItsId<ClassificationEntity>([](qint64 id) {
                                     return calls().classifications().getClassificationById(id);
                                 }));
    // The brands, tags, variant collections, suppliers, branches and inventories have no call of their own:
    // the record is taken from its whole list.
    family<VariantCollectionEntity>(r, QStringLiteral("/variants"), QStringLiteral("variants"),
                                    plain(QStringLiteral("VariantsView")), QStringLiteral("AddEditVariants"),
                                    inItsList<VariantCollectionEntity>(
                                        [](qint64) { return calls().products().getVariantsCollections(); }));
    family<ConfiguredDiscountEntity>(
        r, QStringLiteral("/discounts"), QStringLiteral("discounts"), plain(QStringLiteral("DiscountsView")),
        QStringLiteral("AddEditDiscount"), byItsId<ConfiguredDiscountEntity>([](qint64 id) {
            return calls().customers().getConfiguredDiscountById(id);
        }));
    family<TagEntity>(r, QStringLiteral("/tags"), QStringLiteral("tags"),
                      listMode(QStringLiteral("TagsView")), QStringLiteral("AddEditTags"),
                      inItsList<TagEntity>([](qint64) { return calls().classifications().getTags(); }));
    r << ecom(QStringLiteral("/product-options"), QStringLiteral("product_options"),
              plain(QStringLiteral("ProductOptionGroupsView")));
    family<BrandEntity>(
        r, QStringLiteral("/brands"), QStringLiteral("brands"), listMode(QStringLiteral("BrandsView")),
        QStringLiteral("AddEditBrand"),
        inItsList<BrandEntity>([](qint64) { return calls().classifications().getAllBrands(); }));
    r << ecom(QStringLiteral("/quantities"), QStringLiteral("quantities"),
              listMode(QStringLiteral("QuantitiesView")))
      << ecom(QStringLiteral("/transactions"), QStringLiteral("transactions"),
              listMode(QStringLiteral("TransactionsView")));
    family<SupplierEntity>(
        r, QStringLiteral("/suppliers"), QStringLiteral("suppliers"), plain(QStringLiteral("SuppliersView")),
        QStringLiteral("AddEditSupplier"),
        inItsList<SupplierEntity>([](qint64) { return calls().inventory().getSuppliers(); }));
    // A supply order is asked for by its id through the list's own filter.
    family<SupplyOrderEntity>(r, QStringLiteral("/supply-orders"), QStringLiteral("supply_orders"),
                              plain(QStringLiteral("SupplyOrderView")), QStringLiteral("AddEditSupplyOrder"),
                              inItsList<SupplyOrderEntity>([](qint64 id) {
                                  return calls().inventory().getSupplyOrders(
                                      {.pageIndex = 0, .pageSize = 1, .supplyOrderID = id});
                              }),
                              QStringLiteral("/supply-orders/:id"));
    r << ecom(QStringLiteral("/transfers/outgoing"), QStringLiteral("outgoing_transfers"),
              listMode(QStringLiteral("TransfersOutgoingView")))
      << ecom(QStringLiteral("/transfers/incoming"), QStringLiteral("incoming_transfers"),
              listMode(QStringLiteral("TransfersIncomingView")))
      << ecom(QStringLiteral("/transfers/add"), QStringLiteral("outgoing_transfers"),
              added(QStringLiteral("AddDetailsTransferView")));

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

    r << wa(QStringLiteral("/whatsapp/overview"), QStringLiteral("whatsapp_overview"),
            plain(QStringLiteral("WhatsappOverviewView")))
      << wa(QStringLiteral("/whatsapp/inbox"), QStringLiteral("whatsapp_inbox"),
            [](const RouteContext& context, RouteModule module) {
                // The ads page opens the inbox for one ad: only a whole number is an ad id and only a text
                // its title.
                ScreenRequest request{.screen = QStringLiteral("WhatsappInboxView")};
                if (context.argument.metaType() == QMetaType::fromType<QVariantMap>()) {
                    const QVariantMap map = context.argument.toMap();
                    const QVariant adId = map.value(QStringLiteral("adId"));
                    if (adId.metaType() == QMetaType::fromType<qint64>() ||
                        adId.metaType() == QMetaType::fromType<int>())
                        request.values.insert(QStringLiteral("adId"), adId.toLongLong());
                    const QVariant adTitle = map.value(QStringLiteral("adTitle"));
                    if (adTitle.metaType() == QMetaType::fromType<QString>())
                        request.values.insert(QStringLiteral("adTitle"), adTitle.toString());
                }
                return create(request, module);
            })
      << wa(QStringLiteral("/whatsapp/contacts"), QStringLiteral("whatsapp_contacts"),
            plain(QStringLiteral("WhatsappContactsView")))
      << wa(QStringLiteral("/whatsapp/tags"), QStringLiteral("whatsapp_tags"),
            [](const RouteContext& context, RouteModule module) {
                // A conversation's tag picker opens the tags with a back arrow.
                ScreenRequest request{.screen = QStringLiteral("WhatsappTagsView"),
                                      .values = {{QStringLiteral("option"), false}}};
                const QVariant back = context.argument.toMap().value(QStringLiteral("withBackArrow"));
                if (back.metaType() == QMetaType::fromType<bool>())
                    request.values.insert(QStringLiteral("withBackArrow"), back.toBool());
                return create(request, module);
            })
      << wa(QStringLiteral("/whatsapp/broadcast"), QStringLiteral("whatsapp_broadcast"),
            plain(QStringLiteral("WhatsappBroadcastView")))
      << wa(QStringLiteral("/whatsapp/opt-out"), QStringLiteral("whatsapp_optout"),
            plain(QStringLiteral("WhatsappOptOutView")))
      << wa(QStringLiteral("/whatsapp/ads/new"), QStringLiteral("whatsapp_ads"),
            plain(QStringLiteral("AdCreatorView")))
      << wa(QStringLiteral("/whatsapp/ads/draft/:id"), QStringLiteral("whatsapp_ads"),
            byId(QStringLiteral("/whatsapp/ads"),
                 [](const RouteContext&, RouteModule module, qint64 id) {
                     return create({.screen = QStringLiteral("AdCreatorView"),
                                    .values = {{QStringLiteral("draftId"), id}}},
                                   module);
                 }))
      << wa(QStringLiteral("/whatsapp/ads"), QStringLiteral("whatsapp_ads"),
            plain(QStringLiteral("WhatsappAdsView")))
      << wa(QStringLiteral("/whatsapp/sales-stages"), QStringLiteral("whatsapp_sales_stages"),
            plain(QStringLiteral("WhatsappSalesStagesView")))
      << wa(QStringLiteral("/whatsapp/profile"), QStringLiteral("whatsapp_profile"),
            plain(QStringLiteral("WhatsappProfileView")))
      << wa(QStringLiteral("/whatsapp/numbers"), QStringLiteral("whatsapp_numbers"),
            optionOff(QStringLiteral("WhatsappNumbersView")))
      << wa(QStringLiteral("/whatsapp/templates"), QStringLiteral("whatsapp_templates"),
            plain(QStringLiteral("WhatsappTemplatesView")))
      << wa(QStringLiteral("/whatsapp/templates/add"), QStringLiteral("whatsapp_templates"),
            added(QStringLiteral("AddEditWhatsappTemplate")))
      << wa(QStringLiteral("/whatsapp/templates/:id/edit"), QStringLiteral("whatsapp_templates"),
            editor<WhatsappTemplateEntity>(QStringLiteral("/whatsapp/templates"),
                                           QStringLiteral("AddEditWhatsappTemplate"), AddEditMode::edit,
                                           byItsId<WhatsappTemplateEntity>([](qint64 id) {
                                               return calls().templates().getWhatsAppTemplate(id);
                                           })))
      << wa(QStringLiteral("/whatsapp/templates/:id"), QStringLiteral("whatsapp_templates"),
            byId(QStringLiteral("/whatsapp/templates"),
                 [](const RouteContext& context, RouteModule module, qint64 id) -> QWidget* {
                     // With the template at hand its detail shows at once; opened by id alone it is loaded
                     // first.
                     const QVariant entity = entityOf<WhatsappTemplateEntity>(context);
                     if (!entity.isValid())
                         return loadById<WhatsappTemplateEntity>(
                             QStringLiteral("/whatsapp/templates"),
                             [id] { return api::APICaller::instance().templates().getWhatsAppTemplate(id); },
                             [id, module](const WhatsappTemplateEntity& found) {
                                 return create({.screen = QStringLiteral("WhatsappTemplateDetailView"),
                                                .id = id,
                                                .entity = QVariant::fromValue(found)},
                                               module);
                             });
                     return create(
                         {.screen = QStringLiteral("WhatsappTemplateDetailView"), .id = id, .entity = entity},
                         module);
                 }))
      << wa(QStringLiteral("/whatsapp/send"), QStringLiteral("whatsapp_messaging"),
            plain(QStringLiteral("WhatsappSendMessageView")))
      << wa(QStringLiteral("/whatsapp/history"), QStringLiteral("whatsapp_history"),
            plain(QStringLiteral("WhatsappMessageHistoryView")))
      << wa(QStringLiteral("/whatsapp/subscription"), QStringLiteral("messaging_subscription"),
            plain(QStringLiteral("MessagingSubscriptionView")))
      << wa(QStringLiteral("/whatsapp/api-keys"), QStringLiteral("whatsapp_api_keys"),
            plain(QStringLiteral("WhatsappApiKeysView")))
      << wa(QStringLiteral("/whatsapp/channels"), QStringLiteral("whatsapp_channels"),
            plain(QStringLiteral("ChannelsView")))
      << wa(QStringLiteral("/whatsapp/ai"), QStringLiteral("whatsapp_ai_console"),
            plain(QStringLiteral("AiConsoleView")))
      << wa(QStringLiteral("/account-settings"), QStringLiteral("account_settings"),
            plain(QStringLiteral("AccountSettingsView")));
    return r;
}

// The settings pages are reached from the shell, not from a list above them.
bool hasNoParent(const QString& path) {
    static const QSet<QString> roots{
        QStringLiteral("/settings/domain"), QStringLiteral("/settings/payment-gateways"),
        QStringLiteral("/settings/display-currencies"), QStringLiteral("/settings/delivery-companies"),
        QStringLiteral("/settings/delivery-policies")};
    return roots.contains(path);
}

std::optional<QString> parentOf(const QString& path) {
    if (hasNoParent(path)) return std::nullopt;
    if (path == QLatin1String("/transfers/add")) return QStringLiteral("/transfers/outgoing");
    const QStringList segments = path.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype k = segments.size() - 1; k >= 1; --k) {
        const QString candidate = u'/' + segments.mid(0, k).join(u'/');
        if (AppRoutes::isRegistered(candidate)) return candidate;
    }
    return std::nullopt;
}

// Replaces the stack with the first entry and pushes the others, skipping one that is already on top.
void pushChain(const QStringList& chain) {
    Router* router = Router::root();
    if (!router || chain.isEmpty()) return;
    router->replaceAll(chain.first());
    for (qsizetype i = 1; i < chain.size(); ++i)
        if (router->currentRouteName() != chain[i]) router->push(chain[i]);
}

} // namespace

const QList<RouteEntry>& AppRoutes::pages() {
    static const QList<RouteEntry> table = buildTable();
    return table;
}

const RouteEntry& AppRoutes::unknownRoute() {
    static const RouteEntry unknown =
        unguarded(QStringLiteral("/unknown"), plain(QStringLiteral("SplashScreen")));
    return unknown;
}

const RouteEntry& AppRoutes::resolve(const QString& path, RouteParams* params) {
    for (const RouteEntry& entry : pages()) {
        if (std::optional<RouteParams> found = matchRoutePattern(entry.pattern, path)) {
            if (params) *params = std::move(*found);
            return entry;
        }
    }
    if (params) params->clear();
    return unknownRoute();
}

bool AppRoutes::isRegistered(const QString& path) {
    return &resolve(path) != &unknownRoute();
}

QStringList AppRoutes::ancestorsOf(const QString& route) {
    QString current = splitRouteName(route).path;
    QSet<QString> seen{current};
    QStringList chain;
    while (const std::optional<QString> parent = parentOf(current)) {
        if (seen.contains(*parent)) break;
        seen.insert(*parent);
        chain.prepend(*parent);
        current = *parent;
    }
    return chain;
}

void AppRoutes::openDeepLink(const QString& route) {
    Router* router = Router::root();
    if (!router) return;
    const QStringList chain = ancestorsOf(route);
    if (chain.isEmpty()) {
        router->replaceAll(route);
        return;
    }
    pushChain(chain);
    // The page changed something: the lists under it are created afresh to show it.
    pushForResult(route, QVariant(), router, [chain] { pushChain(chain); });
}

} // namespace velmora
