#pragma once

// The AI console calls of the test backend, under "/api/VelmoraAi/". Like the platform, it takes the
// merchant from the bearer token (its "MerchantID" claim) and refuses a call whose "merchantId" scope
// (in the query for reads, in the body for writes) names another merchant: 401 without a readable login
// token, 403 for another merchant's scope. Answers are plain JSON (no envelope); the chat answers as a
// server-sent-event stream.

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

    // Installs handlers for every verb on the prefix (the backend must outlive this object). An exact
    // answer set on the backend for a path takes precedence over these.
    explicit AiRoutes(TestBackend& backend);

    // The plain JSON answer of a path under the prefix ("Tool/List"); lists answer [] and writes
    // {"id": 1} until set.
    void setAnswer(const QString& rest, Json answer) { m_answers.insert(rest, std::move(answer)); }

private:
    [[nodiscard]] Answer answer(const RecordedRequest& request) const;

    QHash<QString, Json> m_answers;
};

} // namespace velmora::testbackend
