#include "models/store/notification_records.h"
#include "models/store/stored_language.h"

namespace velmora {

VELMORA_RECORD_IMPL(DashNotificationEntity,
    field("id", &DashNotificationEntity::id),
    field("titleEn", &DashNotificationEntity::titleEn),
    field("titleAr", &DashNotificationEntity::titleAr),
    field("descriptionEn", &DashNotificationEntity::descriptionEn),
    field("descriptionAr", &DashNotificationEntity::descriptionAr),
    field("forwardToPage", &DashNotificationEntity::forwardToPage),
    field("createdAt", &DashNotificationEntity::createdAt),
    field("isRead", &DashNotificationEntity::isRead),
    field("category", &DashNotificationEntity::category))

VELMORA_RECORD_IMPL(FullNotificationEntity,
    field("unreadCount", &FullNotificationEntity::unreadCount),
    field("notifications", &FullNotificationEntity::notifications))

VELMORA_RECORD_IMPL(AppVersionEntity,
    field("id", &AppVersionEntity::id),
    field("versionName", &AppVersionEntity::versionName),
    field("buildNo", &AppVersionEntity::buildNo),
    field("pathURLString", &AppVersionEntity::pathURLString),
    field("file", &AppVersionEntity::file),
    field("fileName", &AppVersionEntity::fileName),
    field("size", &AppVersionEntity::size),
    field("isCurrentMinimum", &AppVersionEntity::isCurrentMinimum),
    field("isCurrentMaximum", &AppVersionEntity::isCurrentMaximum))

VELMORA_RECORD_IMPL(MinMaxAppversionsEntity,
    field("minimumAppVersion", &MinMaxAppversionsEntity::minimumAppVersion),
    field("maximumAppVersion", &MinMaxAppversionsEntity::maximumAppVersion))

VELMORA_RECORD_IMPL(BugLogEntity,
    field("id", &BugLogEntity::id),
    field("created", &BugLogEntity::created),
    field("description", &BugLogEntity::description),
    field("merchantId", &BugLogEntity::merchantId),
    field("dep", &BugLogEntity::dep))

std::optional<QString> DashNotificationEntity::localizedTitle() const { return chooseEnglishOnEnglishLanguage(titleEn, titleAr); }

std::optional<QString> DashNotificationEntity::localizedDescription() const { return chooseEnglishOnEnglishLanguage(descriptionEn, descriptionAr); }

} // namespace velmora
