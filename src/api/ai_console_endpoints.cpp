#include "api/ai_console_endpoints.h"

#include "api/endpoint_support.h"
#include "net/layer_hooks.h"
#include "net/sse.h"

namespace velmora::api {

namespace {
// The console answers one channel type: the messaging assistant.
constexpr qint64 kChannelTypeId = 4;

std::optional<qint64> merchantId() {
    const auto& source = net::layerHooks().currentMerchantId;
    return source ? source() : std::nullopt;
}

// The terms travel as one JSON text inside the body, as the server stores them.
Json termsText(const Json& terms) {
    return jsonText(terms.is_object() ? terms : Json::object());
}

// The console's writes: the id first when updating, then the entry, all under the scope.
template <class R> Json entryBody(std::optional<qint64> id, const R& entry) {
    Json body = Json::object();
    if (id) body["id"] = *id;
    entry.appendTo(body);
    return AiConsoleEndpoints::aiScoped(body);
}

struct TermsText { // the terms travel as one JSON text inside the body, as the server stores them
    static Json write(const Json& terms) { return termsText(terms); }
};

// Every console call goes to the console's own base and is answered without an envelope.
template <class T> Reply<T> console(net::APIManager& layer, Call call) {
    return layer.send<T>(std::move(call.on(net::Base::aiConsole)), plain);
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

VELMORA_REQUEST_IMPL(AiRuleRequest, (ruleText, ruleText), (displayOrder, displayOrder), (isActive, isActive))
VELMORA_REQUEST_IMPL(AiQaRequest, (question, question), (answer, answer), (groupId, groupId),
                     (displayOrder, displayOrder), (isActive, isActive))
VELMORA_REQUEST_IMPL(AiReferenceRequest, (terms, terms, TermsText), (displayOrder, displayOrder),
                     (isActive, isActive))

// ---- scope and payloads ----

Query AiConsoleEndpoints::aiScope() {
    Query query;
    query.add(u"channelTypeId", kChannelTypeId).addIf(u"merchantId", merchantId());
    return query;
}

Json AiConsoleEndpoints::aiScoped(const Json& body) {
    Json scoped = Json::object();
    scoped["channelTypeId"] = kChannelTypeId;
    scoped["merchantId"] = orNull(merchantId());
    if (body.is_object())
        for (const auto& [key, value] : body.items())
            scoped[key] = value;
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

Reply<QList<AiToolEntity>> AiConsoleEndpoints::getAiConsoleTools() {
    return console<QList<AiToolEntity>>(m_layer, Call::get(u"/Tool/List", aiScope()));
}

Reply<AiWriteResultEntity> AiConsoleEndpoints::createAiConsoleTool(AiToolEntity tool) {
    return console<AiWriteResultEntity>(m_layer, Call::post(u"/Tool/Create", aiToolPayload(tool)));
}

Reply<AiWriteResultEntity> AiConsoleEndpoints::updateAiConsoleTool(AiToolEntity tool) {
    return console<AiWriteResultEntity>(m_layer, Call::put(u"/Tool/Update", aiToolPayload(tool)));
}

Reply<Json> AiConsoleEndpoints::deleteAiConsoleTool(qint64 id) {
    return console<Json>(m_layer, Call::del(u"/Tool/Delete", Query().add(u"id", id)));
}

// ---- multi-step tools ----

Reply<QList<AiAggregatorEntity>> AiConsoleEndpoints::getAiConsoleAggregators() {
    return console<QList<AiAggregatorEntity>>(m_layer, Call::get(u"/Aggregator/List", aiScope()));
}

Reply<QList<AiSubtoolEntity>> AiConsoleEndpoints::getAiConsoleSubtools() {
    return console<QList<AiSubtoolEntity>>(m_layer, Call::get(u"/Aggregator/Subtools", aiScope()));
}

Reply<AiWriteResultEntity> AiConsoleEndpoints::createAiConsoleAggregator(AiAggregatorEntity aggregator) {
    return console<AiWriteResultEntity>(m_layer,
                                        Call::post(u"/Aggregator/Create", aiAggregatorPayload(aggregator)));
}

Reply<AiWriteResultEntity> AiConsoleEndpoints::updateAiConsoleAggregator(AiAggregatorEntity aggregator) {
    return console<AiWriteResultEntity>(m_layer,
                                        Call::put(u"/Aggregator/Update", aiAggregatorPayload(aggregator)));
}

Reply<Json> AiConsoleEndpoints::deleteAiConsoleAggregator(qint64 id) {
    return console<Json>(m_layer, Call::del(u"/Aggregator/Delete", Query().add(u"id", id)));
}

// ---- rules ----

Reply<QList<AiRuleEntity>> AiConsoleEndpoints::getAiConsoleRules() {
    return console<QList<AiRuleEntity>>(m_layer, Call::get(u"/Qa/ListRules", aiScope()));
}

Reply<QList<AiRulePresetGroupEntity>> AiConsoleEndpoints::getAiConsoleRulePresets() {
    return console<QList<AiRulePresetGroupEntity>>(
        m_layer, Call::get(u"/Qa/ListRulePresets")); // the same for every store
}

Reply<AiWriteResultEntity> AiConsoleEndpoints::setAiConsoleRulePreset(QString category,
                                                                      std::optional<qint64> presetId) {
    Json body = Json::object();
    body["category"] = category;
    body["presetId"] = orNull(presetId);
    return console<AiWriteResultEntity>(m_layer, Call::post(u"/Qa/SetRulePreset", aiScoped(body)));
}

Reply<AiWriteResultEntity> AiConsoleEndpoints::createAiConsoleRule(AiRuleRequest rule) {
    return console<AiWriteResultEntity>(m_layer,
                                        Call::post(u"/Qa/CreateRule", entryBody(std::nullopt, rule)));
}

Reply<AiWriteResultEntity> AiConsoleEndpoints::updateAiConsoleRule(qint64 id, AiRuleRequest rule) {
    return console<AiWriteResultEntity>(m_layer, Call::put(u"/Qa/UpdateRule", entryBody(id, rule)));
}

Reply<Json> AiConsoleEndpoints::deleteAiConsoleRule(qint64 id) {
    return console<Json>(m_layer, Call::del(u"/Qa/DeleteRule", Query().add(u"id", id)));
}

// ---- questions and answers ----

Reply<QList<AiQaGroupEntity>> AiConsoleEndpoints::getAiConsoleQa() {
    return console<QList<AiQaGroupEntity>>(m_layer, Call::get(u"/Qa/List", aiScope()));
}

Reply<AiWriteResultEntity> AiConsoleEndpoints::createAiConsoleQa(AiQaRequest qa) {
    return console<AiWriteResultEntity>(m_layer, Call::post(u"/Qa/Create", entryBody(std::nullopt, qa)));
}

Reply<AiWriteResultEntity> AiConsoleEndpoints::updateAiConsoleQa(qint64 id, AiQaRequest qa) {
    return console<AiWriteResultEntity>(m_layer, Call::put(u"/Qa/Update", entryBody(id, qa)));
}

Reply<Json> AiConsoleEndpoints::deleteAiConsoleQa(qint64 id) {
    return console<Json>(m_layer, Call::del(u"/Qa/Delete", Query().add(u"id", id)));
}

// ---- reference terms ----

Reply<QList<AiReferenceEntity>> AiConsoleEndpoints::getAiConsoleReferences() {
    return console<QList<AiReferenceEntity>>(m_layer, Call::get(u"/Qa/ListReferences", aiScope()));
}

Reply<QList<AiReferenceLanguageEntity>> AiConsoleEndpoints::getAiConsoleReferenceLanguages() {
    return console<QList<AiReferenceLanguageEntity>>(m_layer,
                                                     Call::get(u"/Qa/ListReferenceLanguages", aiScope()));
}

Reply<Json> AiConsoleEndpoints::addAiConsoleReferenceLanguage(QString languageCode) {
    Json body = Json::object();
    body["languageCode"] = languageCode;
    return console<Json>(m_layer, Call::post(u"/Qa/AddReferenceLanguage", aiScoped(body)));
}

Reply<Json> AiConsoleEndpoints::removeAiConsoleReferenceLanguage(QString languageCode) {
    // The code is typed by the merchant: encoded, so that it cannot add keys to the query.
    return console<Json>(m_layer,
                         Call::del(u"/Qa/RemoveReferenceLanguage", aiScope().add(u"code", languageCode)));
}

Reply<AiWriteResultEntity> AiConsoleEndpoints::createAiConsoleReference(AiReferenceRequest reference) {
    return console<AiWriteResultEntity>(
        m_layer, Call::post(u"/Qa/CreateReference", entryBody(std::nullopt, reference)));
}

Reply<AiWriteResultEntity> AiConsoleEndpoints::updateAiConsoleReference(qint64 id,
                                                                        AiReferenceRequest reference) {
    return console<AiWriteResultEntity>(m_layer, Call::put(u"/Qa/UpdateReference", entryBody(id, reference)));
}

Reply<Json> AiConsoleEndpoints::deleteAiConsoleReference(qint64 id) {
    return console<Json>(m_layer, Call::del(u"/Qa/DeleteReference", Query().add(u"id", id)));
}

// ---- test chat ----

AiChatStream* AiConsoleEndpoints::sendAiConsoleChat(Json messages, QObject* parent) {
    Json body = Json::object();
    body["messages"] = messages.is_array() ? std::move(messages) : Json::array();
    body["maxTokens"] = 1024;
    body["temperature"] = 0.3;
    auto* stream = new AiChatStream(nullptr, parent);
    const Call call = Call::post(u"/SendStream").on(net::Base::aiConsole);
    auto* source =
        m_layer.requestSSEUsing(std::move(body), m_layer.tokenOf(call), m_layer.addressOf(call), stream);
    stream->attach(source);
    return stream;
}

AiChatStream::AiChatStream(net::SSEStream* source, QObject* parent)
    : QObject(parent) {
    if (source) attach(source);
}

void AiChatStream::attach(net::SSEStream* source) {
    m_source = source;
    connect(source, &net::SSEStream::objectReceived, this, [this](const Json& object) {
        if (m_closed) return;
        std::optional<AiChatEventEntity> event;
        try {
            event = net::decodeAs<AiChatEventEntity>(object);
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
    connect(source, &net::SSEStream::failed, this,
            [this](const net::SSEFailure& failure) { end(errorCodeOf(failure)); });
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

Reply<bool> AiConsoleEndpoints::getAiAutoReply() {
    return m_layer.send<bool>(Call::get(u"/api/Core/Merchant/GetAiAutoReply"), envelope);
}

Reply<bool> AiConsoleEndpoints::setAiAutoReply(bool enabled) {
    return m_layer.send<bool>(Call::post(u"/api/Core/Merchant/SetAiAutoReply", Json{{"Enabled", enabled}}),
                              envelope);
}

Reply<AutoReplyScheduleEntity> AiConsoleEndpoints::getAutoReplySchedule() {
    return m_layer.send<AutoReplyScheduleEntity>(
        Call::get(u"/api/v1/Messaging/WhatsAppAutoReply/GetSchedule"), silent);
}

Reply<AutoReplyScheduleEntity> AiConsoleEndpoints::saveAutoReplySchedule(AutoReplyScheduleEntity schedule) {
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
    return m_layer.send<AutoReplyScheduleEntity>(
        Call::post(u"/api/v1/Messaging/WhatsAppAutoReply/SaveSchedule", std::move(body)), envelope);
}

} // namespace velmora::api

#include "moc_ai_console_endpoints.cpp"
