#include "models/store/team_records.h"

#include "core/record_table.h"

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
        for (auto it = levels->cbegin(); it != levels->cend(); ++it)
            appendKey(out, it.key().toStdString(), it.value());
        return out;
    }
};

} // namespace

VELMORA_RECORD_IMPL(MyPermissionsEntity, isOwner, grantsAll, roleId, roleNameEn, roleNameAr,
                    custom(LevelMapCodec, levels))

VELMORA_RECORD_IMPL(PermissionAreaEntity, areaKey, service, parentAreaKey, isToggleOnly, noEditLevel,
                    isSensitive, displayOrder, maxGrantableLevel)

VELMORA_RECORD_IMPL(RoleAreaEntity, areaKey, level)

VELMORA_RECORD_IMPL(RoleEntity, id, nameEn, nameAr, systemKey, isSystem, grantsAll, isActive, memberCount,
                    areas, canEdit)

VELMORA_RECORD_IMPL(SeatUsageEntity, services)

VELMORA_RECORD_IMPL(ServiceSeatsEntity, service, used, allowed, canBuyExtraSeats, memberUserIds)

VELMORA_RECORD_IMPL(TeamMemberEntity, userId, firstName, lastName, email, phoneNo, roleId, roleNameEn,
                    roleNameAr, isOwner, isActive, inviteStatus, inviteExpiresAt, canManage)

} // namespace velmora
