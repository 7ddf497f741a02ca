#include "api/inbox_endpoints.h"

#include "api/messaging_calls.h"

namespace velmora::api {

using calls::envelope;
using calls::orNull;
using net::MultipartForm;
using net::RequestType;

namespace {
constexpr auto kWhatsApp = "/api/v1/Messaging/WhatsApp/";
constexpr auto kStages = "/api/v1/Messaging/SalesStages/";

QString whatsApp(const char* rest) { return QLatin1String(kWhatsApp) + QLatin1String(rest); }
QString stages(const char* rest) { return QLatin1String(kStages) + QLatin1String(rest); }
QString withLang(const char* rest) { return stages(rest) + QStringLiteral("?lang=") + APICaller::langParam(); }
QString num(qint64 value) { return QString::number(value); }

Json templateBody(const std::optional<QStringList>& parameters, qint64 templateId) {
    Json body = Json::object();
    body["TemplateId"] = templateId;
    body["Parameters"] = parameters ? Json(*parameters) : Json::array(); // never null: the server reads a list
    return body;
}

Json tagBody(std::optional<qint64> tagId, bool aiAutoApply, bool aiCanRemove, const QString& aiDescription, const QString& color,
             const QString& name) {
    Json body = Json::object();
    if (tagId) body["Id"] = *tagId;
    body["Name"] = name;
    body["Color"] = color;
    body["AiAutoApply"] = aiAutoApply;
    body["AiCanRemove"] = aiCanRemove;
    body["AiDescription"] = aiDescription;
    body["AiSignalFirstConversation"] = false;
    body["AiSignalReturning"] = false;
    return body;
}

QString overviewQuery(int year, int month, int tzOffsetMinutes) {
    return QStringLiteral("year=%1&month=%2&tzOffsetMinutes=%3").arg(year).arg(month).arg(tzOffsetMinutes);
}
} // namespace

// ---- conversations and messages ----

QCoro::Task<APIResponse<IsSuccessEntity<InboxSearchResultEntity>>> InboxEndpoints::searchInbox(
    std::optional<qint64> adId, std::optional<QString> dateFrom, std::optional<QString> dateTo, qint64 page, qint64 pageSize,
    std::optional<qint64> phoneNumberRowId, std::optional<qint64> salesStageId, QString search, QList<qint64> tagIds) {
    Json body = Json::object();
    body["Search"] = calls::trimmedOrNull(search);
    body["TagIds"] = tagIds.isEmpty() ? Json() : Json(tagIds);
    body["PhoneNumberRowId"] = orNull(phoneNumberRowId);
    body["Channel"] = nullptr;
    body["DateFrom"] = orNull(dateFrom);
    body["DateTo"] = orNull(dateTo);
    body["AdId"] = orNull(adId);
    body["SalesStageId"] = orNull(salesStageId);
    body["Page"] = page;
    body["PageSize"] = pageSize;
    co_return co_await envelope<InboxSearchResultEntity>(RequestType::POST, whatsApp("SearchInbox"), std::move(body), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<InboxConversationEntity>>>> InboxEndpoints::getInboxConversations(QString search) {
    Json body = Json::object();
    body["Search"] = calls::trimmedOrNull(search);
    body["TagIds"] = nullptr;
    body["PhoneNumberRowId"] = nullptr;
    body["Channel"] = nullptr;
    body["DateFrom"] = nullptr;
    body["DateTo"] = nullptr;
    body["Page"] = 1;
    body["PageSize"] = 30;
    co_return co_await envelope<QList<InboxConversationEntity>>(RequestType::POST, whatsApp("GetConversations"), std::move(body), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<InboxMessageEntity>>>> InboxEndpoints::getInboxMessages(qint64 conversationId) {
    co_return co_await envelope<QList<InboxMessageEntity>>(
        RequestType::GET, whatsApp("GetConversationMessages?conversationId=") + num(conversationId) + QStringLiteral("&afterId=0&limit=50"),
        {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> InboxEndpoints::markConversationRead(qint64 conversationId) {
    co_return co_await envelope(RequestType::POST, whatsApp("MarkConversationRead?conversationId=") + num(conversationId), {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<InboxConversationEntity>>> InboxEndpoints::startConversationWithTemplate(
    qint64 contactId, std::optional<QStringList> parameters, qint64 templateId) {
    co_return co_await envelope<InboxConversationEntity>(RequestType::POST,
                                                         whatsApp("StartConversationWithTemplate?contactId=") + num(contactId),
                                                         templateBody(parameters, templateId), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<InboxConversationEntity>>> InboxEndpoints::updateContactName(qint64 conversationId, QString name) {
    Json body = Json::object();
    body["ConversationId"] = conversationId;
    body["Name"] = name;
    co_return co_await envelope<InboxConversationEntity>(RequestType::POST, whatsApp("UpdateContactName"), std::move(body), false);
}

// ---- sending in a conversation ----

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> InboxEndpoints::sendConversationReply(qint64 conversationId,
                                                                                      std::optional<qint64> replyToMessageId, QString text) {
    Json body = Json::object();
    body["Text"] = text;
    body["ReplyToMessageId"] = orNull(replyToMessageId);
    co_return co_await envelope(RequestType::POST, whatsApp("SendConversationReply?conversationId=") + num(conversationId), std::move(body),
                                false);
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> InboxEndpoints::sendConversationMediaReply(
    QByteArray bytes, std::optional<QString> caption, QString contentType, qint64 conversationId, QString fileName,
    std::optional<qint64> replyToMessageId, bool voice) {
    MultipartForm form;
    form.addFile(QStringLiteral("file"), std::move(bytes), fileName);
    form.add(QStringLiteral("contentType"), contentType);
    if (caption && !caption->trimmed().isEmpty()) form.add(QStringLiteral("caption"), caption->trimmed());
    if (replyToMessageId) form.add(QStringLiteral("replyToMessageId"), num(*replyToMessageId));
    if (voice) form.add(QStringLiteral("voice"), QStringLiteral("true"));
    co_return co_await envelope(RequestType::POST, whatsApp("SendConversationMediaReply?conversationId=") + num(conversationId),
                                std::move(form), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> InboxEndpoints::sendConversationTemplateReply(
    qint64 conversationId, std::optional<QStringList> parameters, qint64 templateId) {
    co_return co_await envelope(RequestType::POST, whatsApp("SendConversationTemplateReply?conversationId=") + num(conversationId),
                                templateBody(parameters, templateId), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> InboxEndpoints::sendConversationReaction(qint64 conversationId, QString emoji,
                                                                                         qint64 messageId) {
    co_return co_await envelope<bool>(RequestType::POST, whatsApp("SendConversationReaction?conversationId=") + num(conversationId) +
                                                             QStringLiteral("&messageId=") + num(messageId) + QStringLiteral("&emoji=") +
                                                             calls::encoded(emoji),
                                      {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<ForwardResultEntity>>> InboxEndpoints::forwardMessages(QList<qint64> messageIds,
                                                                                               QList<qint64> targetConversationIds) {
    Json body = Json::object();
    body["MessageIds"] = messageIds;
    body["TargetConversationIds"] = targetConversationIds;
    co_return co_await envelope<ForwardResultEntity>(RequestType::POST, whatsApp("ForwardMessages"), std::move(body), false);
}

// ---- conversation media ----

QString InboxEndpoints::inboxMediaUrl(qint64 messageId) {
    return APICaller::baseURL() + whatsApp("GetConversationMedia?messageId=") + num(messageId);
}

QCoro::Task<std::optional<QByteArray>> InboxEndpoints::getInboxMediaBytes(qint64 messageId) {
    co_return co_await net::APIManager::instance().requestBytes(APICaller::loginToken(), inboxMediaUrl(messageId));
}

// ---- conversation tags ----

QCoro::Task<APIResponse<IsSuccessEntity<QList<InboxTagEntity>>>> InboxEndpoints::getConversationTags() {
    co_return co_await envelope<QList<InboxTagEntity>>(RequestType::GET, whatsApp("GetTags"), {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<InboxTagEntity>>> InboxEndpoints::createConversationTag(bool aiAutoApply, bool aiCanRemove,
                                                                                                QString aiDescription, QString color,
                                                                                                QString name) {
    co_return co_await envelope<InboxTagEntity>(RequestType::POST, whatsApp("CreateTag"),
                                                tagBody(std::nullopt, aiAutoApply, aiCanRemove, aiDescription, color, name));
}

QCoro::Task<APIResponse<IsSuccessEntity<InboxTagEntity>>> InboxEndpoints::updateConversationTag(bool aiAutoApply, bool aiCanRemove,
                                                                                                QString aiDescription, QString color,
                                                                                                QString name, qint64 tagId) {
    co_return co_await envelope<InboxTagEntity>(RequestType::POST, whatsApp("UpdateTag"),
                                                tagBody(tagId, aiAutoApply, aiCanRemove, aiDescription, color, name));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> InboxEndpoints::deleteConversationTag(qint64 tagId) {
    co_return co_await envelope(RequestType::POST, whatsApp("DeleteTag?tagId=") + num(tagId));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> InboxEndpoints::addTagToConversation(qint64 conversationId, qint64 tagId, bool reapply) {
    co_return co_await envelope(RequestType::POST, whatsApp("AddTagToConversation?conversationId=") + num(conversationId) +
                                                       QStringLiteral("&tagId=") + num(tagId) + QStringLiteral("&reapply=") +
                                                       calls::boolText(reapply));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> InboxEndpoints::removeTagFromConversation(qint64 conversationId, qint64 tagId) {
    co_return co_await envelope(RequestType::POST, whatsApp("RemoveTagFromConversation?conversationId=") + num(conversationId) +
                                                       QStringLiteral("&tagId=") + num(tagId));
}

// ---- website chat box visitor ----

QCoro::Task<APIResponse<IsSuccessEntity<ChatBoxVisitorInfoEntity>>> InboxEndpoints::getChatBoxVisitor(qint64 conversationId) {
    co_return co_await envelope<ChatBoxVisitorInfoEntity>(
        RequestType::GET, QStringLiteral("/api/v1/Messaging/ChatBoxSettings/Visitor?conversationId=") + num(conversationId));
}

QCoro::Task<APIResponse<IsSuccessEntity<ChatBoxVisitorInfoEntity>>> InboxEndpoints::blockChatBoxVisitor(bool block, qint64 conversationId) {
    Json body = Json::object();
    body["ConversationId"] = conversationId;
    body["Block"] = block;
    co_return co_await envelope<ChatBoxVisitorInfoEntity>(RequestType::POST, QStringLiteral("/api/v1/Messaging/ChatBoxSettings/BlockVisitor"),
                                                          std::move(body));
}

// ---- monthly overview ----

QCoro::Task<APIResponse<IsSuccessEntity<OverviewTagStatsEntity>>> InboxEndpoints::getOverviewTagStats(int month, std::optional<qint64> tagId,
                                                                                                      int tzOffsetMinutes, int year) {
    QString path = whatsApp("GetOverviewTagStats?") + overviewQuery(year, month, tzOffsetMinutes);
    if (tagId) path += QStringLiteral("&tagId=") + num(*tagId);
    co_return co_await envelope<OverviewTagStatsEntity>(RequestType::GET, path, {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<SalesStagePieEntity>>> InboxEndpoints::getSalesStagePie(int month, int tzOffsetMinutes, int year) {
    co_return co_await envelope<SalesStagePieEntity>(RequestType::GET, stages("GetOverviewPie?") + overviewQuery(year, month, tzOffsetMinutes),
                                                     {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<InboxConversationEntity>>>> InboxEndpoints::getOverviewStageChats(int month, qint64 page,
                                                                                                                qint64 stageId,
                                                                                                                int tzOffsetMinutes, int year) {
    co_return co_await envelope<QList<InboxConversationEntity>>(
        RequestType::GET, stages("GetOverviewStageChats?stageId=") + num(stageId) + u'&' + overviewQuery(year, month, tzOffsetMinutes) +
                              QStringLiteral("&page=") + num(page) + QStringLiteral("&pageSize=30"),
        {}, false);
}

// ---- sales stages ----

QCoro::Task<APIResponse<IsSuccessEntity<SalesStagesEntity>>> InboxEndpoints::getSalesStages() {
    co_return co_await envelope<SalesStagesEntity>(RequestType::GET, withLang("GetStages"), {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<SalesStagesEntity>>> InboxEndpoints::saveSalesStage(
    QString color, QString description, std::optional<qint64> stageId, bool isLost, std::optional<QString> metaEventCurrency,
    std::optional<QString> metaEventName, std::optional<double> metaEventValue, QString name) {
    Json body = Json::object();
    body["Id"] = orNull(stageId);
    body["Name"] = name;
    body["Description"] = description;
    body["Color"] = color;
    body["IsLost"] = isLost;
    body["MetaEventName"] = orNull(metaEventName);
    body["MetaEventValue"] = orNull(metaEventValue);
    body["MetaEventCurrency"] = orNull(metaEventCurrency);
    co_return co_await envelope<SalesStagesEntity>(RequestType::POST, withLang("SaveStage"), std::move(body), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<SalesStagesEntity>>> InboxEndpoints::deleteSalesStage(qint64 stageId,
                                                                                              std::optional<qint64> moveToStageId) {
    Json body = Json::object();
    body["Id"] = stageId;
    body["MoveToStageId"] = orNull(moveToStageId);
    co_return co_await envelope<SalesStagesEntity>(RequestType::POST, withLang("DeleteStage"), std::move(body), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<SalesStagesEntity>>> InboxEndpoints::reorderSalesStages(QList<qint64> ids) {
    Json body = Json::object();
    body["Ids"] = ids;
    co_return co_await envelope<SalesStagesEntity>(RequestType::POST, withLang("Reorder"), std::move(body), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<SalesStagesEntity>>> InboxEndpoints::setupSalesStages() {
    Json body = Json::object();
    body["Lang"] = APICaller::langParam();
    co_return co_await envelope<SalesStagesEntity>(RequestType::POST, stages("SetupDefaults"), std::move(body), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<SalesStagesEntity>>> InboxEndpoints::setSalesStageAi(bool on) {
    Json body = Json::object();
    body["On"] = on;
    co_return co_await envelope<SalesStagesEntity>(RequestType::POST, withLang("SetAi"), std::move(body), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<SalesStageAiTestEntity>>> InboxEndpoints::testSalesStageAi(QString message) {
    Json body = Json::object();
    body["Message"] = message;
    co_return co_await envelope<SalesStageAiTestEntity>(RequestType::POST, stages("TestAi"), std::move(body), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<ConversationSalesStageEntity>>> InboxEndpoints::getConversationSalesStage(qint64 conversationId) {
    co_return co_await envelope<ConversationSalesStageEntity>(RequestType::GET,
                                                              stages("GetConversationStage?conversationId=") + num(conversationId), {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<ConversationSalesStageEntity>>> InboxEndpoints::setConversationSalesStage(
    qint64 conversationId, std::optional<qint64> stageId) {
    Json body = Json::object();
    body["ConversationId"] = conversationId;
    body["StageId"] = orNull(stageId);
    co_return co_await envelope<ConversationSalesStageEntity>(RequestType::POST, stages("SetConversationStage"), std::move(body), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<SalesStageChangeEntity>>>> InboxEndpoints::getSalesStageHistory(qint64 conversationId) {
    co_return co_await envelope<QList<SalesStageChangeEntity>>(RequestType::GET,
                                                               stages("GetConversationHistory?conversationId=") + num(conversationId), {}, false);
}

} // namespace velmora::api
