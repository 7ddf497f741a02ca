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

// The text of the conversation's last message.
QString lastQuestion(const Json& body) {
    if (!body.is_object() || !body.contains("messages") || !body["messages"].is_array()) return {};
    const Json& messages = body["messages"];
    if (messages.empty() || !messages.back().is_object()) return {};
    const Json content = messages.back().value("content", Json());
    return content.is_string() ? QString::fromStdString(content.get<std::string>()) : QString();
}

bool readsArabic(const QString& text, bool fallback) {
    int arabic = 0;
    int latin = 0;
    for (const QChar c : text) {
        if (!c.isLetter()) continue;
        if (c.script() == QChar::Script_Arabic)
            ++arabic;
        else
            ++latin;
    }
    return arabic + latin == 0 ? fallback : arabic > latin;
}

QByteArray frame(const Json& event) {
    return "data: " + QByteArray::fromStdString(event.dump()) + "\n\n";
}

Json image(const QString& origin, const char* file, const char* title) {
    const std::string address =
        (origin + QStringLiteral("/demo/images/") + QLatin1String(file)).toStdString();
    return Json{{"title", title}, {"imageUrl", address}, {"thumbnailUrl", address}, {"source", "catalog"}};
}
} // namespace

Answer AiRoutes::demoChat(const RecordedRequest& request) {
    const Json body = request.json();
    const bool arabic = readsArabic(lastQuestion(body), request.asksArabic());
    const QString answer =
        arabic ? QStringLiteral(
                     "أهلًا بك! نعم، عود رويال 100 مل ومسك العنبر 50 مل متوفران الآن. الطلبات قبل الساعة "
                     "الثانية ظهرًا تصل في اليوم نفسه داخل مسقط، والتوصيل مجاني فوق 20 ريالًا. هل أرسل لك "
                     "رابط الطلب؟")
               : QStringLiteral(
                     "Hello! Yes, Oud Royale 100 ml and Amber Musk 50 ml are both in stock. Orders placed "
                     "before 2 pm arrive the same day in Muscat, and delivery is free above 20 OMR. Shall I "
                     "send you the link to order?");
    QList<QPair<QByteArray, int>> pieces;
    pieces.append({frame(Json{{"type", "status"},
                              {"message", arabic ? "أقرأ الأسئلة والقواعد التي أعددتها…"
                                                 : "Reading your questions and rules…"}}),
                   0});
    pieces.append({frame(Json{{"type", "tool_start"}, {"name", "product_search"}}), 400});
    pieces.append(
        {frame(
             Json{{"type", "tool_result"},
                  {"name", "product_search"},
                  {"images", Json::array({image(request.origin(), "oud-royale.png", "Oud Royale 100 ml"),
                                          image(request.origin(), "amber-musk.png", "Amber Musk 50 ml")})}}),
         600});
    // The words arrive a few at a time, as a model writes them.
    const QStringList words = answer.split(u' ');
    for (qsizetype i = 0; i < words.size(); i += 3) {
        const QString piece =
            words.mid(i, 3).join(u' ') + (i + 3 < words.size() ? QStringLiteral(" ") : QString());
        pieces.append({frame(Json{{"type", "token"}, {"text", piece.toStdString()}}), i == 0 ? 300 : 60});
    }
    const qint64 tokensIn = 1180 + qint64(body.dump().size() / 4);
    const qint64 tokensOut = qint64(answer.size() / 3);
    pieces.append({frame(Json{{"type", "usage"}, {"totalIn", tokensIn}, {"totalOut", tokensOut}}), 80});
    pieces.append({frame(Json{{"type", "cost"},
                              {"amount", double(tokensIn) * 0.0000025 + double(tokensOut) * 0.00001},
                              {"currencyCode", "OMR"},
                              {"decimals", 3}}),
                   40});
    return eventStream(pieces);
}

namespace {
Json wording(qint64 id, std::optional<qint64> merchant, qint64 group, const char* question,
             const char* answer) {
    Json w{{"id", id},         {"channelTypeId", 4}, {"groupId", group}, {"question", question},
           {"answer", answer}, {"displayOrder", 0},  {"isActive", true}, {"embedded", true}};
    if (merchant) w["merchantId"] = *merchant;
    return w;
}

// The demo merchant's questions in both languages, and one of the platform's.
Json demoQuestions() {
    const qint64 demo = AuthRoutes::kDemoMerchantId;
    return Json::array(
        {Json{{"groupId", 1},
              {"displayOrder", 0},
              {"variants",
               Json::array(
                   {wording(11, demo, 1, "How long does delivery take?",
                            "Inside Muscat orders placed before 2 pm arrive the same day; elsewhere in Oman "
                            "within two working days."),
                    wording(12, demo, 1, "كم يستغرق التوصيل؟",
                            "داخل مسقط تصل الطلبات قبل الساعة الثانية ظهرًا في اليوم نفسه، وفي باقي "
                            "عُمان خلال يومي عمل.")})}},
         Json{{"groupId", 2},
              {"displayOrder", 1},
              {"variants",
               Json::array({wording(21, demo, 2, "Can I return a perfume?",
                                    "Unopened bottles can be returned within 7 days of delivery.")})}},
         Json{{"groupId", 3},
              {"displayOrder", 2},
              {"variants",
               Json::array({wording(31, std::nullopt, 3, "How do I follow my order?",
                                    "Open the link in your order message to see where it is.")})}}});
}
} // namespace

AiRoutes::AiRoutes(TestBackend& backend)
    : questions(demoQuestions()) {
    for (const char* method : {"GET", "POST", "PUT", "DELETE"})
        backend.setPrefixHandler(QLatin1String(method), QLatin1String(kPrefix),
                                 [this](const RecordedRequest& r) { return answer(r); });
    backend.setHandler(QStringLiteral("GET"), QLatin1String(kGetAutoReplyPath),
                       [this](const RecordedRequest&) { return Answer::envelope(autoReply); });
    backend.setHandler(
        QStringLiteral("POST"), QLatin1String(kSetAutoReplyPath), [this](const RecordedRequest& r) {
            const Json body = r.json();
            if (!body.is_object() || !body.contains("Enabled") || !body["Enabled"].is_boolean())
                return Answer::envelope(nullptr, false,
                                        r.inLanguage(QStringLiteral("Say whether to turn it on."),
                                                     QStringLiteral("حدد التفعيل أو الإيقاف.")));
            autoReply = body["Enabled"].get<bool>();
            return Answer::envelope(autoReply);
        });
    backend.setHandler(QStringLiteral("GET"), QLatin1String(kGetSchedulePath),
                       [this](const RecordedRequest&) { return Answer::envelope(schedule); });
    backend.setHandler(
        QStringLiteral("POST"), QLatin1String(kSaveSchedulePath), [this](const RecordedRequest& r) {
            const Json body = r.json();
            if (!body.is_object() || !body.value("Hours", Json()).is_array())
                return Answer::envelope(nullptr, false,
                                        r.inLanguage(QStringLiteral("The schedule is not complete."),
                                                     QStringLiteral("الجدول غير مكتمل.")));
            Json hours = Json::array();
            for (const Json& w : body["Hours"])
                if (w.is_object())
                    hours.push_back(Json{{"dayOfWeek", w.value("DayOfWeek", Json())},
                                         {"startMinute", w.value("StartMinute", Json())},
                                         {"endMinute", w.value("EndMinute", Json())}});
            schedule = Json{{"scheduleMode", body.value("ScheduleMode", Json(0))},
                            {"timeZoneId", body.value("TimeZoneId", Json("Asia/Muscat"))},
                            {"humanPauseMinutes", body.value("HumanPauseMinutes", Json(0))},
                            {"adChatsAlwaysReply", body.value("AdChatsAlwaysReply", Json(false))},
                            {"hours", hours}};
            return Answer::envelope(schedule);
        });
}

Answer AiRoutes::questionsAnswer(const QString& rest, const RecordedRequest& request, qint64 merchant) {
    const auto own = [merchant](const Json& wording) {
        return wording.is_object() && wording.value("merchantId", Json()) == Json(merchant);
    };
    if (rest == QLatin1String("Qa/List")) {
        Json groups = Json::array();
        for (const Json& group : questions) {
            Json shown = group;
            shown["variants"] = Json::array();
            for (const Json& wording : group.value("variants", Json::array()))
                if (!wording.contains("merchantId") || own(wording)) shown["variants"].push_back(wording);
            if (!shown["variants"].empty()) groups.push_back(shown);
        }
        return Answer::json(groups);
    }
    const Json body = request.json();
    if (rest == QLatin1String("Qa/Create") || rest == QLatin1String("Qa/Update")) {
        if (!body.is_object()) return Answer::withStatus(400);
        const bool update = rest == QLatin1String("Qa/Update");
        Json wording = Json{{"id", update ? body.value("id", Json()) : Json(m_nextId++)},
                            {"channelTypeId", 4},
                            {"merchantId", merchant},
                            {"groupId", body.value("groupId", Json())},
                            {"question", body.value("question", Json(""))},
                            {"answer", body.value("answer", Json(""))},
                            {"displayOrder", body.value("displayOrder", Json(0))},
                            {"isActive", body.value("isActive", Json(true))},
                            {"embedded", true}};
        for (Json& group : questions)
            for (Json& stored : group["variants"])
                if (update && stored.value("id", Json()) == wording["id"]) {
                    if (!own(stored)) return Answer::withStatus(403);
                    stored = wording;
                    return Answer::json(Json{{"id", wording["id"]}, {"groupId", group["groupId"]}});
                }
        if (update) return Answer::withStatus(404);
        if (wording["groupId"].is_null()) {
            wording["groupId"] = m_nextId++;
            questions.push_back(Json{{"groupId", wording["groupId"]}, {"variants", Json::array({wording})}});
        } else {
            bool placed = false;
            for (Json& group : questions)
                if (group.value("groupId", Json()) == wording["groupId"]) {
                    group["variants"].push_back(wording);
                    placed = true;
                }
            if (!placed) return Answer::withStatus(404);
        }
        return Answer::json(Json{{"id", wording["id"]}, {"groupId", wording["groupId"]}});
    }
    // Qa/Delete?id=: only the caller's own wording goes; a group without wordings goes with it.
    const QUrlQuery query(request.query);
    bool ok = false;
    const qint64 id = query.queryItemValue(QStringLiteral("id")).toLongLong(&ok);
    for (auto group = questions.begin(); ok && group != questions.end(); ++group) {
        Json& wordings = (*group)["variants"];
        for (auto it = wordings.begin(); it != wordings.end(); ++it)
            if (it->value("id", Json()) == Json(id)) {
                if (!own(*it)) return Answer::withStatus(403);
                wordings.erase(it);
                if (wordings.empty()) questions.erase(group);
                return Answer::json(Json::object({{"success", true}}));
            }
    }
    return Answer::withStatus(404);
}

Answer AiRoutes::answer(const RecordedRequest& request) {
    const std::optional<qint64> merchant = AuthRoutes::merchantOf(request);
    if (!merchant) return Answer::withStatus(401);
    if (const auto scope = scopeOf(request); scope && *scope != Json(*merchant))
        return Answer::withStatus(403);

    const QString rest = request.path.mid(qsizetype(qstrlen(kPrefix)));
    if (rest == QLatin1String("SendStream")) return demoChat(request);
    if (const auto it = m_answers.constFind(rest); it != m_answers.cend()) return Answer::json(*it);
    if (rest == QLatin1String("Qa/List") || rest == QLatin1String("Qa/Create") ||
        rest == QLatin1String("Qa/Update") || rest == QLatin1String("Qa/Delete"))
        return questionsAnswer(rest, request, *merchant);
    if (request.method == QLatin1String("GET")) return Answer::json(Json::array());
    if (request.method == QLatin1String("DELETE")) return Answer::json(Json::object({{"success", true}}));
    return Answer::json(Json::object({{"id", 1}}));
}

} // namespace velmora::testbackend
