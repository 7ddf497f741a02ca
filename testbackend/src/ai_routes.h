#pragma once

// The AI console calls of the test backend, under "/api/VelmoraAi/". Like the platform, it takes the
// merchant from the bearer token (its "MerchantID" claim) and refuses a call whose "merchantId" scope
// (in the query for reads, in the body for writes) names another merchant: 401 without a readable login
// token, 403 for another merchant's scope. Answers are plain JSON (no envelope); the chat answers as a
// server-sent-event stream: the demo assistant's reply in the language of the last question (a status,
// a product search with its pictures, the words in pieces, the tokens and the cost). The auto-reply
// switch and its schedule are ordinary envelope calls, kept for the run.

#include "core/json.h"

#include <QHash>
#include <QString>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;
struct Answer;

class AiRoutes {
public:
    static constexpr const char* kPrefix = "/api/VelmoraAi/";
    static constexpr const char* kGetAutoReplyPath = "/api/Core/Merchant/GetAiAutoReply";
    static constexpr const char* kSetAutoReplyPath = "/api/Core/Merchant/SetAiAutoReply";
    static constexpr const char* kGetSchedulePath = "/api/v1/Messaging/WhatsAppAutoReply/GetSchedule";
    static constexpr const char* kSaveSchedulePath = "/api/v1/Messaging/WhatsAppAutoReply/SaveSchedule";

    // Installs handlers for every verb on the prefix (the backend must outlive this object). An exact
    // answer set on the backend for a path takes precedence over these.
    explicit AiRoutes(TestBackend& backend);

    // The plain JSON answer of a path under the prefix ("Tool/List"); lists answer [] and writes
    // {"id": 1} until set.
    void setAnswer(const QString& rest, Json answer) { m_answers.insert(rest, std::move(answer)); }

    // The demo assistant's streamed reply to the conversation of a "SendStream" body.
    [[nodiscard]] static Answer demoChat(const RecordedRequest& request);

    // The account's auto-reply switch and its stored schedule (camel-case keys, as GetSchedule answers).
    bool autoReply = false;
    Json schedule = Json{{"scheduleMode", 0},
                         {"timeZoneId", "Asia/Muscat"},
                         {"humanPauseMinutes", 0},
                         {"adChatsAlwaysReply", false},
                         {"hours", Json::array()}};

    // The stored questions and answers ("Qa/List"): the platform's groups (wordings without
    // "merchantId") and the merchants' own; writes add and change the caller's own wordings only.
    Json questions;

private:
    [[nodiscard]] Answer answer(const RecordedRequest& request);
    [[nodiscard]] Answer questionsAnswer(const QString& rest, const RecordedRequest& request,
                                         qint64 merchant);

    QHash<QString, Json> m_answers;
    qint64 m_nextId = 100;
};

} // namespace velmora::testbackend
