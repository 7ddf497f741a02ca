#pragma once

// Dashboard notifications, released dashboard builds and the store's bug log.

#include "core/record.h"

namespace velmora {

// One dashboard notification for the merchant.
struct DashNotificationEntity {
    std::optional<qint64> id;
    std::optional<QString> titleEn;
    std::optional<QString> titleAr;
    std::optional<QString> descriptionEn;
    std::optional<QString> descriptionAr;
    std::optional<QString> forwardToPage;
    std::optional<QString> createdAt;
    std::optional<bool> isRead;
    std::optional<QString> category;

    // "titleEn" when the stored language is exactly "en", else "titleAr"; no fall-back to the other language.
    [[nodiscard]] std::optional<QString> localizedTitle() const;
    // "descriptionEn" when the stored language is exactly "en", else "descriptionAr"; no fall-back to the
    // other language.
    [[nodiscard]] std::optional<QString> localizedDescription() const;

    VELMORA_RECORD(DashNotificationEntity)
};

// A page of notifications with the merchant's unread count.
struct FullNotificationEntity {
    std::optional<qint64> unreadCount;
    std::optional<QList<DashNotificationEntity>> notifications;
    VELMORA_RECORD(FullNotificationEntity)
};

// One released build of the dashboard.
struct AppVersionEntity {
    std::optional<qint64> id;
    std::optional<QString> versionName;
    std::optional<qint64> buildNo;
    std::optional<QString> pathURLString;
    std::optional<Json> file;
    std::optional<QString> fileName;
    std::optional<qint64> size;
    std::optional<bool> isCurrentMinimum;
    std::optional<bool> isCurrentMaximum;
    VELMORA_RECORD(AppVersionEntity)
};

// The oldest build that may still be used and the newest one available.
struct MinMaxAppversionsEntity {
    std::optional<AppVersionEntity> minimumAppVersion;
    std::optional<AppVersionEntity> maximumAppVersion;
    VELMORA_RECORD(MinMaxAppversionsEntity)
};

// One entry of the store's bug log.
struct BugLogEntity {
    std::optional<qint64> id;
    std::optional<QString> created;
    std::optional<QString> description;
    std::optional<qint64> merchantId;
    std::optional<QString> dep;
    VELMORA_RECORD(BugLogEntity)
};

} // namespace velmora
