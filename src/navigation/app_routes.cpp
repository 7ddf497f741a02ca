#include "navigation/app_routes.h"

#include "navigation/app_route_kit.h"
#include "navigation/deferred_modules.h"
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

namespace route_table {

QWidget* create(ScreenRequest request, RouteModule module) {
    request.module = module;
    return ScreenCatalog::create(request);
}

ScreenBuild plain(const QString& screen, QVariantMap values) {
    return [screen, values](const RouteContext&, RouteModule module) {
        return create({.screen = screen, .values = values}, module);
    };
}

ScreenBuild listMode(const QString& screen, QVariantMap values) {
    values.insert(QStringLiteral("listMode"), true);
    return plain(screen, std::move(values));
}

ScreenBuild optionOff(const QString& screen, std::optional<int> initialTabIndex) {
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

ScreenBuild byId(const QString& parentRoute,
                 std::function<QWidget*(const RouteContext&, RouteModule, qint64)> build,
                 const QString& key) {
    return [parentRoute, build = std::move(build), key](const RouteContext& context,
                                                        RouteModule module) -> QWidget* {
        const std::optional<qint64> id = context.id(key);
        if (!id) return new NotFoundBounce(parentRoute);
        return build(context, module, *id);
    };
}

api::APICaller& calls() {
    return api::APICaller::instance();
}

ScreenBuild editorOf(const QString& parentRoute, const QString& screen, AddEditMode mode, LoadRecord load,
                     QVariant (*entityOfContext)(const RouteContext&)) {
    return byId(parentRoute,
                [parentRoute, screen, mode, load,
                 entityOfContext](const RouteContext& context, RouteModule module, qint64 id) -> QWidget* {
                    const QVariant entity = entityOfContext(context);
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

} // namespace route_table

namespace app_routes {

using namespace route_table;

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
    addCatalogueRoutes(r);
    addStoreRoutes(r);
    addMessagingRoutes(r);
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

} // namespace app_routes

using namespace app_routes;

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
