#include "models/commerce/store_rating_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(StoreRatingEntity, id, stars, comment, displayName, city, statusID, isVerifiedBuyer,
                    isPinned, replyText, replyDate, createdDate, orderID, sourceID, sourceName)

VELMORA_RECORD_IMPL(StoreRatingSummaryEntity, average, count, starCounts)

VELMORA_RECORD_IMPL(StoreRatingListEntity, items, total, pendingCount, approvedCount, hiddenCount, summary)

VELMORA_RECORD_IMPL(StoreRatingSettingsEntity, isEnabled, whatsappMessageOn)

} // namespace velmora
