#include "models/commerce/store_rating_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(
    StoreRatingEntity, field("id", &StoreRatingEntity::id), field("stars", &StoreRatingEntity::stars),
    field("comment", &StoreRatingEntity::comment), field("displayName", &StoreRatingEntity::displayName),
    field("city", &StoreRatingEntity::city), field("statusID", &StoreRatingEntity::statusID),
    field("isVerifiedBuyer", &StoreRatingEntity::isVerifiedBuyer),
    field("isPinned", &StoreRatingEntity::isPinned), field("replyText", &StoreRatingEntity::replyText),
    field("replyDate", &StoreRatingEntity::replyDate), field("createdDate", &StoreRatingEntity::createdDate),
    field("orderID", &StoreRatingEntity::orderID), field("sourceID", &StoreRatingEntity::sourceID),
    field("sourceName", &StoreRatingEntity::sourceName))

VELMORA_RECORD_IMPL(StoreRatingSummaryEntity, field("average", &StoreRatingSummaryEntity::average),
                    field("count", &StoreRatingSummaryEntity::count),
                    field("starCounts", &StoreRatingSummaryEntity::starCounts))

VELMORA_RECORD_IMPL(StoreRatingListEntity, field("items", &StoreRatingListEntity::items),
                    field("total", &StoreRatingListEntity::total),
                    field("pendingCount", &StoreRatingListEntity::pendingCount),
                    field("approvedCount", &StoreRatingListEntity::approvedCount),
                    field("hiddenCount", &StoreRatingListEntity::hiddenCount),
                    field("summary", &StoreRatingListEntity::summary))

VELMORA_RECORD_IMPL(StoreRatingSettingsEntity, field("isEnabled", &StoreRatingSettingsEntity::isEnabled),
                    field("whatsappMessageOn", &StoreRatingSettingsEntity::whatsappMessageOn))

} // namespace velmora
