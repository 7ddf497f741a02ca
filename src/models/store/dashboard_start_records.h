#pragma once

// What the dashboard needs right after sign-in and on its overview: the start bundle, the set-up status, the
// store checklist and the overview statistics.

#include "core/record.h"
#include "models/store/company_records.h"
#include "models/store/wallet_records.h"

namespace velmora {

// One part of the start bundle. "value" stays undecoded so that a defective part never fails the bundle; it
// counts only with "ok" true and a non-null value.
struct DashboardStartPartEntity {
    std::optional<bool> ok;
    std::optional<Json> value;
    VELMORA_RECORD(DashboardStartPartEntity)
};

// The start bundle: the core store profile and six parts the dashboard would otherwise ask for one by one.
struct DashboardStartEntity {
    std::optional<CompanyEntity> profile;
    std::optional<DashboardStartPartEntity> permissions;
    std::optional<DashboardStartPartEntity> setupStatus;
    std::optional<DashboardStartPartEntity> unreadNotifications;
    std::optional<DashboardStartPartEntity> store;
    std::optional<DashboardStartPartEntity> subscription;
    std::optional<DashboardStartPartEntity> messagingPlan;
    VELMORA_RECORD(DashboardStartEntity)
};

// One service that cannot work yet, with the server's reason.
struct SetupBlockedEntity {
    std::optional<QString> service;
    std::optional<QString> reason;
    std::optional<QString> message;
    VELMORA_RECORD(SetupBlockedEntity)
};

// One missing setting ("city", "baseCurrency", "domain", ...) and the services that need it.
struct SetupRequirementEntity {
    std::optional<QString> field;
    std::optional<QStringList> neededBy;
    VELMORA_RECORD(SetupRequirementEntity)
};

// What the store still has to set up before its services work.
struct SetupStatusEntity {
    std::optional<QStringList> activeServices;
    std::optional<QList<SetupRequirementEntity>> missing;
    std::optional<QList<SetupBlockedEntity>> blocked;
    VELMORA_RECORD(SetupStatusEntity)
};

// One figure or one point of a series.
struct StatisticsItemEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<qint64> count;
    std::optional<double> value;
    std::optional<double> percentage;
    std::optional<QString> imageURLString;
    std::optional<QDateTime> fromDate;
    std::optional<QDateTime> toDate;
    std::optional<CurrencyEntity> currency;
    VELMORA_RECORD(StatisticsItemEntity)
};

// The store overview's figures and series for the asked period.
struct StatisticsEntity {
    std::optional<StatisticsItemEntity> ordersCount;
    std::optional<StatisticsItemEntity> returnOrdersCount;
    std::optional<StatisticsItemEntity> newVisitorsCount;
    std::optional<StatisticsItemEntity> returnedVisitorsCount;
    std::optional<QList<StatisticsItemEntity>> salesAfterDiscountsValue;
    std::optional<QList<StatisticsItemEntity>> grossSalesValue;
    std::optional<QList<StatisticsItemEntity>> netSalesValue;
    std::optional<QList<StatisticsItemEntity>> conversionRate;
    std::optional<QList<StatisticsItemEntity>> topSalesByProducts;
    std::optional<QList<StatisticsItemEntity>> salesByClassifications;
    VELMORA_RECORD(StatisticsEntity)
};

// One checklist entry; "page" names the dashboard page where it is fixed.
struct StoreChecklistItemEntity {
    std::optional<QString> key;
    std::optional<QString> title;
    std::optional<QString> message;
    std::optional<QString> page;
    std::optional<bool> done;
    VELMORA_RECORD(StoreChecklistItemEntity)
};

// The overview checklist: the first set-up steps while "setup" is true, otherwise what needs attention.
struct StoreChecklistEntity {
    std::optional<bool> setup;
    std::optional<QList<StoreChecklistItemEntity>> items;
    VELMORA_RECORD(StoreChecklistEntity)
};

} // namespace velmora
