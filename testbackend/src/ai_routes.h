#pragma once

// The AI console calls of the test backend, under "/api/VelmoraAi/". Like the platform, it takes the
// merchant from the bearer token (its "MerchantID" claim) and refuses a call whose "merchantId" scope
// (in the query for reads, in the body for writes) names another merchant: 401 without a readable login
// token, 403 for another merchant's scope. Answers are plain JSON (no envelope); the chat answers as a
// server-sent-event stream: the demo assistant's reply in the language of the last question (a status,
// a product search with its pictures, the words in pieces, the tokens and the cost). The auto-reply
// switch and its schedule are ordinary envelope calls, kept for the run.
// Kept in the store file: the auto-reply switch and its schedule, the questions and answers, the rules,
// references, tools and aggregators, and each merchant's term languages. The streamed chat changes nothing.

#include "core/json.h"
#include "kept_lists.h"

#include <QHash>
#include <QString>

#include <optional>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;
struct Answer;

class AiRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kPrefix = "/api/VelmoraAi/";
    static constexpr const char* kGetAutoReplyPath = "/api/Core/Merchant/GetAiAutoReply";
    static constexpr const char* kSetAutoReplyPath = "/api/Core/Merchant/SetAiAutoReply";
    static constexpr const char* kGetSchedulePath = "/api/v1/Messaging/WhatsAppAutoReply/GetSchedule";
    static constexpr const char* kSaveSchedulePath = "/api/v1/Messaging/WhatsAppAutoReply/SaveSchedule";

    // Installs handlers for every verb on the prefix (the backend must outlive this object). An exact
    // answer set on the backend for a path takes precedence over these.
    explicit AiRoutes(TestBackend& backend);

    // The plain JSON answer of a path under the prefix ("Tool/List"), in place of the stored lists below;
    // a path the store does not keep answers [] to a read and {"id": 1} to a write.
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

    // The other stored lists, each the platform's entries (no "merchantId"; an "arabic" map holds the
    // texts an Arabic request reads instead) and the merchants' own. A create adds an own entry, an
    // update changes one of the caller's own, a delete removes one of the caller's own ("id" in the
    // query); another merchant's or the platform's entry is refused (403).
    Json rules;
    Json references;
    Json tools;
    Json aggregators;
    // The languages of each merchant's terms (merchant id as text to a list of codes).
    Json referenceLanguages = Json::object();

    // Everything above as the store file keeps it.
    [[nodiscard]] Json kept() const;
    void restore(const Json& kept);

private:
    [[nodiscard]] Answer answer(const RecordedRequest& request);
    [[nodiscard]] Answer questionsAnswer(const QString& rest, const RecordedRequest& request,
                                         qint64 merchant);
    // A write or a read of one of the stored lists; nothing when the path names none.
    [[nodiscard]] std::optional<Answer> listAnswer(const QString& rest, const RecordedRequest& request,
                                                   qint64 merchant);
    [[nodiscard]] Answer setRulePreset(const RecordedRequest& request, qint64 merchant);
    [[nodiscard]] Answer languagesAnswer(const QString& rest, const RecordedRequest& request,
                                         qint64 merchant);

    QHash<QString, Json> m_answers;
    LastIds& m_ids;
};

} // namespace velmora::testbackend
