#pragma once

// Customer ratings of the store, their pages, summary and settings.

#include "core/record.h"

namespace velmora {

struct StoreRatingEntity {
    std::optional<qint64> id;
    std::optional<qint64> stars;
    std::optional<QString> comment;
    std::optional<QString> displayName;
    std::optional<QString> city;
    std::optional<qint64> statusID;
    std::optional<bool> isVerifiedBuyer;
    std::optional<bool> isPinned;
    std::optional<QString> replyText;
    std::optional<QString> replyDate;
    std::optional<QString> createdDate;
    std::optional<qint64> orderID;
    std::optional<qint64> sourceID;
    std::optional<QString> sourceName;

    VELMORA_RECORD(StoreRatingEntity)
};

struct StoreRatingSummaryEntity {
    std::optional<double> average;
    std::optional<qint64> count;
    std::optional<QList<qint64>> starCounts;

    VELMORA_RECORD(StoreRatingSummaryEntity)
};

struct StoreRatingListEntity {
    std::optional<QList<StoreRatingEntity>> items;
    std::optional<qint64> total;
    std::optional<qint64> pendingCount;
    std::optional<qint64> approvedCount;
    std::optional<qint64> hiddenCount;
    std::optional<StoreRatingSummaryEntity> summary;

    VELMORA_RECORD(StoreRatingListEntity)
};

struct StoreRatingSettingsEntity {
    std::optional<bool> isEnabled;
    std::optional<bool> whatsappMessageOn;

    VELMORA_RECORD(StoreRatingSettingsEntity)
};

} // namespace velmora
