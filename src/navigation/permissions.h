#pragma once

// Team rights by permission area. A member's role grants, per area key ("ecommerce.orders"), no
// access, view or edit; the tab catalogue leaves out what a member may not view, pages turn read-only
// without edit, and refused calls name the area. The server enforces the same rights; these tests only
// keep the interface from offering what would be refused.

#include "l10n/inline_text.h"
#include "models/store/team_records.h"
#include "ui/icon_glyph.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace velmora {

enum class PermissionLevel { none = 0, view = 1, edit = 2 };

// The member's rights after the post-login load and the page id of the current route; both nothing
// before sign-in and after sign-out. The session sets the rights, the router the page id.
class SessionRights : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static SessionRights& instance();

    [[nodiscard]] const std::optional<MyPermissionsEntity>& currentPermissions() const {
        return m_permissions;
    }
    void setCurrentPermissions(std::optional<MyPermissionsEntity> permissions);

    // The last route that had a page id; routes without one ("/notifications") leave it as it was.
    [[nodiscard]] const std::optional<QString>& currentRoutePageId() const { return m_routePageId; }
    void setCurrentRoutePageId(std::optional<QString> pageId);

signals:
    void currentPermissionsChanged();
    void currentRoutePageIdChanged();

private:
    SessionRights() = default;
    std::optional<MyPermissionsEntity> m_permissions;
    std::optional<QString> m_routePageId;
};

class Permissions {
public:
    Permissions() = delete;
    // none before the post-login load; edit everywhere for an owner or a role that grants all;
    // otherwise the role's level for the area (1 view, 2 edit, anything else none).
    [[nodiscard]] static PermissionLevel levelOf(const QString& area);
};

[[nodiscard]] bool can(const QString& area, PermissionLevel level = PermissionLevel::view);
// Pages without an area are open to every member.
[[nodiscard]] bool canOpenPage(const QString& pageId);
// The current route's page has an area and the member lacks edit on it.
[[nodiscard]] bool currentPageIsReadOnly();

// Makes the shared buttons' read-only rule (PageAccess) answer with currentPageIsReadOnly; start-up calls
// it once.
void installTeamRights();

// The area of a page id, from the fixed page-to-area map; nothing for pages open to all.
[[nodiscard]] std::optional<QString> pageArea(const QString& pageId);

struct PermissionArea {
    const char* key;
    // The group the role editor shows the area in: "general", "home", "warehouse", "theming", "mystore",
    // "marketing" or "messaging".
    const char* section;
    l10n::InlineText name;
    std::optional<IconGlyph> icon;
};
// The 47 areas in the role editor's order, with their names in both languages.
[[nodiscard]] const QList<PermissionArea>& permissionAreas();
// The area's name in the interface language; the key itself
// for an area the dashboard does not know.
[[nodiscard]] QString areaDisplayName(const QString& area);
// The area's icon for the role editor; three areas have none.
[[nodiscard]] std::optional<IconGlyph> areaIcon(const QString& area);
// The role editor's group of an area: its section when the dashboard knows the key, else the service
// the server names (empty when it names none).
[[nodiscard]] QString areaSection(const QString& area, const std::optional<QString>& service);

} // namespace velmora
