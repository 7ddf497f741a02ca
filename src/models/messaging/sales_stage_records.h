#pragma once

// Sales stages and the funnel: the stage list, stage changes, the AI stage test, the monthly stage pie
// and tag statistics, funnel steps and stuck conversations. Colours stay the hex text the server sent.

#include "core/record.h"

namespace velmora {

// One sales stage or lost reason.
struct SalesStageEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<QString> defaultDescription;
    std::optional<QString> color;
    std::optional<qint64> position;
    std::optional<bool> isLost;
    std::optional<QString> metaEventName; // "LeadSubmitted", "QualifiedLead", "Purchase" or none
    std::optional<double> metaEventValue;
    std::optional<QString> metaEventCurrency;
    std::optional<qint64> chats;
    VELMORA_RECORD(SalesStageEntity)
};

// The store's sales stages in the server's order; every stage change answers with the whole list.
struct SalesStagesEntity {
    std::optional<bool> aiEnabled;
    std::optional<QList<SalesStageEntity>> stages;
    VELMORA_RECORD(SalesStagesEntity)
};

// One change of a conversation's stage.
struct SalesStageChangeEntity {
    std::optional<qint64> id;
    std::optional<qint64> fromStageId; // null: the conversation had no stage
    std::optional<QString> fromName;
    std::optional<QString> fromColor;
    std::optional<qint64> toStageId;
    std::optional<QString> toName;
    std::optional<QString> toColor;
    std::optional<bool> toIsLost;
    std::optional<bool> byAi;
    std::optional<QString> changedAt;
    VELMORA_RECORD(SalesStageChangeEntity)
};

// The answer of the AI stage test for one sample message.
struct SalesStageAiTestEntity {
    std::optional<bool> moved;
    std::optional<qint64> stageId;
    std::optional<QString> name;
    std::optional<QString> color;
    std::optional<bool> isLost;
    VELMORA_RECORD(SalesStageAiTestEntity)
};

// One stage's share of the pie.
struct SalesStagePieSliceEntity {
    std::optional<qint64> stageId;
    std::optional<QString> name;
    std::optional<QString> color;
    std::optional<bool> isLost;
    std::optional<qint64> count;
    VELMORA_RECORD(SalesStagePieSliceEntity)
};

// The conversations that reached their current stage in one month, by stage.
struct SalesStagePieEntity {
    std::optional<bool> available;
    std::optional<qint64> year;
    std::optional<qint64> month;
    std::optional<qint64> total;
    std::optional<QList<SalesStagePieSliceEntity>> slices;
    VELMORA_RECORD(SalesStagePieEntity)
};

// The contact statistics of one month of the messaging overview.
struct OverviewTagStatsEntity {
    std::optional<qint64> year;
    std::optional<qint64> month;
    std::optional<qint64> tagId;
    std::optional<QString> tagName;
    std::optional<qint64> newContacts;
    std::optional<qint64> newContactsWithTag;
    std::optional<qint64> allContactsWithTagThisMonth;
    VELMORA_RECORD(OverviewTagStatsEntity)
};

// One stage of a funnel.
struct SalesFunnelStepEntity {
    std::optional<qint64> stageId;
    std::optional<QString> name;
    std::optional<QString> color;
    std::optional<bool> isLost;
    std::optional<qint64> reached;
    std::optional<qint64> now;
    VELMORA_RECORD(SalesFunnelStepEntity)
};

// A conversation held up in a stage.
struct SalesStuckChatEntity {
    std::optional<qint64> conversationId;
    std::optional<QString> contactName;
    std::optional<QString> contactPhone;
    std::optional<qint64> stageId;
    std::optional<QString> stageName;
    std::optional<QString> stageColor;
    std::optional<QString> lastMessageAt;
    VELMORA_RECORD(SalesStuckChatEntity)
};

// A sales funnel. No call asks for it; it is registered only.
struct SalesFunnelEntity {
    std::optional<qint64> days;
    std::optional<qint64> chats;
    std::optional<QList<SalesFunnelStepEntity>> steps;
    std::optional<QList<SalesStuckChatEntity>> stuck;
    VELMORA_RECORD(SalesFunnelEntity)
};

} // namespace velmora
