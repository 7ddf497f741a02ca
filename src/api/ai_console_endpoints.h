#pragma once

// The AI console calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in ai_console_endpoints.cpp.
//
// The console's own calls lie under "/api/VelmoraAi", carry no envelope (the request layer converts the
// whole answer) and carry the scope: channel type 4 and the signed-in merchant, in the query for reads and
// at the head of the body for writes. The auto-reply switch and schedule are ordinary envelope calls.

#include "api/endpoint_types.h"
#include "models/messaging/ai_console_records.h"

#include <QList>
#include <QObject>


namespace velmora::net {
class SSEStream;
}

namespace velmora::api {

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

class AiConsoleEndpoints {
public:
    // API base address + "/api/VelmoraAi".
    [[nodiscard]] static QString aiBaseURL();
    // "?channelTypeId=4", then "&merchantId=" the signed-in merchant when one is known.
    [[nodiscard]] static QString aiScopeQuery();
    // A new map: "channelTypeId" 4, "merchantId" (or null), then the entries of the given map in order.
    [[nodiscard]] static Json aiScoped(const Json& body);
    [[nodiscard]] static Json aiToolPayload(const AiToolEntity& tool);
    [[nodiscard]] static Json aiAggregatorPayload(const AiAggregatorEntity& aggregator);

    // ---- tools ----
    [[nodiscard]] QCoro::Task<APIResponse<QList<AiToolEntity>>> getAiConsoleTools();
    [[nodiscard]] QCoro::Task<APIResponse<AiWriteResultEntity>> createAiConsoleTool(AiToolEntity tool);
    [[nodiscard]] QCoro::Task<APIResponse<AiWriteResultEntity>> updateAiConsoleTool(AiToolEntity tool);
    [[nodiscard]] QCoro::Task<APIResponse<Json>> deleteAiConsoleTool(qint64 id);

    // ---- multi-step tools ----
    [[nodiscard]] QCoro::Task<APIResponse<QList<AiAggregatorEntity>>> getAiConsoleAggregators();
    [[nodiscard]] QCoro::Task<APIResponse<QList<AiSubtoolEntity>>> getAiConsoleSubtools();
    [[nodiscard]] QCoro::Task<APIResponse<AiWriteResultEntity>> createAiConsoleAggregator(AiAggregatorEntity aggregator);
    [[nodiscard]] QCoro::Task<APIResponse<AiWriteResultEntity>> updateAiConsoleAggregator(AiAggregatorEntity aggregator);
    [[nodiscard]] QCoro::Task<APIResponse<Json>> deleteAiConsoleAggregator(qint64 id);

    // ---- rules ----
    [[nodiscard]] QCoro::Task<APIResponse<QList<AiRuleEntity>>> getAiConsoleRules();
    [[nodiscard]] QCoro::Task<APIResponse<QList<AiRulePresetGroupEntity>>> getAiConsoleRulePresets();
    [[nodiscard]] QCoro::Task<APIResponse<AiWriteResultEntity>> setAiConsoleRulePreset(QString category, std::optional<qint64> presetId);
    [[nodiscard]] QCoro::Task<APIResponse<AiWriteResultEntity>> createAiConsoleRule(bool isActive, QString ruleText);
    [[nodiscard]] QCoro::Task<APIResponse<AiWriteResultEntity>> updateAiConsoleRule(qint64 displayOrder, qint64 id, bool isActive,
                                                                                    QString ruleText);
    [[nodiscard]] QCoro::Task<APIResponse<Json>> deleteAiConsoleRule(qint64 id);

    // ---- questions and answers ----
    [[nodiscard]] QCoro::Task<APIResponse<QList<AiQaGroupEntity>>> getAiConsoleQa();
    [[nodiscard]] QCoro::Task<APIResponse<AiWriteResultEntity>> createAiConsoleQa(QString answer, std::optional<qint64> groupId,
                                                                                  bool isActive, QString question);
    [[nodiscard]] QCoro::Task<APIResponse<AiWriteResultEntity>> updateAiConsoleQa(QString answer, qint64 displayOrder,
                                                                                  std::optional<qint64> groupId, qint64 id,
                                                                                  bool isActive, QString question);
    [[nodiscard]] QCoro::Task<APIResponse<Json>> deleteAiConsoleQa(qint64 id);

    // ---- reference terms (terms: language code → text, sent as one JSON text) ----
    [[nodiscard]] QCoro::Task<APIResponse<QList<AiReferenceEntity>>> getAiConsoleReferences();
    [[nodiscard]] QCoro::Task<APIResponse<QList<AiReferenceLanguageEntity>>> getAiConsoleReferenceLanguages();
    [[nodiscard]] QCoro::Task<APIResponse<Json>> addAiConsoleReferenceLanguage(QString languageCode);
    [[nodiscard]] QCoro::Task<APIResponse<Json>> removeAiConsoleReferenceLanguage(QString languageCode);
    [[nodiscard]] QCoro::Task<APIResponse<AiWriteResultEntity>> createAiConsoleReference(bool isActive, Json terms);
    [[nodiscard]] QCoro::Task<APIResponse<AiWriteResultEntity>> updateAiConsoleReference(qint64 displayOrder, qint64 id,
                                                                                         bool isActive, Json terms);
    [[nodiscard]] QCoro::Task<APIResponse<Json>> deleteAiConsoleReference(qint64 id);

    // ---- test chat ----
    // messages: the conversation so far, a JSON list of {"role", "content"} maps, the new message last.
    // The stream belongs to `parent`.
    [[nodiscard]] AiChatStream* sendAiConsoleChat(Json messages, QObject* parent = nullptr);

    // ---- automatic replies ----
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> getAiAutoReply();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> setAiAutoReply(bool enabled);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<AutoReplyScheduleEntity>>> getAutoReplySchedule();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<AutoReplyScheduleEntity>>> saveAutoReplySchedule(AutoReplyScheduleEntity schedule);
};

} // namespace velmora::api
