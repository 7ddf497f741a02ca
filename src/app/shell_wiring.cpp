#include "app/shell_wiring.h"

#include "frame/app_update.h"
#include "frame/force_update.h"
#include "frame/global_search_overlay.h"
#include "frame/main_page.h"
#include "frame/tab_catalogue.h"
#include "frame/tab_selection.h"
#include "frame/terms_updates.h"
#include "navigation/app_routes.h"
#include "navigation/deferred_modules.h"
#include "navigation/permissions.h"
#include "navigation/route_guards.h"
#include "navigation/router.h"
#include "platform/url_opener.h"
#include "session/dashboard_slots.h"
#include "session/signed_in_session.h"

#include <QCoroTask>
#include <QDesktopServices>
#include <QUrl>

namespace velmora::app {
namespace {

void replaceStack(const QString& route, bool fadeIn) {
    Router* router = Router::root();
    if (!router) return;
    if (fadeIn)
        router->replaceAll(route, QVariantMap{{QStringLiteral("fadeIn"), true}});
    else
        router->replaceAll(route);
}

bool openFirstPermittedPage() {
    for (const DashboardTabModel& group : TabCatalogue::instance().allAppTabsModels())
        for (const TabPageModel& page : group.pages) {
            if (!canOpenPage(page.pageId)) continue;
            RouteState::setOpeningPageId(page.pageId);
            MainPageSlots::instance().setClickedTabIndex(group.index);
            MainPageSlots::instance().previousTabIndex = group.index;
            if (page.onTap) page.onTap();
            return true;
        }
    return false;
}

QList<SearchPage> searchPages() {
    QList<SearchPage> pages;
    const QHash<QString, QString>& alt = TabCatalogue::instance().altLocalePageTitles();
    for (const DashboardTabModel& group : TabCatalogue::instance().allAppTabsModels())
        for (const TabPageModel& page : group.pages)
            pages.append(SearchPage{page.pageId, page.title, alt.value(page.pageId), page.icon, page.onTap});
    return pages;
}

void openRecord(const QString& pageId, const QString& route, qint64 id, std::function<void()> closed) {
    (void)selectGroupOfPage(pageId, true);
    RouteState::setOpeningPageId(pageId);
    Router* router = Router::root();
    if (!router) return;
    QString name = route;
    name.replace(QStringLiteral(":id"), QString::number(id));
    RoutePage* page = router->push(name);
    if (page && closed) QObject::connect(page, &RoutePage::closed, page, [closed] { closed(); });
}

} // namespace

void installShellSeams() {
    MainPage::installAsPageFrame();

    session::ShellSeams& seams = session::shellSeams();
    seams.setPermissions = [](const std::optional<MyPermissionsEntity>& permissions) {
        SessionRights::instance().setCurrentPermissions(permissions);
    };
    seams.updateTabs = [] { updateTabs(); };
    seams.clearTabs = [] {
        TabCatalogue::instance().setAltLocalePageTitles({});
        TabCatalogue::instance().allAppTabsChanger({});
        MainPageSlots::instance().clearDisplayedPages();
        SessionRights::instance().setCurrentRoutePageId(std::nullopt);
    };
    seams.ensureModulesAndRoutesReady = [] { return DeferredModules::warmRoutePrefixes(); };
    seams.ecommerceActive = [] { return DeferredModules::ecomReady(); };
    seams.whatsappModuleReady = [] { return DeferredModules::waReady(); };
    seams.canOpenPage = [](const QString& pageId) { return canOpenPage(pageId); };
    seams.takePendingRoute = [] { return RouteState::takePendingRoute(); };
    seams.clearPendingRoute = [] { RouteState::clearPendingRoute(); };
    seams.openDeepLink = [](const QString& route) { AppRoutes::openDeepLink(route); };
    seams.setOpeningPageId = [](const QString& pageId) { RouteState::setOpeningPageId(pageId); };
    seams.replaceStack = replaceStack;
    seams.openFirstPermittedPage = openFirstPermittedPage;
    seams.resetShellSession = [] {
        AppUpdate::resetSession();
        TermsUpdates::reset();
        GlobalSearchOverlay::hide();
    };
    seams.startTermsWatching = [] { TermsUpdates::startWatching(); };
    forceUpdateHooks().markDashboardOutdated = [] { MainPageSlots::instance().setForcedUpdateRunning(); };
    // Both hand only web addresses to the system.
    seams.launchExternal = [](const QUrl& address) { return platform::UrlOpener::current().open(address); };
    seams.launchDefault = [](const QUrl& address) { return platform::UrlOpener::current().open(address); };

    GlobalSearchHooks hooks;
    hooks.ecommerceAvailable = [] { return DeferredModules::ecomReady(); };
    hooks.classificationsAvailable = [] {
        return DeferredModules::ecomReady() && can(QStringLiteral("ecommerce.classifications"));
    };
    hooks.pages = searchPages;
    hooks.openPage = [](const SearchPage& page) {
        (void)selectGroupOfPage(page.pageId, true);
        RouteState::setOpeningPageId(page.pageId);
        if (page.open) page.open();
    };
    hooks.openRecord = openRecord;
    GlobalSearchOverlay::setHooks(std::move(hooks));
}

} // namespace velmora::app
