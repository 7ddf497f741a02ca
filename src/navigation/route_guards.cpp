#include "navigation/route_guards.h"

#include "l10n/s.h"
#include "navigation/app_routes.h"
#include "navigation/permissions.h"
#include "navigation/router.h"
#include "net/session_state.h"
#include "session/session_readiness.h"
#include "ui/custom_loading.h"
#include "ui/toasts.h"

#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

namespace route_guards {
std::optional<QString> g_pendingRoute;
std::optional<QString> g_openingPageId;

// Where a member lands whom the rights refuse: the nearest parent page they may open, else "/welcome",
// which lands on the first page they may open.
QString refusedLanding(const QString& route) {
    const QStringList chain = AppRoutes::ancestorsOf(route);
    for (auto it = chain.crbegin(); it != chain.crend(); ++it) {
        const std::optional<QString> pageId = AppRoutes::resolve(*it).pageId();
        if (!pageId || canOpenPage(*pageId)) return *it;
    }
    return QStringLiteral("/welcome");
}
} // namespace route_guards

using namespace route_guards;

std::optional<QString> RouteState::pendingRouteName() {
    return g_pendingRoute;
}

void RouteState::setPendingRoute(const std::optional<QString>& route) {
    if (!route || *route == QLatin1String("/") || *route == QLatin1String("/login")) return;
    g_pendingRoute = route;
}

std::optional<QString> RouteState::takePendingRoute() {
    return std::exchange(g_pendingRoute, std::nullopt);
}

void RouteState::clearPendingRoute() {
    g_pendingRoute.reset();
}

std::optional<QString> RouteState::openingPageId() {
    return g_openingPageId;
}

void RouteState::setOpeningPageId(const std::optional<QString>& pageId) {
    g_openingPageId = pageId;
}

std::optional<QString> GuestOnlyMiddleware::redirect(const QString&) const {
    if (net::SessionState::instance().isSignedIn()) return QStringLiteral("/");
    return std::nullopt;
}

std::optional<QString> AuthMiddleware::redirect(const QString& route) const {
    if (!net::SessionState::instance().isSignedIn()) {
        RouteState::setPendingRoute(route);
        return QStringLiteral("/login");
    }
    if (!session::SessionReadiness::instance().userDataLoaded()) {
        RouteState::setPendingRoute(route);
        return QStringLiteral("/");
    }
    // The tiles already leave out what a member may not open; a deep link, a notification or a typed
    // route must not open it either. While the rights could not be loaded nothing is refused, as the
    // tab catalogue shows everything then; the server still refuses the calls.
    if (pageId && SessionRights::instance().currentPermissions() && !canOpenPage(*pageId)) {
        const std::optional<QString> area = pageArea(*pageId);
        toastErrorShow(S::current().PERMISSION_denied() + QStringLiteral(": ") +
                       areaDisplayName(area.value_or(*pageId)));
        return refusedLanding(route);
    }
    return std::nullopt;
}

void bounceToParentNotFound(const std::optional<QString>& parentRoute, bool showToast) {
    if (showToast) toastErrorShow(S::current().ROUTING_recordNotFound());
    Router* router = Router::root();
    if (!router) return;
    if (router->canPop()) {
        router->back();
        return;
    }
    router->replaceAll(parentRoute.value_or(QStringLiteral("/")));
}

NotFoundBounce::NotFoundBounce(std::optional<QString> parentRoute, QWidget* parent)
    : QWidget(parent)
    , m_parentRoute(std::move(parentRoute)) {
    auto* column = new QVBoxLayout(this);
    column->addWidget(new SpinningLines(this), 0, Qt::AlignCenter);
}

void NotFoundBounce::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (m_bounced) return;
    m_bounced = true;
    // After the first frame, never from inside the paint.
    QTimer::singleShot(0, this, [parentRoute = m_parentRoute] { bounceToParentNotFound(parentRoute); });
}

} // namespace velmora

#include "moc_route_guards.cpp"
