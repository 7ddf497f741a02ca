#include "models/store/dashboard_start_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(DashboardStartEntity,
    field("profile", &DashboardStartEntity::profile),
    field("permissions", &DashboardStartEntity::permissions),
    field("setupStatus", &DashboardStartEntity::setupStatus),
    field("unreadNotifications", &DashboardStartEntity::unreadNotifications),
    field("store", &DashboardStartEntity::store),
    field("subscription", &DashboardStartEntity::subscription),
    field("messagingPlan", &DashboardStartEntity::messagingPlan))

VELMORA_RECORD_IMPL(DashboardStartPartEntity,
    field("ok", &DashboardStartPartEntity::ok),
    field("value", &DashboardStartPartEntity::value))

VELMORA_RECORD_IMPL(SetupBlockedEntity,
    field("service", &SetupBlockedEntity::service),
    field("reason", &SetupBlockedEntity::reason),
    field("message", &SetupBlockedEntity::message))

VELMORA_RECORD_IMPL(SetupRequirementEntity,
    field("field", &SetupRequirementEntity::field),
    field("neededBy", &SetupRequirementEntity::neededBy))

VELMORA_RECORD_IMPL(SetupStatusEntity,
    field("activeServices", &SetupStatusEntity::activeServices),
    field("missing", &SetupStatusEntity::missing),
    field("blocked", &SetupStatusEntity::blocked))

VELMORA_RECORD_IMPL(StatisticsEntity,
    field("ordersCount", &StatisticsEntity::ordersCount),
    field("returnOrdersCount", &StatisticsEntity::returnOrdersCount),
    field("newVisitorsCount", &StatisticsEntity::newVisitorsCount),
    field("returnedVisitorsCount", &StatisticsEntity::returnedVisitorsCount),
    field("salesAfterDiscountsValue", &StatisticsEntity::salesAfterDiscountsValue),
    field("grossSalesValue", &StatisticsEntity::grossSalesValue),
    field("netSalesValue", &StatisticsEntity::netSalesValue),
    field("conversionRate", &StatisticsEntity::conversionRate),
    field("topSalesByProducts", &StatisticsEntity::topSalesByProducts),
    field("salesByClassifications", &StatisticsEntity::salesByClassifications))

VELMORA_RECORD_IMPL(StatisticsItemEntity,
    field("id", &StatisticsItemEntity::id),
    field("name", &StatisticsItemEntity::name),
    field("count", &StatisticsItemEntity::count),
    field("value", &StatisticsItemEntity::value),
    field("percentage", &StatisticsItemEntity::percentage),
    field("imageURLString", &StatisticsItemEntity::imageURLString),
    field("fromDate", &StatisticsItemEntity::fromDate),
    field("toDate", &StatisticsItemEntity::toDate),
    field("currency", &StatisticsItemEntity::currency))

VELMORA_RECORD_IMPL(StoreChecklistEntity,
    field("setup", &StoreChecklistEntity::setup),
    field("items", &StoreChecklistEntity::items))

VELMORA_RECORD_IMPL(StoreChecklistItemEntity,
    field("key", &StoreChecklistItemEntity::key),
    field("title", &StoreChecklistItemEntity::title),
    field("message", &StoreChecklistItemEntity::message),
    field("page", &StoreChecklistItemEntity::page),
    field("done", &StoreChecklistItemEntity::done))

} // namespace velmora
