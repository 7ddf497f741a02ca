#include "models/messaging/sales_stage_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(SalesStageEntity,
    field("id", &SalesStageEntity::id),
    field("name", &SalesStageEntity::name),
    field("description", &SalesStageEntity::description),
    field("defaultDescription", &SalesStageEntity::defaultDescription),
    field("color", &SalesStageEntity::color),
    field("position", &SalesStageEntity::position),
    field("isLost", &SalesStageEntity::isLost),
    field("metaEventName", &SalesStageEntity::metaEventName),
    field("metaEventValue", &SalesStageEntity::metaEventValue),
    field("metaEventCurrency", &SalesStageEntity::metaEventCurrency),
    field("chats", &SalesStageEntity::chats))

VELMORA_RECORD_IMPL(SalesStagesEntity,
    field("aiEnabled", &SalesStagesEntity::aiEnabled),
    field("stages", &SalesStagesEntity::stages))

VELMORA_RECORD_IMPL(SalesStageChangeEntity,
    field("id", &SalesStageChangeEntity::id),
    field("fromStageId", &SalesStageChangeEntity::fromStageId),
    field("fromName", &SalesStageChangeEntity::fromName),
    field("fromColor", &SalesStageChangeEntity::fromColor),
    field("toStageId", &SalesStageChangeEntity::toStageId),
    field("toName", &SalesStageChangeEntity::toName),
    field("toColor", &SalesStageChangeEntity::toColor),
    field("toIsLost", &SalesStageChangeEntity::toIsLost),
    field("byAi", &SalesStageChangeEntity::byAi),
    field("changedAt", &SalesStageChangeEntity::changedAt))

VELMORA_RECORD_IMPL(SalesStageAiTestEntity,
    field("moved", &SalesStageAiTestEntity::moved),
    field("stageId", &SalesStageAiTestEntity::stageId),
    field("name", &SalesStageAiTestEntity::name),
    field("color", &SalesStageAiTestEntity::color),
    field("isLost", &SalesStageAiTestEntity::isLost))

VELMORA_RECORD_IMPL(SalesStagePieSliceEntity,
    field("stageId", &SalesStagePieSliceEntity::stageId),
    field("name", &SalesStagePieSliceEntity::name),
    field("color", &SalesStagePieSliceEntity::color),
    field("isLost", &SalesStagePieSliceEntity::isLost),
    field("count", &SalesStagePieSliceEntity::count))

VELMORA_RECORD_IMPL(SalesStagePieEntity,
    field("available", &SalesStagePieEntity::available),
    field("year", &SalesStagePieEntity::year),
    field("month", &SalesStagePieEntity::month),
    field("total", &SalesStagePieEntity::total),
    field("slices", &SalesStagePieEntity::slices))

VELMORA_RECORD_IMPL(OverviewTagStatsEntity,
    field("year", &OverviewTagStatsEntity::year),
    field("month", &OverviewTagStatsEntity::month),
    field("tagId", &OverviewTagStatsEntity::tagId),
    field("tagName", &OverviewTagStatsEntity::tagName),
    field("newContacts", &OverviewTagStatsEntity::newContacts),
    field("newContactsWithTag", &OverviewTagStatsEntity::newContactsWithTag),
    field("allContactsWithTagThisMonth", &OverviewTagStatsEntity::allContactsWithTagThisMonth))

VELMORA_RECORD_IMPL(SalesFunnelStepEntity,
    field("stageId", &SalesFunnelStepEntity::stageId),
    field("name", &SalesFunnelStepEntity::name),
    field("color", &SalesFunnelStepEntity::color),
    field("isLost", &SalesFunnelStepEntity::isLost),
    field("reached", &SalesFunnelStepEntity::reached),
    field("now", &SalesFunnelStepEntity::now))

VELMORA_RECORD_IMPL(SalesStuckChatEntity,
    field("conversationId", &SalesStuckChatEntity::conversationId),
    field("contactName", &SalesStuckChatEntity::contactName),
    field("contactPhone", &SalesStuckChatEntity::contactPhone),
    field("stageId", &SalesStuckChatEntity::stageId),
    field("stageName", &SalesStuckChatEntity::stageName),
    field("stageColor", &SalesStuckChatEntity::stageColor),
    field("lastMessageAt", &SalesStuckChatEntity::lastMessageAt))

VELMORA_RECORD_IMPL(SalesFunnelEntity,
    field("days", &SalesFunnelEntity::days),
    field("chats", &SalesFunnelEntity::chats),
    field("steps", &SalesFunnelEntity::steps),
    field("stuck", &SalesFunnelEntity::stuck))

} // namespace velmora
