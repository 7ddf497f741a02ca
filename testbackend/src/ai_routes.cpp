#include "ai_routes.h"

#include "auth_routes.h"
#include "event_stream.h"
#include "test_backend.h"

#include <QUrlQuery>

namespace velmora::testbackend {

namespace {
// The scope's merchant as sent: nothing when the call carries no "merchantId" at all.
std::optional<Json> scopeOf(const RecordedRequest& request) {
    if (request.method == QLatin1String("GET") || request.method == QLatin1String("DELETE")) {
        const QUrlQuery query(request.query);
        if (!query.hasQueryItem(QStringLiteral("merchantId"))) return std::nullopt;
        bool ok = false;
        const qint64 id = query.queryItemValue(QStringLiteral("merchantId")).toLongLong(&ok);
        return ok ? Json(id) : Json("unreadable");
    }
    const Json body = request.json();
    if (!body.is_object() || !body.contains("merchantId")) return std::nullopt;
    return body["merchantId"];
}
} // namespace

AiRoutes::AiRoutes(TestBackend& backend) {
    for (const char* method : {"GET", "POST", "PUT", "DELETE"})
        backend.setPrefixHandler(QLatin1String(method), QLatin1String(kPrefix),
                                 [this](const RecordedRequest& r) { return answer(r); });
}

Answer AiRoutes::answer(const RecordedRequest& request) const {
    const std::optional<qint64> merchant = AuthRoutes::merchantOf(request);
    if (!merchant) return Answer::withStatus(401);
    if (const auto scope = scopeOf(request); scope && *scope != Json(*merchant))
        return Answer::withStatus(403);

    const QString rest = request.path.mid(qsizetype(qstrlen(kPrefix)));
    if (rest == QLatin1String("SendStream"))
        return eventStream({{R"(data: {"type":"token","text":"Hello"})"
                             "\n\n",
                             0},
                            {R"(data: {"type":"usage","totalIn":12,"totalOut":3})"
                             "\n\n",
                             10}});
    if (const auto it = m_answers.constFind(rest); it != m_answers.cend()) return Answer::json(*it);
    if (request.method == QLatin1String("GET")) return Answer::json(Json::array());
    if (request.method == QLatin1String("DELETE")) return Answer::json(Json::object({{"success", true}}));
    return Answer::json(Json::object({{"id", 1}}));
}

} // namespace velmora::testbackend
