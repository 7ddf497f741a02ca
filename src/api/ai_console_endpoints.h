#pragma once

// The AI console calls of the endpoint catalogue. Call them as
// APICaller::instance().aiConsole().method(…). Definitions in ai_console_endpoints.cpp.
//
// The console's own calls lie under "/api/VelmoraAi", carry no envelope (the request layer converts the
// whole answer) and carry the scope: channel type 4 and the signed-in merchant, in the query for reads and
// at the head of the body for writes. The auto-reply switch and schedule are ordinary envelope calls.

#include "api/endpoints.h"
#include "models/messaging/ai_console_records.h"
#include "net/call.h"

#include <QList>
#include <QObject>

namespace velmora::net {
class SSEStream;
}

namespace velmora::api {

// What a rule, a question or a reference term says; an update names the entry by its id beside it.
struct AiRuleRequest {
    QString ruleText;
    qint64 displayOrder = 0;
    bool isActive = true;
    VELMORA_REQUEST(AiRuleRequest)
};
struct AiQaRequest {
    QString question;
    QString answer;
    std::optional<qint64> groupId;
    qint64 displayOrder = 0;
    bool isActive = true;
    VELMORA_REQUEST(AiQaRequest)
};
// terms: language code → text, sent as one JSON text.
struct AiReferenceRequest {
    Json terms = Json::object();
    qint64 displayOrder = 0;
    bool isActive = true;
    VELMORA_REQUEST(AiReferenceRequest)
};

// The streamed answer of the test chat: one event per server event, in order; a failure becomes one last
// event {"type": "error", "code": …} ("session_expired" for 401, "not_permitted" for 403, "unavailable"
// otherwise) and the stream ends. Nothing is sent before start(); cancel() aborts the request and nothing
// more is emitted. Listeners delete the stream with deleteLater().
class AiChatStream : public QObject {
    Q_OBJECT
public:
    // Follows the source's events; the source should belong to this stream.
    explicit AiChatStream(net::SSEStream* source, QObject* parent = nullptr);
    void attach(net::SSEStream* source);
    void start();
    void cancel();
    [[nodiscard]] bool isClosed() const { return m_closed; }

signals:
    void eventReceived(const velmora::AiChatEventEntity& event);
    void finished();

private:
    void end(const QString& errorCode);

    net::SSEStream* m_source = nullptr;
    bool m_closed = false;
};

class AiConsoleEndpoints : public Endpoints {
public:
    using Endpoints::Endpoints;

    // channelTypeId 4, then merchantId the signed-in merchant when one is known.
    [[nodiscard]] static net::Query aiScope();
    // A new map: "channelTypeId" 4, "merchantId" (or null), then the entries of the given map in order.
    [[nodiscard]] static Json aiScoped(const Json& body);
    [[nodiscard]] static Json aiToolPayload(const AiToolEntity& tool);
    [[nodiscard]] static Json aiAggregatorPayload(const AiAggregatorEntity& aggregator);

    // ---- tools ----
    [[nodiscard]] Reply<QList<AiToolEntity>> getAiConsoleTools();
    [[nodiscard]] Reply<AiWriteResultEntity> createAiConsoleTool(AiToolEntity tool);
    [[nodiscard]] Reply<AiWriteResultEntity> updateAiConsoleTool(AiToolEntity tool);
    [[nodiscard]] Reply<Json> deleteAiConsoleTool(qint64 id);

    // ---- multi-step tools ----
    [[nodiscard]] Reply<QList<AiAggregatorEntity>> getAiConsoleAggregators();
    [[nodiscard]] Reply<QList<AiSubtoolEntity>> getAiConsoleSubtools();
    [[nodiscard]] Reply<AiWriteResultEntity> createAiConsoleAggregator(AiAggregatorEntity aggregator);
    [[nodiscard]] Reply<AiWriteResultEntity> updateAiConsoleAggregator(AiAggregatorEntity aggregator);
    [[nodiscard]] Reply<Json> deleteAiConsoleAggregator(qint64 id);

    // ---- rules ----
    [[nodiscard]] Reply<QList<AiRuleEntity>> getAiConsoleRules();
    [[nodiscard]] Reply<QList<AiRulePresetGroupEntity>> getAiConsoleRulePresets();
    [[nodiscard]] Reply<AiWriteResultEntity> setAiConsoleRulePreset(QString category,
                                                                    std::optional<qint64> presetId);
    [[nodiscard]] Reply<AiWriteResultEntity> createAiConsoleRule(AiRuleRequest rule);
    [[nodiscard]] Reply<AiWriteResultEntity> updateAiConsoleRule(qint64 id, AiRuleRequest rule);
    [[nodiscard]] Reply<Json> deleteAiConsoleRule(qint64 id);

    // ---- questions and answers ----
    [[nodiscard]] Reply<QList<AiQaGroupEntity>> getAiConsoleQa();
    [[nodiscard]] Reply<AiWriteResultEntity> createAiConsoleQa(AiQaRequest qa);
    [[nodiscard]] Reply<AiWriteResultEntity> updateAiConsoleQa(qint64 id, AiQaRequest qa);
    [[nodiscard]] Reply<Json> deleteAiConsoleQa(qint64 id);

    // ---- reference terms ----
    [[nodiscard]] Reply<QList<AiReferenceEntity>> getAiConsoleReferences();
    [[nodiscard]] Reply<QList<AiReferenceLanguageEntity>> getAiConsoleReferenceLanguages();
    [[nodiscard]] Reply<Json> addAiConsoleReferenceLanguage(QString languageCode);
    [[nodiscard]] Reply<Json> removeAiConsoleReferenceLanguage(QString languageCode);
    [[nodiscard]] Reply<AiWriteResultEntity> createAiConsoleReference(AiReferenceRequest reference);
    [[nodiscard]] Reply<AiWriteResultEntity> updateAiConsoleReference(qint64 id,
                                                                      AiReferenceRequest reference);
    [[nodiscard]] Reply<Json> deleteAiConsoleReference(qint64 id);

    // ---- test chat ----
    // messages: the conversation so far, a JSON list of {"role", "content"} maps, the new message last.
    // The stream belongs to `parent`.
    [[nodiscard]] AiChatStream* sendAiConsoleChat(Json messages, QObject* parent = nullptr);

    // ---- automatic replies ----
    [[nodiscard]] Reply<bool> getAiAutoReply();
    [[nodiscard]] Reply<bool> setAiAutoReply(bool enabled);
    [[nodiscard]] Reply<AutoReplyScheduleEntity> getAutoReplySchedule();
    [[nodiscard]] Reply<AutoReplyScheduleEntity> saveAutoReplySchedule(AutoReplyScheduleEntity schedule);
};

} // namespace velmora::api
