#include "models/store/dashboard_start_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(DashboardStartEntity, profile, permissions, setupStatus, unreadNotifications, store,
                    subscription, messagingPlan)

VELMORA_RECORD_IMPL(DashboardStartPartEntity, ok, value)

VELMORA_RECORD_IMPL(SetupBlockedEntity, service, reason, message)

VELMORA_RECORD_IMPL(SetupRequirementEntity, field, neededBy)

VELMORA_RECORD_IMPL(SetupStatusEntity, activeServices, missing, blocked)

VELMORA_RECORD_IMPL(StatisticsEntity, ordersCount, returnOrdersCount, newVisitorsCount, returnedVisitorsCount,
                    salesAfterDiscountsValue, grossSalesValue, netSalesValue, conversionRate,
                    topSalesByProducts, salesByClassifications)

VELMORA_RECORD_IMPL(StatisticsItemEntity, id, name, count, value, percentage, imageURLString, fromDate,
                    toDate, currency)

VELMORA_RECORD_IMPL(StoreChecklistEntity, setup, items)

VELMORA_RECORD_IMPL(StoreChecklistItemEntity, key, title, message, page, done)

} // namespace velmora
