#include "features/admin/team/team_rules.h"

#include "core/text_direction.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "net/result.h"
#include "ui/toasts.h"

#include <QRegularExpression>

#include <algorithm>

namespace velmora::admin {

namespace team_rules {
constexpr int kLongestEmail = 254;

// The sections the dashboard knows, in the order they are shown.
struct KnownSection {
    const char* key;
    IconGlyph icon;
};
constexpr KnownSection kSections[] = {
    {"general", solidIcon(0xF1DE)},   // sliders
    {"home", solidIcon(0xF015)},      // house
    {"warehouse", solidIcon(0xF494)}, // warehouse
    {"theming", solidIcon(0xF1FC)},   // paintbrush
    {"mystore", solidIcon(0xF54E)},   // storefront
    {"marketing", solidIcon(0xF0A1)}, // bullhorn
    {"messaging", solidIcon(0xF086)}, // speech bubbles
};
constexpr IconGlyph kFolderIcon = solidIcon(0xF07B);
} // namespace team_rules

using namespace team_rules;

QString memberName(const TeamMemberEntity& member) {
    return (member.firstName.value_or(QString()) + u' ' + member.lastName.value_or(QString())).trimmed();
}

QString localName(const std::optional<QString>& english, const std::optional<QString>& arabic) {
    return (l10n::arabicInterface() ? arabic : english).value_or(QString());
}

QString memberNameLine(const TeamMemberEntity& member) {
    const QString first = member.firstName.value_or(QString()).trimmed();
    const QString last = member.lastName.value_or(QString()).trimmed();
    // A name all in one script keeps its own order ("Salim Al Harthy" on an Arabic page too).
    if (first.isEmpty() || last.isEmpty() || directionOfText(first) == directionOfText(last))
        return memberName(member);
    // Each part in its own direction, the line in the page's: a direction mark leads.
    return QChar(l10n::arabicInterface() ? 0x200F : 0x200E) + l10n::isolate(first, Qt::LayoutDirectionAuto) +
           u' ' + l10n::isolate(last, Qt::LayoutDirectionAuto);
}

bool invitePending(const TeamMemberEntity& member) {
    return member.inviteStatus == 0;
}

bool memberManageable(const TeamMemberEntity& member, bool mayEditTeam) {
    return mayEditTeam && member.canManage == true;
}

bool memberActive(const TeamMemberEntity& member) {
    return member.isActive.value_or(true);
}

QList<RoleEntity> sortedRoles(QList<RoleEntity> roles) {
    std::stable_sort(roles.begin(), roles.end(), [](const RoleEntity& a, const RoleEntity& b) {
        const bool aBuiltIn = a.isSystem == true;
        const bool bBuiltIn = b.isSystem == true;
        if (aBuiltIn != bBuiltIn) return bBuiltIn;
        return a.id.value_or(0) < b.id.value_or(0);
    });
    return roles;
}

QList<RoleEntity> assignableRoles(const QList<RoleEntity>& roles,
                                  const std::optional<MyPermissionsEntity>& rights) {
    if (rights && rights->isOwner == true) return roles;
    QList<RoleEntity> open;
    for (const RoleEntity& role : roles)
        if (role.grantsAll != true) open.append(role);
    return open;
}

QString roleChoiceText(const RoleEntity& role) {
    return (role.nameEn.value_or(QString()) + u' ' + role.nameAr.value_or(QString())).trimmed();
}

int roleIndex(const QList<RoleEntity>& roles, std::optional<qint64> id) {
    if (!id) return -1;
    for (int i = 0; i < roles.size(); ++i)
        if (roles[i].id == id) return i;
    return -1;
}

QString rolePermissionsText(const RoleEntity& role) {
    const S s = S::current();
    if (role.grantsAll == true) return s.ADMINSVIEW_everything();
    return s.ADMINSVIEW_areasCount({.count = QString::number(role.areas ? role.areas->size() : 0)});
}

bool roleOpensReadOnly(const RoleEntity& role, bool mayEditTeam) {
    return role.isSystem == true || role.canEdit != true || !mayEditTeam;
}

bool looksLikeEmail(const QString& text) {
    if (text.size() > kLongestEmail) return false;
    static const QRegularExpression shape(QStringLiteral(R"(^[^\s@]+@[^\s@.]+(\.[^\s@.]+)*\.[^\s@.]{2,}$)"));
    return shape.match(text).hasMatch();
}

Checked<api::TeamInviteRequest> checkInvite(const InviteEntries& entries) {
    const S s = S::current();
    const QString firstName = entries.firstName.trimmed();
    const QString email = entries.email.trimmed();
    if (firstName.isEmpty())
        return FieldProblem{QStringLiteral("firstName"), s.ADMINSVIEW_fillNameEmailRole()};
    if (email.isEmpty()) return FieldProblem{QStringLiteral("email"), s.ADMINSVIEW_fillNameEmailRole()};
    if (!entries.roleId) return FieldProblem{QStringLiteral("role"), s.ADMINSVIEW_fillNameEmailRole()};
    if (!looksLikeEmail(email)) return FieldProblem{QStringLiteral("email"), s.ADMINSVIEW_emailNotValid()};
    return api::TeamInviteRequest{.firstName = firstName,
                                  .lastName = entries.lastName.trimmed(),
                                  .email = email,
                                  .phoneNo = entries.phoneNo.trimmed(),
                                  .roleId = *entries.roleId};
}

bool teamCallDone(const net::ResultState& answer) {
    if (answer.success() == true) return true;
    // A request failure (no success flag at all) has been shown by the request layer.
    const bool requestFailed = !answer.success().has_value() && answer.failed();
    if (!requestFailed) {
        const QString message = answer.message();
        toastErrorShow(message.isEmpty() ? S::current().ADMINSVIEW_couldNotComplete() : message);
    }
    return false;
}

RoleEntries roleEntries(const std::optional<RoleEntity>& role) {
    RoleEntries entries;
    if (!role) return entries;
    entries.nameEn = role->nameEn.value_or(QString());
    entries.nameAr = role->nameAr.value_or(QString());
    for (const RoleAreaEntity& area : role->areas.value_or(QList<RoleAreaEntity>()))
        entries.levels.insert(area.areaKey.value_or(QString()), area.level.value_or(0));
    return entries;
}

void setAreaLevel(QMap<QString, qint64>& levels, const QList<PermissionAreaEntity>& areas, const QString& key,
                  qint64 level) {
    if (level != 0) {
        levels.insert(key, level);
        return;
    }
    levels.remove(key);
    for (const PermissionAreaEntity& area : areas)
        if (area.parentAreaKey == key) levels.remove(area.areaKey.value_or(QString()));
}

QList<AreaSection> areasBySection(const QList<PermissionAreaEntity>& areas) {
    QList<AreaSection> found;
    for (const PermissionAreaEntity& area : areas) {
        const QString section = areaSection(area.areaKey.value_or(QString()), area.service);
        auto it = std::find_if(found.begin(), found.end(),
                               [&section](const AreaSection& s) { return s.key == section; });
        if (it == found.end()) {
            found.append({section, {}});
            it = found.end() - 1;
        }
        it->areas.append(area);
    }
    QList<AreaSection> ordered;
    for (const KnownSection& known : kSections)
        for (const AreaSection& section : found)
            if (section.key == QLatin1String(known.key)) ordered.append(section);
    for (const AreaSection& section : found)
        if (std::none_of(std::begin(kSections), std::end(kSections),
                         [&section](const KnownSection& k) { return section.key == QLatin1String(k.key); }))
            ordered.append(section);
    return ordered;
}

QString sectionHeading(const QString& section) {
    const S s = S::current();
    if (section == u"general" || section == u"core") return s.ADMINSVIEW_sectionGeneral();
    if (section == u"home") return s.UPDATEAPP_home();
    if (section == u"warehouse") return s.UPDATEAPP_warehouse();
    if (section == u"theming") return s.UPDATEAPP_theming();
    if (section == u"mystore") return s.TABS_myStore();
    if (section == u"marketing") return s.TABS_marketing();
    if (section == u"messaging") return s.ADMINSVIEW_sectionMessaging();
    if (section == u"ecommerce") return s.ADMINSVIEW_sectionStore();
    return section;
}

IconGlyph sectionIcon(const QString& section) {
    if (section == u"core") return kSections[0].icon;
    for (const KnownSection& known : kSections)
        if (section == QLatin1String(known.key)) return known.icon;
    return kFolderIcon;
}

LevelChoice levelChoice(const PermissionAreaEntity& area, bool readOnly) {
    const qint64 most = area.maxGrantableLevel.value_or(0);
    return {.active = !readOnly && most > 0,
            .toggleOnly = area.isToggleOnly == true,
            .editOffered = area.noEditLevel != true && most >= 2};
}

QString levelLabel(qint64 level) {
    const S s = S::current();
    if (level == 2) return s.ADMINSVIEW_levelEdit();
    if (level == 1) return s.ADMINSVIEW_levelView();
    return s.ADMINSVIEW_levelNone();
}

Checked<api::RoleRequest> checkRole(const RoleEntries& entries, const QList<PermissionAreaEntity>& areas,
                                    std::optional<qint64> id) {
    const QString nameEn = entries.nameEn.trimmed();
    const QString nameAr = entries.nameAr.trimmed();
    const QString problem = S::current().ADMINSVIEW_roleNeedsBothNames();
    if (nameEn.isEmpty()) return FieldProblem{QStringLiteral("roleNameEn"), problem};
    if (nameAr.isEmpty()) return FieldProblem{QStringLiteral("roleNameAr"), problem};
    api::RoleRequest request{.id = id, .nameEn = nameEn, .nameAr = nameAr, .areas = {}};
    for (const PermissionAreaEntity& area : areas) {
        const QString key = area.areaKey.value_or(QString());
        RoleAreaEntity entry;
        entry.areaKey = key;
        entry.level = entries.levels.value(key, 0);
        request.areas.append(entry);
    }
    return request;
}

} // namespace velmora::admin
