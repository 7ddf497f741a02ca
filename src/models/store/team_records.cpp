#include "models/store/team_records.h"

namespace velmora {

namespace {

struct LevelMapCodec {
    static void read(const Json& value, std::optional<QMap<QString, qint64>>& out) {
        if (value.is_null()) return;
        if (!value.is_object()) throwTypeError("levels is not a map");
        QMap<QString, qint64> levels;
        for (const auto& [area, level] : value.items()) {
            const auto converted = jsonConvert().convert<qint64>(level);
            if (!converted) throwTypeError("level converts to nothing");
            levels.insert(toQString(area), *converted);
        }
        out = std::move(levels);
    }
    static Json write(const std::optional<QMap<QString, qint64>>& levels) {
        if (!levels) return Json();
        Json out = Json::object();
        for (auto it = levels->cbegin(); it != levels->cend(); ++it) appendKey(out, it.key().toStdString(), it.value());
        return out;
    }
};

} // namespace

VELMORA_RECORD_IMPL(MyPermissionsEntity,
    field("isOwner", &MyPermissionsEntity::isOwner),
    field("grantsAll", &MyPermissionsEntity::grantsAll),
    field("roleId", &MyPermissionsEntity::roleId),
    field("roleNameEn", &MyPermissionsEntity::roleNameEn),
    field("roleNameAr", &MyPermissionsEntity::roleNameAr),
    customField<LevelMapCodec>("levels", &MyPermissionsEntity::levels))

VELMORA_RECORD_IMPL(PermissionAreaEntity,
    field("areaKey", &PermissionAreaEntity::areaKey),
    field("service", &PermissionAreaEntity::service),
    field("parentAreaKey", &PermissionAreaEntity::parentAreaKey),
    field("isToggleOnly", &PermissionAreaEntity::isToggleOnly),
    field("noEditLevel", &PermissionAreaEntity::noEditLevel),
    field("isSensitive", &PermissionAreaEntity::isSensitive),
    field("displayOrder", &PermissionAreaEntity::displayOrder),
    field("maxGrantableLevel", &PermissionAreaEntity::maxGrantableLevel))

VELMORA_RECORD_IMPL(RoleAreaEntity,
    field("areaKey", &RoleAreaEntity::areaKey),
    field("level", &RoleAreaEntity::level))

VELMORA_RECORD_IMPL(RoleEntity,
    field("id", &RoleEntity::id),
    field("nameEn", &RoleEntity::nameEn),
    field("nameAr", &RoleEntity::nameAr),
    field("systemKey", &RoleEntity::systemKey),
    field("isSystem", &RoleEntity::isSystem),
    field("grantsAll", &RoleEntity::grantsAll),
    field("isActive", &RoleEntity::isActive),
    field("memberCount", &RoleEntity::memberCount),
    field("areas", &RoleEntity::areas),
    field("canEdit", &RoleEntity::canEdit))

VELMORA_RECORD_IMPL(SeatUsageEntity,
    field("services", &SeatUsageEntity::services))

VELMORA_RECORD_IMPL(ServiceSeatsEntity,
    field("service", &ServiceSeatsEntity::service),
    field("used", &ServiceSeatsEntity::used),
    field("allowed", &ServiceSeatsEntity::allowed),
    field("canBuyExtraSeats", &ServiceSeatsEntity::canBuyExtraSeats),
    field("memberUserIds", &ServiceSeatsEntity::memberUserIds))

VELMORA_RECORD_IMPL(TeamMemberEntity,
    field("userId", &TeamMemberEntity::userId),
    field("firstName", &TeamMemberEntity::firstName),
    field("lastName", &TeamMemberEntity::lastName),
    field("email", &TeamMemberEntity::email),
    field("phoneNo", &TeamMemberEntity::phoneNo),
    field("roleId", &TeamMemberEntity::roleId),
    field("roleNameEn", &TeamMemberEntity::roleNameEn),
    field("roleNameAr", &TeamMemberEntity::roleNameAr),
    field("isOwner", &TeamMemberEntity::isOwner),
    field("isActive", &TeamMemberEntity::isActive),
    field("inviteStatus", &TeamMemberEntity::inviteStatus),
    field("inviteExpiresAt", &TeamMemberEntity::inviteExpiresAt),
    field("canManage", &TeamMemberEntity::canManage))

} // namespace velmora
