#pragma once

// The guards of the route table, the route remembered for after sign-in, the page id of the page being
// opened, and the way out of a page whose record does not exist.
//
// Signed-in routes send a signed-out user to "/login" and a user whose post-login load has not finished
// to "/", remembering the route so that the landing reopens it as a deep link. A signed-in member whose
// rights do not reach the page's area is refused with the permission message and lands on the nearest
// parent page they may open, else on "/welcome", which lands on the first page they may open.

#include <QString>
#include <QWidget>

#include <optional>

namespace velmora {

// The route and page-id state the guards keep for the whole process. The page id of the current route
// (`currentRoutePageId`) is kept with the team rights (SessionRights), which the read-only rule reads.
class RouteState {
public:
    RouteState() = delete;

    // The route remembered for after sign-in; not stored on disk and not cleared by sign-out.
    [[nodiscard]] static std::optional<QString> pendingRouteName();
    // Remembers `route` unless it is absent, "/" or "/login"; a later call replaces an earlier one.
    static void setPendingRoute(const std::optional<QString>& route);
    [[nodiscard]] static std::optional<QString> takePendingRoute();
    static void clearPendingRoute();

    // The page id of the page being opened: set by the guards and by whatever opens a page from a tile,
    // the search or the landing; each page frame takes it when it is created.
    [[nodiscard]] static std::optional<QString> openingPageId();
    static void setOpeningPageId(const std::optional<QString>& pageId);
};

// The guard of "/login" and "/invite": a signed-in user goes to "/" instead.
struct GuestOnlyMiddleware {
    [[nodiscard]] std::optional<QString> redirect(const QString& route) const;
};

// The guard of every signed-in route; `pageId` names the dashboard page the route belongs to.
struct AuthMiddleware {
    std::optional<QString> pageId;
    // Nothing to let the route open, else the route to open instead.
    [[nodiscard]] std::optional<QString> redirect(const QString& route) const;
};

// Leaves a page whose record does not exist: the error toast "The item you opened no longer exists"
// (unless `showToast` is false, when the failed request has shown its own), then one page back, or,
// on the only page, the whole stack replaced with `parentRoute` ("/" when absent).
void bounceToParentNotFound(const std::optional<QString>& parentRoute, bool showToast = true);

// What a route shows when its path id is absent or no number: a spinner for one frame, then the bounce.
class NotFoundBounce : public QWidget {
    Q_OBJECT
public:
    explicit NotFoundBounce(std::optional<QString> parentRoute, QWidget* parent = nullptr);
    [[nodiscard]] const std::optional<QString>& parentRoute() const { return m_parentRoute; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QString> m_parentRoute;
    bool m_bounced = false;
};

} // namespace velmora
