#pragma once

// The inbox and sales-stage calls of the endpoint catalogue. Call them as
// APICaller::instance().inbox().method(…). Definitions in inbox_endpoints.cpp.

#include "api/endpoints.h"
#include "models/messaging/inbox_records.h"
#include "models/messaging/messaging_settings_records.h"
#include "models/messaging/sales_stage_records.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace velmora::api {

// An inbox search; pages count from 1. Dates are ISO texts, null when not filtered.
struct InboxSearchRequest {
    QString search;
    QList<qint64> tagIds;
    std::optional<qint64> phoneNumberRowId;
    std::optional<QString> dateFrom;
    std::optional<QString> dateTo;
    std::optional<qint64> adId;
    std::optional<qint64> salesStageId;
    qint64 page = 1;
    qint64 pageSize = 20;
};

// A sales stage to save: no id makes a new one.
struct SalesStageRequest {
    std::optional<qint64> id;
    QString name;
    QString description;
    QString color;
    bool isLost = false;
    std::optional<QString> metaEventName;
    std::optional<double> metaEventValue;
    std::optional<QString> metaEventCurrency;
    VELMORA_REQUEST(SalesStageRequest)
};

// A conversation tag to create or update.
struct InboxTagRequest {
    QString name;
    QString color;
    bool aiAutoApply = false;
    bool aiCanRemove = false;
    QString aiDescription;
    VELMORA_REQUEST(InboxTagRequest)
};

// The month of the overview; the offset is local time from UTC in whole minutes, east positive.
struct OverviewMonth {
    int year = 0;
    int month = 0;
    int tzOffsetMinutes = 0;
};

// A file sent in a conversation; a blank caption is left out.
struct MediaReplyRequest {
    qint64 conversationId = 0;
    QByteArray bytes;
    QString fileName;
    QString contentType;
    std::optional<QString> caption;
    std::optional<qint64> replyToMessageId;
    bool voice = false;
};

// A tag put on a conversation; reapply puts it on again after the AI removed it.
struct ConversationTagging {
    qint64 conversationId = 0;
    qint64 tagId = 0;
    bool reapply = false;
};

// A chat-box visitor blocked, or unblocked.
struct VisitorBlock {
    qint64 conversationId = 0;
    bool block = false;
    VELMORA_REQUEST(VisitorBlock)
};

class InboxEndpoints : public Endpoints {
public:
    using Endpoints::Endpoints;

    // ---- conversations and messages ----
    // "Search" goes out trimmed (null when blank) and "TagIds" null when the list is empty.
    [[nodiscard]] Reply<InboxSearchResultEntity> searchInbox(InboxSearchRequest request);
    [[nodiscard]] Reply<QList<InboxConversationEntity>> getInboxConversations(QString search);
    [[nodiscard]] Reply<QList<InboxMessageEntity>> getInboxMessages(qint64 conversationId);
    [[nodiscard]] Reply<Json> markConversationRead(qint64 conversationId);
    [[nodiscard]] Reply<InboxConversationEntity>
    startConversationWithTemplate(qint64 contactId, std::optional<QStringList> parameters, qint64 templateId);
    [[nodiscard]] Reply<InboxConversationEntity> updateContactName(qint64 conversationId, QString name);

    // ---- sending in a conversation ----
    [[nodiscard]] Reply<Json> sendConversationReply(qint64 conversationId,
                                                    std::optional<qint64> replyToMessageId, QString text);
    [[nodiscard]] Reply<Json> sendConversationMediaReply(MediaReplyRequest reply);
    [[nodiscard]] Reply<Json> sendConversationTemplateReply(qint64 conversationId,
                                                            std::optional<QStringList> parameters,
                                                            qint64 templateId);
    // An empty emoji removes the reaction.
    [[nodiscard]] Reply<bool> sendConversationReaction(qint64 conversationId, QString emoji,
                                                       qint64 messageId);
    [[nodiscard]] Reply<ForwardResultEntity> forwardMessages(QList<qint64> messageIds,
                                                             QList<qint64> targetConversationIds);

    // ---- conversation media ----
    // The one place that knows the media address; needs no instance.
    [[nodiscard]] QString inboxMediaUrl(qint64 messageId) const;
    // The media of a message, or nothing (silently) when it cannot be had.
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> getInboxMediaBytes(qint64 messageId);

    // ---- conversation tags ----
    [[nodiscard]] Reply<QList<InboxTagEntity>> getConversationTags();
    [[nodiscard]] Reply<InboxTagEntity> createConversationTag(InboxTagRequest tag);
    [[nodiscard]] Reply<InboxTagEntity> updateConversationTag(qint64 tagId, InboxTagRequest tag);
    [[nodiscard]] Reply<Json> deleteConversationTag(qint64 tagId);
    [[nodiscard]] Reply<Json> addTagToConversation(ConversationTagging tagging);
    [[nodiscard]] Reply<Json> removeTagFromConversation(qint64 conversationId, qint64 tagId);

    // ---- website chat box visitor of a conversation ----
    [[nodiscard]] Reply<ChatBoxVisitorInfoEntity> getChatBoxVisitor(qint64 conversationId);
    [[nodiscard]] Reply<ChatBoxVisitorInfoEntity> blockChatBoxVisitor(VisitorBlock block);

    // ---- monthly overview ----
    [[nodiscard]] Reply<OverviewTagStatsEntity>
    getOverviewTagStats(OverviewMonth month, std::optional<qint64> tagId = std::nullopt);
    [[nodiscard]] Reply<SalesStagePieEntity> getSalesStagePie(OverviewMonth month);
    [[nodiscard]] Reply<QList<InboxConversationEntity>> getOverviewStageChats(OverviewMonth month,
                                                                              qint64 stageId, qint64 page);

    // ---- sales stages (every change answers with the whole updated list) ----
    [[nodiscard]] Reply<SalesStagesEntity> getSalesStages();
    [[nodiscard]] Reply<SalesStagesEntity> saveSalesStage(SalesStageRequest stage);
    [[nodiscard]] Reply<SalesStagesEntity> deleteSalesStage(qint64 stageId,
                                                            std::optional<qint64> moveToStageId);
    [[nodiscard]] Reply<SalesStagesEntity> reorderSalesStages(QList<qint64> ids);
    [[nodiscard]] Reply<SalesStagesEntity> setupSalesStages();
    [[nodiscard]] Reply<SalesStagesEntity> setSalesStageAi(bool on);
    [[nodiscard]] Reply<SalesStageAiTestEntity> testSalesStageAi(QString message);
    [[nodiscard]] Reply<ConversationSalesStageEntity> getConversationSalesStage(qint64 conversationId);
    [[nodiscard]] Reply<ConversationSalesStageEntity>
    setConversationSalesStage(qint64 conversationId, std::optional<qint64> stageId);
    [[nodiscard]] Reply<QList<SalesStageChangeEntity>> getSalesStageHistory(qint64 conversationId);
};

} // namespace velmora::api
