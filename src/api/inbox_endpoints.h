#pragma once

// The inbox and sales-stage calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in inbox_endpoints.cpp.

#include "api/endpoint_types.h"
#include "models/messaging/inbox_records.h"
#include "models/messaging/messaging_settings_records.h"
#include "models/messaging/sales_stage_records.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace velmora::api {

class InboxEndpoints {
public:
    // ---- conversations and messages ----
    // "Search" goes out trimmed (null when blank) and "TagIds" null when the list is empty.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<InboxSearchResultEntity>>> searchInbox(
        std::optional<qint64> adId, std::optional<QString> dateFrom, std::optional<QString> dateTo, qint64 page,
        qint64 pageSize, std::optional<qint64> phoneNumberRowId, std::optional<qint64> salesStageId, QString search,
        QList<qint64> tagIds);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<InboxConversationEntity>>>> getInboxConversations(QString search);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<InboxMessageEntity>>>> getInboxMessages(qint64 conversationId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> markConversationRead(qint64 conversationId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<InboxConversationEntity>>> startConversationWithTemplate(
        qint64 contactId, std::optional<QStringList> parameters, qint64 templateId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<InboxConversationEntity>>> updateContactName(qint64 conversationId, QString name);

    // ---- sending in a conversation ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> sendConversationReply(
        qint64 conversationId, std::optional<qint64> replyToMessageId, QString text);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> sendConversationMediaReply(
        QByteArray bytes, std::optional<QString> caption, QString contentType, qint64 conversationId, QString fileName,
        std::optional<qint64> replyToMessageId = std::nullopt, bool voice = false);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> sendConversationTemplateReply(
        qint64 conversationId, std::optional<QStringList> parameters, qint64 templateId);
    // An empty emoji removes the reaction.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> sendConversationReaction(
        qint64 conversationId, QString emoji, qint64 messageId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<ForwardResultEntity>>> forwardMessages(
        QList<qint64> messageIds, QList<qint64> targetConversationIds);

    // ---- conversation media ----
    // The one place that knows the media address; needs no instance.
    [[nodiscard]] static QString inboxMediaUrl(qint64 messageId);
    // The media of a message, or nothing (silently) when it cannot be had.
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> getInboxMediaBytes(qint64 messageId);

    // ---- conversation tags ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<InboxTagEntity>>>> getConversationTags();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<InboxTagEntity>>> createConversationTag(
        bool aiAutoApply, bool aiCanRemove, QString aiDescription, QString color, QString name);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<InboxTagEntity>>> updateConversationTag(
        bool aiAutoApply, bool aiCanRemove, QString aiDescription, QString color, QString name, qint64 tagId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteConversationTag(qint64 tagId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> addTagToConversation(qint64 conversationId, qint64 tagId,
                                                                                        bool reapply = false);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> removeTagFromConversation(qint64 conversationId, qint64 tagId);

    // ---- website chat box visitor of a conversation ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<ChatBoxVisitorInfoEntity>>> getChatBoxVisitor(qint64 conversationId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<ChatBoxVisitorInfoEntity>>> blockChatBoxVisitor(bool block, qint64 conversationId);

    // ---- monthly overview (offset: local time from UTC in whole minutes, east positive) ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<OverviewTagStatsEntity>>> getOverviewTagStats(
        int month, std::optional<qint64> tagId, int tzOffsetMinutes, int year);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<SalesStagePieEntity>>> getSalesStagePie(int month, int tzOffsetMinutes, int year);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<InboxConversationEntity>>>> getOverviewStageChats(
        int month, qint64 page, qint64 stageId, int tzOffsetMinutes, int year);

    // ---- sales stages (every change answers with the whole updated list) ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<SalesStagesEntity>>> getSalesStages();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<SalesStagesEntity>>> saveSalesStage(
        QString color, QString description, std::optional<qint64> stageId, bool isLost, std::optional<QString> metaEventCurrency,
        std::optional<QString> metaEventName, std::optional<double> metaEventValue, QString name);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<SalesStagesEntity>>> deleteSalesStage(qint64 stageId, std::optional<qint64> moveToStageId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<SalesStagesEntity>>> reorderSalesStages(QList<qint64> ids);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<SalesStagesEntity>>> setupSalesStages();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<SalesStagesEntity>>> setSalesStageAi(bool on);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<SalesStageAiTestEntity>>> testSalesStageAi(QString message);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<ConversationSalesStageEntity>>> getConversationSalesStage(qint64 conversationId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<ConversationSalesStageEntity>>> setConversationSalesStage(
        qint64 conversationId, std::optional<qint64> stageId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<SalesStageChangeEntity>>>> getSalesStageHistory(qint64 conversationId);
};

} // namespace velmora::api
