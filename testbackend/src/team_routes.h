#pragma once

// The store's team: members and invitations, roles with their level per permission area, and the area
// catalogue. Each merchant has a team of its own: the demo merchant's is seeded (its owner, the member
// viewer@velmora.test with the custom role "Viewer" at view on every area, a member with a built-in
// role and a pending invitation); another merchant's holds only its owner, made at its first call.
// The caller is the login token's "sub" (no readable token: the demo store's owner), and its rights come
// from its own role, never from the body: member and role writes are refused with error code 1403
// without edit on "core.admins", a member row is managed only where "canManage" says so, and no level
// above the caller's own ("maxGrantableLevel") is granted.
// Kept in the store file: the demo team's members and roles, every other merchant's team and the invitations
// not accepted yet.

#include "core/json.h"
#include "kept_lists.h"
#include "test_backend.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace velmora::testbackend {

class AuthRoutes;
class TestBackend;
struct RecordedRequest;

class TeamRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kMembersPath = "/api/Core/Team/GetMembers";
    static constexpr const char* kRolesPath = "/api/Core/Team/GetRoles";
    static constexpr const char* kAreasPath = "/api/Core/Team/GetPermissionAreas";
    static constexpr const char* kInvitePath = "/api/Core/Team/InviteMember";
    static constexpr const char* kResendPath = "/api/Core/Team/ResendInvite";
    static constexpr const char* kUpdatePath = "/api/Core/Team/UpdateMember";
    static constexpr const char* kRemovePath = "/api/Core/Team/RemoveMember";
    static constexpr const char* kDuplicatePath = "/api/Core/Team/DuplicateRole";
    static constexpr const char* kDeletePath = "/api/Core/Team/DeleteRole";
    static constexpr const char* kSaveRolePath = "/api/Core/Team/SaveRole";
    static constexpr const char* kInviteInfoPath = "/api/Core/Team/GetInviteInfo";
    static constexpr const char* kAcceptInvitePath = "/api/Core/Team/AcceptInvite";
    // The refusals of an invitation's token: unknown, withdrawn (the member was removed), out of date.
    static constexpr int kInviteNotValid = 1460;
    static constexpr int kInviteCancelled = 1461;
    static constexpr int kInviteExpired = 1462;
    static constexpr const char* kViewerEmail = "viewer@velmora.test";
    static constexpr qint64 kOwnerRoleId = 1;
    static constexpr qint64 kViewerRoleId = 3;

    TeamRoutes(TestBackend& backend, AuthRoutes& auth);

    struct Team {
        Json members = Json::array(); // {"userId", "firstName", "lastName", "email", "phoneNo", "roleId",
                                      //  "isOwner", "isActive", "inviteStatus", "inviteExpiresAt"}
        Json roles = Json::array();   // {"id", "nameEn", "nameAr", "systemKey", "isSystem", "grantsAll",
                                      //  "isActive", "areas": [{"areaKey", "level"}]} (levels above 0)
    };
    // The demo merchant's team (kept by the demo store).
    Team demo;

    // The area catalogue: {"areaKey", "service", "parentAreaKey", "isToggleOnly", "noEditLevel",
    // "isSensitive", "displayOrder"}.
    [[nodiscard]] static const Json& areaCatalogue();

    // The caller's own rights as GetMyPermissions answers them.
    [[nodiscard]] Json permissionsOf(const RecordedRequest& request);
    // The places of a service ("ecommerce", "messaging") the requesting merchant's team takes: each active
    // member whose role reaches an area of the service, a pending invitation included.
    [[nodiscard]] qint64 seatsIn(const RecordedRequest& request, const QString& service);
    // The demo store's members whose level in the area is below edit (by e-mail).
    [[nodiscard]] QSet<QString> demoMembersWithoutEdit(const QString& area) const;
    // Tests: the next answer of a path, given once in place of the team's own; and gates that hold a
    // path's answers.
    QHash<QString, Answer> nextAnswers;
    QHash<QString, std::shared_ptr<AnswerGate>> gates;
    // Runs after every change of a team (the demo store fills its route groups' view-only members).
    std::function<void()> changed;
    // The member's own account by e-mail ({"firstName", "lastName", "phoneNo"}), where the member keeps
    // its names and mobile; the members list shows them from there, so that a member's own edit is what
    // the team sees. None (or no account yet): the names the invitation gave.
    std::function<const Json*(const QString& email)> accountOf;
    // The member's row of whichever team has its e-mail (the demo team first); none when no team has it.
    [[nodiscard]] const Json* memberByEmail(const QString& email) const;
    // The member making the request as a history line signs it: {"userID", "firstName", "lastName"}, the
    // names as the member's own account has them; null for a caller who is none of the team's.
    [[nodiscard]] Json signerOf(const RecordedRequest& request);
    // The same signature of the requesting merchant's member with the user id, as its names are now (a
    // history line keeps the id and reads the names through it); null when the team has no such member.
    [[nodiscard]] Json signatureOf(const RecordedRequest& request, const Json& userId);
    // Told the link of every invitation sent or sent again ("/invite?token=…", the dashboard's route that
    // accepts it): the demo store's program writes it to its output, as the platform would e-mail it.
    std::function<void(const QString& email, const QString& link)> invitationSent;
    // The invitations not accepted yet, by token: {"merchant", "userId"}.
    Json invitations = Json::object();

    // Every other merchant's team as the store file keeps it, by merchant id.
    [[nodiscard]] Json keptOtherTeams() const;
    void restoreOtherTeams(const Json& kept);

private:
    struct Caller {
        QString email;
        bool owner = false;
        bool grantsAll = false;
        std::optional<qint64> roleId;
        QHash<QString, qint64> levels; // for a member whose role does not grant everything
        [[nodiscard]] qint64 levelOf(const QString& area) const;
    };
    Team& teamOf(const RecordedRequest& request);
    [[nodiscard]] Caller callerIn(const Team& team, const RecordedRequest& request) const;
    [[nodiscard]] static Caller memberRights(const Team& team, const Json& member);
    [[nodiscard]] static bool canManage(const Team& team, const Caller& caller, const Json& member);
    [[nodiscard]] static bool canEditRole(const Caller& caller, const Json& role);
    Team& teamOfMerchant(qint64 merchant);
    [[nodiscard]] static qint64 merchantOf(const RecordedRequest& request);
    // A new token for the member's invitation (the one it had is withdrawn), told to `invitationSent`.
    void sendInvitation(qint64 merchant, const Json& member);
    void serveInvitations(TestBackend& backend);
    [[nodiscard]] Json signatureOf(const Json& member) const;

    AuthRoutes& m_auth;
    QHash<qint64, Team> m_others;
};

} // namespace velmora::testbackend
