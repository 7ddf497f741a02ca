#include "models/store/notification_records.h"

#include "core/record_table.h"
#include "models/store/stored_language.h"

namespace velmora {

VELMORA_RECORD_IMPL(DashNotificationEntity, id, titleEn, titleAr, descriptionEn, descriptionAr, forwardToPage,
                    createdAt, isRead, category)

VELMORA_RECORD_IMPL(FullNotificationEntity, unreadCount, notifications)

VELMORA_RECORD_IMPL(AppVersionEntity, id, versionName, buildNo, pathURLString, file, fileName, size,
                    isCurrentMinimum, isCurrentMaximum)

VELMORA_RECORD_IMPL(MinMaxAppversionsEntity, minimumAppVersion, maximumAppVersion)

VELMORA_RECORD_IMPL(BugLogEntity, id, created, description, merchantId, dep)

std::optional<QString> DashNotificationEntity::localizedTitle() const {
    return chooseEnglishOnEnglishLanguage(titleEn, titleAr);
}

std::optional<QString> DashNotificationEntity::localizedDescription() const {
    return chooseEnglishOnEnglishLanguage(descriptionEn, descriptionAr);
}

} // namespace velmora
