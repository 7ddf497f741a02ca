#pragma once

// The store's team: members, roles with their level per permission area, the area catalogue, the
// signed-in member's own rights and the team seats. An area key is a service and an area joined by a
// point ("ecommerce.orders"); a level is 0 (no access), 1 (view) or 2 (edit), and an area missing from a
// level map counts as 0.

#include "core/record.h"

#include <QMap>

namespace velmora {

// The signed-in member's own rights.
struct MyPermissionsEntity {
    std::optional<bool> isOwner;
    std::optional<bool> grantsAll;
    std::optional<qint64> roleId;
    std::optional<QString> roleNameEn;
    std::optional<QString> roleNameAr;
    // Level per area key. Anything but an object, or a level without an integer form, fails the whole record,
    // as a bad list does.
    std::optional<QMap<QString, qint64>> levels;
    VELMORA_RECORD(MyPermissionsEntity)
};

// One permission area as the role editor offers it.
struct PermissionAreaEntity {
    std::optional<QString> areaKey;
    std::optional<QString> service;
    std::optional<QString> parentAreaKey;
    std::optional<bool> isToggleOnly;
    std::optional<bool> noEditLevel;
    std::optional<bool> isSensitive;
    std::optional<qint64> displayOrder;
    std::optional<qint64> maxGrantableLevel;
    VELMORA_RECORD(PermissionAreaEntity)
};

// The level of one role in one area; the role editor builds these and sends them as they are written.
struct RoleAreaEntity {
    std::optional<QString> areaKey;
    std::optional<qint64> level;
    VELMORA_RECORD(RoleAreaEntity)
};

// One role that members can be given.
struct RoleEntity {
    std::optional<qint64> id;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<QString> systemKey;
    std::optional<bool> isSystem;
    std::optional<bool> grantsAll;
    std::optional<bool> isActive;
    std::optional<qint64> memberCount;
    std::optional<QList<RoleAreaEntity>> areas;
    std::optional<bool> canEdit;
    VELMORA_RECORD(RoleEntity)
};

// The seats of one service.
struct ServiceSeatsEntity {
    std::optional<QString> service;
    std::optional<qint64> used;
    std::optional<qint64> allowed;
    std::optional<bool> canBuyExtraSeats;
    std::optional<QList<qint64>> memberUserIds;
    VELMORA_RECORD(ServiceSeatsEntity)
};

// Team seats of the store, one entry per service.
struct SeatUsageEntity {
    std::optional<QList<ServiceSeatsEntity>> services;
    VELMORA_RECORD(SeatUsageEntity)
};

// One member of the store's team, or one invited person ("inviteStatus" 0).
struct TeamMemberEntity {
    std::optional<qint64> userId;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> email;
    std::optional<QString> phoneNo;
    std::optional<qint64> roleId;
    std::optional<QString> roleNameEn;
    std::optional<QString> roleNameAr;
    std::optional<bool> isOwner;
    std::optional<bool> isActive;
    std::optional<qint64> inviteStatus;
    std::optional<QString> inviteExpiresAt;
    std::optional<bool> canManage;
    VELMORA_RECORD(TeamMemberEntity)
};

} // namespace velmora
