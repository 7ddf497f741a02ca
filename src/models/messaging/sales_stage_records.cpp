#include "models/messaging/sales_stage_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(SalesStageEntity, id, name, description, defaultDescription, color, position, isLost,
                    metaEventName, metaEventValue, metaEventCurrency, chats)

VELMORA_RECORD_IMPL(SalesStagesEntity, aiEnabled, stages)

VELMORA_RECORD_IMPL(SalesStageChangeEntity, id, fromStageId, fromName, fromColor, toStageId, toName, toColor,
                    toIsLost, byAi, changedAt)

VELMORA_RECORD_IMPL(SalesStageAiTestEntity, moved, stageId, name, color, isLost)

VELMORA_RECORD_IMPL(SalesStagePieSliceEntity, stageId, name, color, isLost, count)

VELMORA_RECORD_IMPL(SalesStagePieEntity, available, year, month, total, slices)

VELMORA_RECORD_IMPL(OverviewTagStatsEntity, year, month, tagId, tagName, newContacts, newContactsWithTag,
                    allContactsWithTagThisMonth)

VELMORA_RECORD_IMPL(SalesFunnelStepEntity, stageId, name, color, isLost, reached, now)

VELMORA_RECORD_IMPL(SalesStuckChatEntity, conversationId, contactName, contactPhone, stageId, stageName,
                    stageColor, lastMessageAt)

VELMORA_RECORD_IMPL(SalesFunnelEntity, days, chats, steps, stuck)

} // namespace velmora
