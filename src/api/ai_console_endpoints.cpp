#include "api/ai_console_endpoints.h"

#include "api/messaging_calls.h"
#include "net/layer_hooks.h"
#include "net/sse.h"

namespace velmora::api {

using calls::orNull;
using calls::plain;
using net::RequestType;

namespace {
// The console answers one channel type: the messaging assistant.
constexpr qint64 kChannelTypeId = 4;

QString ai(const char* rest) { return AiConsoleEndpoints::aiBaseURL() + QLatin1String(rest); }
QString scopedRead(const char* rest) { return ai(rest) + AiConsoleEndpoints::aiScopeQuery(); }
QString byId(const char* rest, qint64 id) { return ai(rest) + QStringLiteral("?id=") + QString::number(id); }

std::optional<qint64> merchantId() {
    const auto& source = net::layerHooks().currentMerchantId;
    return source ? source() : std::nullopt;
}

// The terms travel as one JSON text inside the body, as the server stores them.
Json termsText(const Json& terms) { return jsonText(terms.is_object() ? terms : Json::object()); }

Json ruleBody(std::optional<qint64> id, const QString& ruleText, qint64 displayOrder, bool isActive) {
    Json body = Json::object();
    if (id) body["id"] = *id;
    body["ruleText"] = ruleText;
    body["displayOrder"] = displayOrder;
    body["isActive"] = isActive;
    return AiConsoleEndpoints::aiScoped(body);
}

Json qaBody(std::optional<qint64> id, const QString& question, const QString& answer, std::optional<qint64> groupId,
            qint64 displayOrder, bool isActive) {
    Json body = Json::object();
    if (id) body["id"] = *id;
    body["question"] = question;
    body["answer"] = answer;
    body["groupId"] = orNull(groupId);
    body["displayOrder"] = displayOrder;
    body["isActive"] = isActive;
    return AiConsoleEndpoints::aiScoped(body);
}

Json referenceBody(std::optional<qint64> id, const Json& terms, qint64 displayOrder, bool isActive) {
    Json body = Json::object();
    if (id) body["id"] = *id;
    body["terms"] = termsText(terms);
    body["displayOrder"] = displayOrder;
    body["isActive"] = isActive;
    return AiConsoleEndpoints::aiScoped(body);
}

// What a failed chat stream tells the console.
QString errorCodeOf(const net::SSEFailure& failure) {
    if (const auto* http = std::get_if<net::SSEHttpException>(&failure)) {
        if (http->statusCode == 401) return QStringLiteral("session_expired");
        if (http->statusCode == 403) return QStringLiteral("not_permitted");
    }
    return QStringLiteral("unavailable");
}
} // namespace

// ---- scope and payloads ----

QString AiConsoleEndpoints::aiBaseURL() { return APICaller::baseURL() + QStringLiteral("/api/VelmoraAi"); }

QString AiConsoleEndpoints::aiScopeQuery() {
    QString query = QStringLiteral("?channelTypeId=%1").arg(kChannelTypeId);
    if (const auto id = merchantId()) query += QStringLiteral("&merchantId=") + QString::number(*id);
    return query;
}

Json AiConsoleEndpoints::aiScoped(const Json& body) {
    Json scoped = Json::object();
    scoped["channelTypeId"] = kChannelTypeId;
    scoped["merchantId"] = orNull(merchantId());
    if (body.is_object())
        for (const auto& [key, value] : body.items()) scoped[key] = value;
    return scoped;
}

Json AiConsoleEndpoints::aiToolPayload(const AiToolEntity& tool) {
    const bool callsEndpoint = tool.endpoint && !tool.endpoint->trimmed().isEmpty();
    Json body = Json::object();
    if (tool.id) body["id"] = *tool.id;
    body["toolName"] = orNull(tool.toolName);
    body["category"] = orNull(tool.category);
    body["triggerDescription"] = orNull(tool.triggerDescription);
    body["triggerPhrases"] = orNull(tool.triggerPhrases);
    body["outputInstructions"] = orNull(tool.outputInstructions);
    body["parameters"] = orNull(tool.parameters);
    body["processingInstructions"] = orNull(tool.processingInstructions);
    // A tool with an endpoint is an HTTP call to an outside service, whatever the record held.
    body["executionType"] = callsEndpoint ? Json("http_service") : Json();
    body["targetService"] = callsEndpoint ? Json("external") : Json();
    body["endpoint"] = orNull(tool.endpoint);
    body["httpMethod"] = orNull(tool.httpMethod);
    body["scope"] = nullptr; // the tool's own scope field is the server's
    body["paramMap"] = orNull(tool.paramMap);
    body["responseTemplate"] = orNull(tool.responseTemplate);
    body["displayOrder"] = tool.displayOrder.value_or(0);
    body["isActive"] = tool.isActive.value_or(true);
    return aiScoped(body);
}

Json AiConsoleEndpoints::aiAggregatorPayload(const AiAggregatorEntity& aggregator) {
    Json body = Json::object();
    if (aggregator.id) body["id"] = *aggregator.id;
    body["toolName"] = orNull(aggregator.toolName);
    body["category"] = orNull(aggregator.category);
    body["triggerDescription"] = orNull(aggregator.triggerDescription);
    body["triggerPhrases"] = orNull(aggregator.triggerPhrases);
    body["parameters"] = orNull(aggregator.parameters);
    body["executionPolicy"] = aggregator.executionPolicy.value_or(QStringLiteral("sequence"));
    body["aggregatorDefinition"] = orNull(aggregator.aggregatorDefinition);
    body["displayOrder"] = aggregator.displayOrder.value_or(0);
    body["isActive"] = aggregator.isActive.value_or(true);
    return aiScoped(body);
}

// ---- tools ----

QCoro::Task<APIResponse<QList<AiToolEntity>>> AiConsoleEndpoints::getAiConsoleTools() {
    co_return co_await plain<QList<AiToolEntity>>(RequestType::GET, scopedRead("/Tool/List"));
}

QCoro::Task<APIResponse<AiWriteResultEntity>> AiConsoleEndpoints::createAiConsoleTool(AiToolEntity tool) {
    co_return co_await plain<AiWriteResultEntity>(RequestType::POST, ai("/Tool/Create"), aiToolPayload(tool));
}

QCoro::Task<APIResponse<AiWriteResultEntity>> AiConsoleEndpoints::updateAiConsoleTool(AiToolEntity tool) {
    co_return co_await plain<AiWriteResultEntity>(RequestType::PUT, ai("/Tool/Update"), aiToolPayload(tool));
}

QCoro::Task<APIResponse<Json>> AiConsoleEndpoints::deleteAiConsoleTool(qint64 id) {
    co_return co_await plain(RequestType::DELETE, byId("/Tool/Delete", id));
}

// ---- multi-step tools ----

QCoro::Task<APIResponse<QList<AiAggregatorEntity>>> AiConsoleEndpoints::getAiConsoleAggregators() {
    co_return co_await plain<QList<AiAggregatorEntity>>(RequestType::GET, scopedRead("/Aggregator/List"));
}

QCoro::Task<APIResponse<QList<AiSubtoolEntity>>> AiConsoleEndpoints::getAiConsoleSubtools() {
    co_return co_await plain<QList<AiSubtoolEntity>>(RequestType::GET, scopedRead("/Aggregator/Subtools"));
}

QCoro::Task<APIResponse<AiWriteResultEntity>> AiConsoleEndpoints::createAiConsoleAggregator(AiAggregatorEntity aggregator) {
    co_return co_await plain<AiWriteResultEntity>(RequestType::POST, ai("/Aggregator/Create"), aiAggregatorPayload(aggregator));
}

QCoro::Task<APIResponse<AiWriteResultEntity>> AiConsoleEndpoints::updateAiConsoleAggregator(AiAggregatorEntity aggregator) {
    co_return co_await plain<AiWriteResultEntity>(RequestType::PUT, ai("/Aggregator/Update"), aiAggregatorPayload(aggregator));
}

QCoro::Task<APIResponse<Json>> AiConsoleEndpoints::deleteAiConsoleAggregator(qint64 id) {
    co_return co_await plain(RequestType::DELETE, byId("/Aggregator/Delete", id));
}

// ---- rules ----

QCoro::Task<APIResponse<QList<AiRuleEntity>>> AiConsoleEndpoints::getAiConsoleRules() {
    co_return co_await plain<QList<AiRuleEntity>>(RequestType::GET, scopedRead("/Qa/ListRules"));
}

QCoro::Task<APIResponse<QList<AiRulePresetGroupEntity>>> AiConsoleEndpoints::getAiConsoleRulePresets() {
    co_return co_await plain<QList<AiRulePresetGroupEntity>>(RequestType::GET, ai("/Qa/ListRulePresets")); // the same for every store
}

QCoro::Task<APIResponse<AiWriteResultEntity>> AiConsoleEndpoints::setAiConsoleRulePreset(QString category, std::optional<qint64> presetId) {
    Json body = Json::object();
    body["category"] = category;
    body["presetId"] = orNull(presetId);
    co_return co_await plain<AiWriteResultEntity>(RequestType::POST, ai("/Qa/SetRulePreset"), aiScoped(body));
}

QCoro::Task<APIResponse<AiWriteResultEntity>> AiConsoleEndpoints::createAiConsoleRule(bool isActive, QString ruleText) {
    co_return co_await plain<AiWriteResultEntity>(RequestType::POST, ai("/Qa/CreateRule"), ruleBody(std::nullopt, ruleText, 0, isActive));
}

QCoro::Task<APIResponse<AiWriteResultEntity>> AiConsoleEndpoints::updateAiConsoleRule(qint64 displayOrder, qint64 id, bool isActive,
                                                                                     QString ruleText) {
    co_return co_await plain<AiWriteResultEntity>(RequestType::PUT, ai("/Qa/UpdateRule"), ruleBody(id, ruleText, displayOrder, isActive));
}

QCoro::Task<APIResponse<Json>> AiConsoleEndpoints::deleteAiConsoleRule(qint64 id) {
    co_return co_await plain(RequestType::DELETE, byId("/Qa/DeleteRule", id));
}

// ---- questions and answers ----

QCoro::Task<APIResponse<QList<AiQaGroupEntity>>> AiConsoleEndpoints::getAiConsoleQa() {
    co_return co_await plain<QList<AiQaGroupEntity>>(RequestType::GET, scopedRead("/Qa/List"));
}

QCoro::Task<APIResponse<AiWriteResultEntity>> AiConsoleEndpoints::createAiConsoleQa(QString answer, std::optional<qint64> groupId,
                                                                                   bool isActive, QString question) {
    co_return co_await plain<AiWriteResultEntity>(RequestType::POST, ai("/Qa/Create"),
                                                  qaBody(std::nullopt, question, answer, groupId, 0, isActive));
}

QCoro::Task<APIResponse<AiWriteResultEntity>> AiConsoleEndpoints::updateAiConsoleQa(QString answer, qint64 displayOrder,
                                                                                   std::optional<qint64> groupId, qint64 id, bool isActive,
                                                                                   QString question) {
    co_return co_await plain<AiWriteResultEntity>(RequestType::PUT, ai("/Qa/Update"),
                                                  qaBody(id, question, answer, groupId, displayOrder, isActive));
}

QCoro::Task<APIResponse<Json>> AiConsoleEndpoints::deleteAiConsoleQa(qint64 id) {
    co_return co_await plain(RequestType::DELETE, byId("/Qa/Delete", id));
}

// ---- reference terms ----

QCoro::Task<APIResponse<QList<AiReferenceEntity>>> AiConsoleEndpoints::getAiConsoleReferences() {
    co_return co_await plain<QList<AiReferenceEntity>>(RequestType::GET, scopedRead("/Qa/ListReferences"));
}

QCoro::Task<APIResponse<QList<AiReferenceLanguageEntity>>> AiConsoleEndpoints::getAiConsoleReferenceLanguages() {
    co_return co_await plain<QList<AiReferenceLanguageEntity>>(RequestType::GET, scopedRead("/Qa/ListReferenceLanguages"));
}

QCoro::Task<APIResponse<Json>> AiConsoleEndpoints::addAiConsoleReferenceLanguage(QString languageCode) {
    Json body = Json::object();
    body["languageCode"] = languageCode;
    co_return co_await plain(RequestType::POST, ai("/Qa/AddReferenceLanguage"), aiScoped(body));
}

QCoro::Task<APIResponse<Json>> AiConsoleEndpoints::removeAiConsoleReferenceLanguage(QString languageCode) {
    // The code is typed by the merchant: encoded, so that it cannot add keys to the query.
    co_return co_await plain(RequestType::DELETE,
                             scopedRead("/Qa/RemoveReferenceLanguage") + QStringLiteral("&code=") + calls::encoded(languageCode));
}

QCoro::Task<APIResponse<AiWriteResultEntity>> AiConsoleEndpoints::createAiConsoleReference(bool isActive, Json terms) {
    co_return co_await plain<AiWriteResultEntity>(RequestType::POST, ai("/Qa/CreateReference"),
                                                  referenceBody(std::nullopt, terms, 0, isActive));
}

QCoro::Task<APIResponse<AiWriteResultEntity>> AiConsoleEndpoints::updateAiConsoleReference(qint64 displayOrder, qint64 id, bool isActive,
                                                                                          Json terms) {
    co_return co_await plain<AiWriteResultEntity>(RequestType::PUT, ai("/Qa/UpdateReference"),
                                                  referenceBody(id, terms, displayOrder, isActive));
}

QCoro::Task<APIResponse<Json>> AiConsoleEndpoints::deleteAiConsoleReference(qint64 id) {
    co_return co_await plain(RequestType::DELETE, byId("/Qa/DeleteReference", id));
}

// ---- test chat ----

AiChatStream* AiConsoleEndpoints::sendAiConsoleChat(Json messages, QObject* parent) {
    Json body = Json::object();
    body["messages"] = messages.is_array() ? std::move(messages) : Json::array();
    body["maxTokens"] = 1024;
    body["temperature"] = 0.3;
    auto* stream = new AiChatStream(nullptr, parent);
    auto* source = net::APIManager::instance().requestSSEUsing(std::move(body), APICaller::loginToken(), ai("/SendStream"), stream);
    stream->attach(source);
    return stream;
}

AiChatStream::AiChatStream(net::SSEStream* source, QObject* parent) : QObject(parent) {
    if (source) attach(source);
}

void AiChatStream::attach(net::SSEStream* source) {
    m_source = source;
    connect(source, &net::SSEStream::objectReceived, this, [this](const Json& object) {
        if (m_closed) return;
        std::optional<AiChatEventEntity> event;
        try {
            event = JsonConvert::fromJsonAsT<AiChatEventEntity>(object);
        } catch (const ConversionError&) {
        } catch (const nlohmann::json::exception&) {
        }
        if (!event) {
            m_source->cancel();
            end(QStringLiteral("unavailable"));
            return;
        }
        emit eventReceived(*event);
    });
    connect(source, &net::SSEStream::failed, this, [this](const net::SSEFailure& failure) { end(errorCodeOf(failure)); });
    connect(source, &net::SSEStream::finished, this, [this] {
        if (m_closed) return;
        m_closed = true;
        emit finished();
    });
}

void AiChatStream::start() {
    if (m_source && !m_closed) m_source->start();
}

void AiChatStream::cancel() {
    if (m_closed) return;
    m_closed = true;
    if (m_source) m_source->cancel();
}

void AiChatStream::end(const QString& errorCode) {
    if (m_closed) return;
    m_closed = true;
    AiChatEventEntity event;
    event.type = QStringLiteral("error");
    event.code = errorCode;
    emit eventReceived(event);
    emit finished();
}

// ---- automatic replies ----

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> AiConsoleEndpoints::getAiAutoReply() {
    co_return co_await calls::envelope<bool>(RequestType::GET, QStringLiteral("/api/Core/Merchant/GetAiAutoReply"));
}

QCoro::Task<APIResponse<IsSuccessEntity<bool>>> AiConsoleEndpoints::setAiAutoReply(bool enabled) {
    Json body = Json::object();
    body["Enabled"] = enabled;
    co_return co_await calls::envelope<bool>(RequestType::POST, QStringLiteral("/api/Core/Merchant/SetAiAutoReply"), std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<AutoReplyScheduleEntity>>> AiConsoleEndpoints::getAutoReplySchedule() {
    co_return co_await calls::envelope<AutoReplyScheduleEntity>(RequestType::GET, QStringLiteral("/api/v1/Messaging/WhatsAppAutoReply/GetSchedule"),
                                                                {}, false);
}

QCoro::Task<APIResponse<IsSuccessEntity<AutoReplyScheduleEntity>>> AiConsoleEndpoints::saveAutoReplySchedule(AutoReplyScheduleEntity schedule) {
    Json hours = Json::array();
    for (const AutoReplyHoursEntity& entry : schedule.hours.value_or(QList<AutoReplyHoursEntity>())) {
        Json window = Json::object();
        window["DayOfWeek"] = orNull(entry.dayOfWeek);
        window["StartMinute"] = orNull(entry.startMinute);
        window["EndMinute"] = orNull(entry.endMinute);
        hours.push_back(std::move(window));
    }
    Json body = Json::object();
    body["ScheduleMode"] = schedule.scheduleMode.value_or(0);
    body["TimeZoneId"] = orNull(schedule.timeZoneId);
    body["HumanPauseMinutes"] = schedule.humanPauseMinutes.value_or(0);
    body["AdChatsAlwaysReply"] = schedule.adChatsAlwaysReply.value_or(false);
    body["Hours"] = std::move(hours);
    co_return co_await calls::envelope<AutoReplyScheduleEntity>(RequestType::POST,
                                                                QStringLiteral("/api/v1/Messaging/WhatsAppAutoReply/SaveSchedule"), std::move(body));
}

} // namespace velmora::api
