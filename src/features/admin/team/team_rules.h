#pragma once

// What the team page and the role editor decide, without widgets: how a member and a role read, who may
// be acted on, which roles may be handed out, the invite's check, how a refused team call is told, and the
// role editor's sections, levels and save. The server decides the team's rights ("canManage", "canEdit",
// "isSystem", "maxGrantableLevel"); these only read its flags.

#include "api/store_admin_endpoints.h"
#include "core/checked.h"
#include "models/store/team_records.h"
#include "ui/icon_glyph.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace velmora::net {
class ResultState;
}

namespace velmora::admin {

// ---- Members and roles as the page shows them

// First name, a blank and last name, trimmed (a missing part is empty).
[[nodiscard]] QString memberName(const TeamMemberEntity& member);
// The same name as its cell shows it: a name in one script as it is, one whose parts are in two scripts
// first name first in the page's reading direction ("سالم Al Harthy" on an English page, not "Al Harthy
// سالم").
[[nodiscard]] QString memberNameLine(const TeamMemberEntity& member);
// The name of the interface language: Arabic when it is Arabic, else English; empty when missing.
[[nodiscard]] QString localName(const std::optional<QString>& english, const std::optional<QString>& arabic);
// Exactly 0 is a pending invitation; any other value, or none, is not.
[[nodiscard]] bool invitePending(const TeamMemberEntity& member);
// The signed-in member may act on the row: edit on the team and the server's "canManage".
[[nodiscard]] bool memberManageable(const TeamMemberEntity& member, bool mayEditTeam);
// A missing "isActive" counts as active (the row offers "Disable" and a disable sends false).
[[nodiscard]] bool memberActive(const TeamMemberEntity& member);

// Built-in roles after the store's own, each group by id (a missing id counts as 0).
[[nodiscard]] QList<RoleEntity> sortedRoles(QList<RoleEntity> roles);
// The roles the signed-in member may hand out, in the server's order: all for the owner, else those that
// do not grant everything.
[[nodiscard]] QList<RoleEntity> assignableRoles(const QList<RoleEntity>& roles,
                                                const std::optional<MyPermissionsEntity>& rights);
// A role's line in the drop-down and its search text: English name, a blank, Arabic name, trimmed.
[[nodiscard]] QString roleChoiceText(const RoleEntity& role);
// The index of the first role with that id; -1 for none.
[[nodiscard]] int roleIndex(const QList<RoleEntity>& roles, std::optional<qint64> id);
// The role row's permissions: "Everything", or the count of its areas.
[[nodiscard]] QString rolePermissionsText(const RoleEntity& role);
// The editor opens a role read-only unless it is the store's own, the server lets this member edit it
// and the member may edit the team.
[[nodiscard]] bool roleOpensReadOnly(const RoleEntity& role, bool mayEditTeam);

// ---- The invite

// At most 254 characters, one at sign, two or more dotted labels after it, the last of two or more.
[[nodiscard]] bool looksLikeEmail(const QString& text);

struct InviteEntries {
    QString firstName;
    QString lastName;
    QString email;
    QString phoneNo;
    std::optional<qint64> roleId;
    friend bool operator==(const InviteEntries&, const InviteEntries&) = default;
};
// The request with every text trimmed, or the first problem (fields "firstName", "email").
[[nodiscard]] Checked<api::TeamInviteRequest> checkInvite(const InviteEntries& entries);

// ---- Team calls

// A member or role write went through: the envelope's success. A refusal the request layer has not shown
// (an envelope with success false) is toasted with its message, or the page's own when it has none.
bool teamCallDone(const net::ResultState& answer);

// ---- The role editor

struct RoleEntries {
    QString nameEn;
    QString nameAr;
    QMap<QString, qint64> levels; // area key to level; a missing key is 0
    friend bool operator==(const RoleEntries&, const RoleEntries&) = default;
};
// The role's names and every level it lists (zero levels and empty keys included).
[[nodiscard]] RoleEntries roleEntries(const std::optional<RoleEntity>& role);

// Sets an area's level. 0 removes its entry and those of every loaded area that refines it, so switching
// an area off switches its sub-areas off.
void setAreaLevel(QMap<QString, qint64>& levels, const QList<PermissionAreaEntity>& areas, const QString& key,
                  qint64 level);

struct AreaSection {
    QString key;
    QList<PermissionAreaEntity> areas; // in the server's order
};
// The loaded areas by section: the known sections in their fixed order (those that have areas), then
// the others in the order of their first area.
[[nodiscard]] QList<AreaSection> areasBySection(const QList<PermissionAreaEntity>& areas);
// The heading and icon of a section ("core" and "ecommerce" stand for areas the dashboard does not know;
// any other unknown section is headed by its key).
[[nodiscard]] QString sectionHeading(const QString& section);
[[nodiscard]] IconGlyph sectionIcon(const QString& section);

// What an area's level control offers.
struct LevelChoice {
    bool active = false;     // the control can be changed
    bool toggleOnly = false; // a switch in place of None / View / Edit
    bool editOffered = false;
};
[[nodiscard]] LevelChoice levelChoice(const PermissionAreaEntity& area, bool readOnly);
// 2 "Edit", 1 "View", anything else "None".
[[nodiscard]] QString levelLabel(qint64 level);

// The request to save, or the names' problem: one entry per loaded area in the loaded order, with its
// level (0 when none); levels of keys that were not loaded are left out.
[[nodiscard]] Checked<api::RoleRequest>
checkRole(const RoleEntries& entries, const QList<PermissionAreaEntity>& areas, std::optional<qint64> id);

} // namespace velmora::admin
