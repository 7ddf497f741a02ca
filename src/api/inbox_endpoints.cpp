#include "api/inbox_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {

using net::MultipartForm;
using net::RequestType;

namespace {

Json templateBody(const std::optional<QStringList>& parameters, qint64 templateId) {
    Json body = Json::object();
    body["TemplateId"] = templateId;
    body["Parameters"] =
        parameters ? Json(*parameters) : Json::array(); // never null: the server reads a list
    return body;
}

// The update names the tag first; the two signals are always sent off.
Json tagBody(std::optional<qint64> tagId, const InboxTagRequest& tag) {
    Json body = Json::object();
    if (tagId) body["Id"] = *tagId;
    tag.appendTo(body);
    body["AiSignalFirstConversation"] = false;
    body["AiSignalReturning"] = false;
    return body;
}

Query& overview(Query& query, const OverviewMonth& m) {
    return query.add(u"year", m.year).add(u"month", m.month).add(u"tzOffsetMinutes", m.tzOffsetMinutes);
}

Call mediaCall(qint64 messageId) {
    return Call::get(u"/api/v1/Messaging/WhatsApp/GetConversationMedia",
                     Query().add(u"messageId", messageId));
}
} // namespace

VELMORA_REQUEST_IMPL(SalesStageRequest, (Id, id), (Name, name), (Description, description), (Color, color),
                     (IsLost, isLost), (MetaEventName, metaEventName), (MetaEventValue, metaEventValue),
                     (MetaEventCurrency, metaEventCurrency))
VELMORA_REQUEST_IMPL(InboxTagRequest, (Name, name), (Color, color), (AiAutoApply, aiAutoApply),
                     (AiCanRemove, aiCanRemove), (AiDescription, aiDescription))
VELMORA_REQUEST_IMPL(VisitorBlock, (ConversationId, conversationId), (Block, block))

// ---- conversations and messages ----

Reply<InboxSearchResultEntity> InboxEndpoints::searchInbox(InboxSearchRequest r) {
    Json body = Json::object();
    body["Search"] = trimmedOrNull(r.search);
    body["TagIds"] = r.tagIds.isEmpty() ? Json() : Json(r.tagIds);
    body["PhoneNumberRowId"] = orNull(r.phoneNumberRowId);
    body["Channel"] = nullptr;
    body["DateFrom"] = orNull(r.dateFrom);
    body["DateTo"] = orNull(r.dateTo);
    body["AdId"] = orNull(r.adId);
    body["SalesStageId"] = orNull(r.salesStageId);
    body["Page"] = r.page;
    body["PageSize"] = r.pageSize;
    return m_layer.send<InboxSearchResultEntity>(
        Call::post(u"/api/v1/Messaging/WhatsApp/SearchInbox", std::move(body)), silent);
}

Reply<QList<InboxConversationEntity>> InboxEndpoints::getInboxConversations(QString search) {
    Json body = Json::object();
    body["Search"] = trimmedOrNull(search);
    body["TagIds"] = nullptr;
    body["PhoneNumberRowId"] = nullptr;
    body["Channel"] = nullptr;
    body["DateFrom"] = nullptr;
    body["DateTo"] = nullptr;
    body["Page"] = 1;
    body["PageSize"] = 30;
    return m_layer.send<QList<InboxConversationEntity>>(
        Call::post(u"/api/v1/Messaging/WhatsApp/GetConversations", std::move(body)), silent);
}

Reply<QList<InboxMessageEntity>> InboxEndpoints::getInboxMessages(qint64 conversationId) {
    return m_layer.send<QList<InboxMessageEntity>>(
        Call::get(u"/api/v1/Messaging/WhatsApp/GetConversationMessages",
                  Query().add(u"conversationId", conversationId).add(u"afterId", 0).add(u"limit", 50)),
        silent);
}

Reply<Json> InboxEndpoints::markConversationRead(qint64 conversationId) {
    return m_layer.send<Json>(Call::post(u"/api/v1/Messaging/WhatsApp/MarkConversationRead",
                                         Query().add(u"conversationId", conversationId)),
                              silent);
}

Reply<InboxConversationEntity>
InboxEndpoints::startConversationWithTemplate(qint64 contactId, std::optional<QStringList> parameters,
                                              qint64 templateId) {
    return m_layer.send<InboxConversationEntity>(
        Call::post(u"/api/v1/Messaging/WhatsApp/StartConversationWithTemplate",
                   templateBody(parameters, templateId), Query().add(u"contactId", contactId)),
        silent);
}

Reply<InboxConversationEntity> InboxEndpoints::updateContactName(qint64 conversationId, QString name) {
    return m_layer.send<InboxConversationEntity>(
        Call::post(u"/api/v1/Messaging/WhatsApp/UpdateContactName",
                   Json{{"ConversationId", conversationId}, {"Name", name}}),
        silent);
}

// ---- sending in a conversation ----

Reply<Json> InboxEndpoints::sendConversationReply(qint64 conversationId,
                                                  std::optional<qint64> replyToMessageId, QString text) {
    return m_layer.send<Json>(Call::post(u"/api/v1/Messaging/WhatsApp/SendConversationReply",
                                         Json{{"Text", text}, {"ReplyToMessageId", orNull(replyToMessageId)}},
                                         Query().add(u"conversationId", conversationId)),
                              silent);
}

Reply<Json> InboxEndpoints::sendConversationMediaReply(MediaReplyRequest r) {
    MultipartForm form;
    form.addFile(QStringLiteral("file"), std::move(r.bytes), r.fileName);
    form.add(QStringLiteral("contentType"), r.contentType);
    if (r.caption && !r.caption->trimmed().isEmpty())
        form.add(QStringLiteral("caption"), r.caption->trimmed());
    if (r.replyToMessageId)
        form.add(QStringLiteral("replyToMessageId"), QString::number(*r.replyToMessageId));
    if (r.voice) form.add(QStringLiteral("voice"), QStringLiteral("true"));
    return m_layer.send<Json>(Call::post(u"/api/v1/Messaging/WhatsApp/SendConversationMediaReply",
                                         std::move(form), Query().add(u"conversationId", r.conversationId)),
                              silent);
}

Reply<Json> InboxEndpoints::sendConversationTemplateReply(qint64 conversationId,
                                                          std::optional<QStringList> parameters,
                                                          qint64 templateId) {
    return m_layer.send<Json>(Call::post(u"/api/v1/Messaging/WhatsApp/SendConversationTemplateReply",
                                         templateBody(parameters, templateId),
                                         Query().add(u"conversationId", conversationId)),
                              silent);
}

Reply<bool> InboxEndpoints::sendConversationReaction(qint64 conversationId, QString emoji, qint64 messageId) {
    return m_layer.send<bool>(
        Call::post(
            u"/api/v1/Messaging/WhatsApp/SendConversationReaction",
            Query().add(u"conversationId", conversationId).add(u"messageId", messageId).add(u"emoji", emoji)),
        silent);
}

Reply<ForwardResultEntity> InboxEndpoints::forwardMessages(QList<qint64> messageIds,
                                                           QList<qint64> targetConversationIds) {
    return m_layer.send<ForwardResultEntity>(
        Call::post(u"/api/v1/Messaging/WhatsApp/ForwardMessages",
                   Json{{"MessageIds", messageIds}, {"TargetConversationIds", targetConversationIds}}),
        silent);
}

// ---- conversation media ----

QString InboxEndpoints::inboxMediaUrl(qint64 messageId) const {
    return m_layer.addressOf(mediaCall(messageId));
}

QCoro::Task<std::optional<QByteArray>> InboxEndpoints::getInboxMediaBytes(qint64 messageId) {
    return m_layer.sendForBytes(mediaCall(messageId));
}

// ---- conversation tags ----

Reply<QList<InboxTagEntity>> InboxEndpoints::getConversationTags() {
    return m_layer.send<QList<InboxTagEntity>>(Call::get(u"/api/v1/Messaging/WhatsApp/GetTags"), silent);
}

Reply<InboxTagEntity> InboxEndpoints::createConversationTag(InboxTagRequest tag) {
    return m_layer.send<InboxTagEntity>(
        Call::post(u"/api/v1/Messaging/WhatsApp/CreateTag", tagBody(std::nullopt, tag)), envelope);
}

Reply<InboxTagEntity> InboxEndpoints::updateConversationTag(qint64 tagId, InboxTagRequest tag) {
    return m_layer.send<InboxTagEntity>(
        Call::post(u"/api/v1/Messaging/WhatsApp/UpdateTag", tagBody(tagId, tag)), envelope);
}

Reply<Json> InboxEndpoints::deleteConversationTag(qint64 tagId) {
    return m_layer.send<Json>(
        Call::post(u"/api/v1/Messaging/WhatsApp/DeleteTag", Query().add(u"tagId", tagId)), envelope);
}

Reply<Json> InboxEndpoints::addTagToConversation(ConversationTagging tagging) {
    return m_layer.send<Json>(Call::post(u"/api/v1/Messaging/WhatsApp/AddTagToConversation",
                                         Query()
                                             .add(u"conversationId", tagging.conversationId)
                                             .add(u"tagId", tagging.tagId)
                                             .add(u"reapply", tagging.reapply)),
                              envelope);
}

Reply<Json> InboxEndpoints::removeTagFromConversation(qint64 conversationId, qint64 tagId) {
    return m_layer.send<Json>(Call::post(u"/api/v1/Messaging/WhatsApp/RemoveTagFromConversation",
                                         Query().add(u"conversationId", conversationId).add(u"tagId", tagId)),
                              envelope);
}

// ---- website chat box visitor ----

Reply<ChatBoxVisitorInfoEntity> InboxEndpoints::getChatBoxVisitor(qint64 conversationId) {
    return m_layer.send<ChatBoxVisitorInfoEntity>(Call::get(u"/api/v1/Messaging/ChatBoxSettings/Visitor",
                                                            Query().add(u"conversationId", conversationId)),
                                                  envelope);
}

Reply<ChatBoxVisitorInfoEntity> InboxEndpoints::blockChatBoxVisitor(VisitorBlock block) {
    return m_layer.send<ChatBoxVisitorInfoEntity>(
        Call::post(u"/api/v1/Messaging/ChatBoxSettings/BlockVisitor", block.toJson()), envelope);
}

// ---- monthly overview ----

Reply<OverviewTagStatsEntity> InboxEndpoints::getOverviewTagStats(OverviewMonth month,
                                                                  std::optional<qint64> tagId) {
    Query query;
    overview(query, month).addIf(u"tagId", tagId);
    return m_layer.send<OverviewTagStatsEntity>(
        Call::get(u"/api/v1/Messaging/WhatsApp/GetOverviewTagStats", query), silent);
}

Reply<SalesStagePieEntity> InboxEndpoints::getSalesStagePie(OverviewMonth month) {
    Query query;
    overview(query, month);
    return m_layer.send<SalesStagePieEntity>(
        Call::get(u"/api/v1/Messaging/SalesStages/GetOverviewPie", query), silent);
}

Reply<QList<InboxConversationEntity>> InboxEndpoints::getOverviewStageChats(OverviewMonth month,
                                                                            qint64 stageId, qint64 page) {
    Query query;
    overview(query.add(u"stageId", stageId), month).add(u"page", page).add(u"pageSize", 30);
    return m_layer.send<QList<InboxConversationEntity>>(
        Call::get(u"/api/v1/Messaging/SalesStages/GetOverviewStageChats", query), silent);
}

// ---- sales stages ----

Reply<SalesStagesEntity> InboxEndpoints::getSalesStages() {
    return m_layer.send<SalesStagesEntity>(
        Call::get(u"/api/v1/Messaging/SalesStages/GetStages", Query().add(u"lang", languageParam())), silent);
}

Reply<SalesStagesEntity> InboxEndpoints::saveSalesStage(SalesStageRequest stage) {
    return m_layer.send<SalesStagesEntity>(Call::post(u"/api/v1/Messaging/SalesStages/SaveStage",
                                                      stage.toJson(), Query().add(u"lang", languageParam())),
                                           silent);
}

Reply<SalesStagesEntity> InboxEndpoints::deleteSalesStage(qint64 stageId,
                                                          std::optional<qint64> moveToStageId) {
    return m_layer.send<SalesStagesEntity>(
        Call::post(u"/api/v1/Messaging/SalesStages/DeleteStage",
                   Json{{"Id", stageId}, {"MoveToStageId", orNull(moveToStageId)}},
                   Query().add(u"lang", languageParam())),
        silent);
}

Reply<SalesStagesEntity> InboxEndpoints::reorderSalesStages(QList<qint64> ids) {
    return m_layer.send<SalesStagesEntity>(Call::post(u"/api/v1/Messaging/SalesStages/Reorder",
                                                      Json{{"Ids", ids}},
                                                      Query().add(u"lang", languageParam())),
                                           silent);
}

Reply<SalesStagesEntity> InboxEndpoints::setupSalesStages() {
    return m_layer.send<SalesStagesEntity>(
        Call::post(u"/api/v1/Messaging/SalesStages/SetupDefaults", Json{{"Lang", languageParam()}}), silent);
}

Reply<SalesStagesEntity> InboxEndpoints::setSalesStageAi(bool on) {
    return m_layer.send<SalesStagesEntity>(Call::post(u"/api/v1/Messaging/SalesStages/SetAi",
                                                      Json{{"On", on}},
                                                      Query().add(u"lang", languageParam())),
                                           silent);
}

Reply<SalesStageAiTestEntity> InboxEndpoints::testSalesStageAi(QString message) {
    return m_layer.send<SalesStageAiTestEntity>(
        Call::post(u"/api/v1/Messaging/SalesStages/TestAi", Json{{"Message", message}}), silent);
}

Reply<ConversationSalesStageEntity> InboxEndpoints::getConversationSalesStage(qint64 conversationId) {
    return m_layer.send<ConversationSalesStageEntity>(
        Call::get(u"/api/v1/Messaging/SalesStages/GetConversationStage",
                  Query().add(u"conversationId", conversationId)),
        silent);
}

Reply<ConversationSalesStageEntity> InboxEndpoints::setConversationSalesStage(qint64 conversationId,
                                                                              std::optional<qint64> stageId) {
    return m_layer.send<ConversationSalesStageEntity>(
        Call::post(u"/api/v1/Messaging/SalesStages/SetConversationStage",
                   Json{{"ConversationId", conversationId}, {"StageId", orNull(stageId)}}),
        silent);
}

Reply<QList<SalesStageChangeEntity>> InboxEndpoints::getSalesStageHistory(qint64 conversationId) {
    return m_layer.send<QList<SalesStageChangeEntity>>(
        Call::get(u"/api/v1/Messaging/SalesStages/GetConversationHistory",
                  Query().add(u"conversationId", conversationId)),
        silent);
}

} // namespace velmora::api
