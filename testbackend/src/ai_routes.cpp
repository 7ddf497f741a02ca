#include "ai_routes.h"

#include "auth_routes.h"
#include "event_stream.h"
#include "test_backend.h"

#include "core/json_parse.h"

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

KeptLists AiRoutes::keptLists() {
    return {
        {QStringLiteral("ai.kept"), [this] { return kept(); }, [this](const Json& kept) { restore(kept); }}};
}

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

// The demo store's other lists and the helpers that keep them.
namespace ai_store {

struct Pair {
    const char* en;
    const char* ar;
};
struct PresetText {
    qint64 id;
    Pair name;
    Pair description;
    Pair rule;
};
struct PresetGroupText {
    const char* category;
    Pair name;
    QList<PresetText> presets;
};

// The ready-made rule choices every store is offered.
const QList<PresetGroupText>& presetTexts() {
    static const QList<PresetGroupText> groups{
        {"tone",
         {"Tone of voice", "أسلوب الكلام"},
         {{1,
           {"Warm and friendly", "ودود ولطيف"},
           {"Greets the customer and keeps a light tone.", "يرحب بالعميل ويحافظ على أسلوب خفيف."},
           {"Reply warmly, greet the customer by name when you know it.",
            "رد بلطف، وحيِّ العميل باسمه إن عرفته."}},
          {2,
           {"Short and formal", "موجز ورسمي"},
           {"", ""},
           {"Reply briefly and formally.", "رد باختصار وبأسلوب رسمي."}}}},
        {"prices",
         {"Talking about prices", "الحديث عن الأسعار"},
         {{3,
           {"Only the listed price", "السعر المعلن فقط"},
           {"Never offers a discount of its own.", "لا يعرض أي خصم من عنده."},
           {"Quote only the listed price; never offer a discount.", "اذكر السعر المعلن فقط ولا تعرض خصمًا."}},
          {4,
           {"Point to the current offers", "أشر إلى العروض الحالية"},
           {"", ""},
           {"Mention the current offers when a customer asks about prices.",
            "اذكر العروض الحالية عندما يسأل العميل عن الأسعار."}}}},
        {"emoji",
         {"Emoji", "الرموز التعبيرية"},
         {{5,
           {"Now and then", "أحيانًا"},
           {"", ""},
           {"Use an emoji now and then.", "استخدم رمزًا تعبيريًا أحيانًا."}},
          {6, {"Never", "أبدًا"}, {"", ""}, {"Never use emoji.", "لا تستخدم الرموز التعبيرية أبدًا."}}}}};
    return groups;
}

Json presetGroups(bool arabic) {
    Json groups = Json::array();
    for (const PresetGroupText& group : presetTexts()) {
        const char* heading = arabic ? group.name.ar : group.name.en;
        Json presets = Json::array();
        for (const PresetText& preset : group.presets)
            presets.push_back(Json{{"id", preset.id},
                                   {"category", group.category},
                                   {"categoryDisplayName", heading},
                                   {"displayName", arabic ? preset.name.ar : preset.name.en},
                                   {"ruleText", arabic ? preset.rule.ar : preset.rule.en},
                                   {"description", arabic ? preset.description.ar : preset.description.en},
                                   {"displayOrder", presets.size()}});
        groups.push_back(
            Json{{"category", group.category}, {"categoryDisplayName", heading}, {"presets", presets}});
    }
    return groups;
}

// A platform entry: its English texts, and the Arabic ones an Arabic request reads.
Json platformEntry(Json entry, Json arabic) {
    entry["arabic"] = std::move(arabic);
    return entry;
}

Json demoRules() {
    const qint64 demo = AuthRoutes::kDemoMerchantId;
    return Json::array({Json{{"id", 41},
                             {"channelTypeId", 4},
                             {"merchantId", demo},
                             {"ruleText", "Never promise a delivery date. Say we will confirm it."},
                             {"displayOrder", 0},
                             {"isActive", true}},
                        Json{{"id", 42},
                             {"channelTypeId", 4},
                             {"merchantId", demo},
                             {"ruleText", "إذا سأل العميل عن عطر غير متوفر، اقترح أقرب بديل من المتجر."},
                             {"displayOrder", 1},
                             {"isActive", false}},
                        Json{{"id", 43},
                             {"channelTypeId", 4},
                             {"merchantId", demo},
                             {"ruleText", "Reply warmly, greet the customer by name when you know it."},
                             {"presetCategory", "tone"},
                             {"presetId", 1},
                             {"displayOrder", 2},
                             {"isActive", true}},
                        platformEntry(Json{{"id", 1},
                                           {"channelTypeId", 4},
                                           {"ruleText", "Never share another customer's details."},
                                           {"displayOrder", 0},
                                           {"isActive", true}},
                                      Json{{"ruleText", "لا تشارك بيانات أي عميل آخر أبدًا."}})});
}

Json demoReferences() {
    const qint64 demo = AuthRoutes::kDemoMerchantId;
    const auto entry = [](qint64 id, std::optional<qint64> merchant, const Json& terms) {
        Json e{{"id", id},
               {"channelTypeId", 4},
               {"terms", terms.dump()},
               {"displayOrder", 0},
               {"isActive", true}};
        if (merchant) e["merchantId"] = *merchant;
        return e;
    };
    return Json::array({entry(51, demo, Json{{"ar", "توصيل"}, {"en", "delivery"}}),
                        entry(52, demo, Json{{"ar", "عطر"}, {"en", "perfume"}}),
                        entry(53, demo, Json{{"ar", "عينة"}, {"en", ""}}),
                        entry(2, std::nullopt, Json{{"ar", "ريال عماني"}, {"en", "Omani rial"}})});
}

Json demoTools() {
    const qint64 demo = AuthRoutes::kDemoMerchantId;
    return Json::array(
        {Json{{"id", 61},
              {"channelTypeId", 4},
              {"merchantId", demo},
              {"toolName", "check_stock"},
              {"triggerDescription", "When the customer asks whether something is in stock."},
              {"triggerPhrases", "in stock, available, do you have, متوفر, عندكم"},
              {"parameters", R"([{"name":"sku","type":"string","required":true}])"},
              {"executionType", "http_service"},
              {"targetService", "external"},
              {"endpoint", "https://api.yourshop.example/stock/check"},
              {"httpMethod", "GET"},
              {"paramMap", R"({"sku":"productCode"})"},
              {"responseTemplate", "We have {quantity} left."},
              {"displayOrder", 0},
              {"isActive", true},
              {"embedded", true}},
         Json{{"id", 62},
              {"channelTypeId", 4},
              {"merchantId", demo},
              {"toolName", "gift_wrap_note"},
              {"triggerDescription", "عندما يطلب العميل تغليف الهدية."},
              {"triggerPhrases", "gift, wrap, هدية, تغليف"},
              {"outputInstructions", "اذكر أن التغليف مجاني للطلبات فوق 20 ريالًا."},
              {"displayOrder", 1},
              {"isActive", false},
              {"embedded", false}},
         platformEntry(Json{{"id", 3},
                            {"channelTypeId", 4},
                            {"toolName", "order_status"},
                            {"triggerDescription", "When the customer asks where their order is."},
                            {"executionType", "http_service"},
                            {"targetService", "external"},
                            {"endpoint", "https://api.velmora.example/orders/status"},
                            {"httpMethod", "POST"},
                            {"isActive", true},
                            {"embedded", true}},
                       Json{{"triggerDescription", "عندما يسأل العميل عن مكان طلبه."}})});
}

Json demoAggregators() {
    const qint64 demo = AuthRoutes::kDemoMerchantId;
    return Json::array(
        {Json{{"id", 71},
              {"channelTypeId", 4},
              {"merchantId", demo},
              {"toolName", "quote_shipment"},
              {"triggerDescription", "When the customer asks what delivery to their city costs."},
              {"triggerPhrases", "shipping cost, delivery price, كم التوصيل, سعر الشحن"},
              {"parameters", R"([{"name":"city","type":"string","required":true}])"},
              {"executionPolicy", "sequence"},
              {"aggregatorDefinition",
               R"({"steps":[{"type":"tool","ref":"city_lookup"},{"type":"tool","ref":"parcel_weight"},)"
               R"({"type":"tool","ref":"shipping_rate"}]})"},
              {"displayOrder", 0},
              {"isActive", true}},
         platformEntry(Json{{"id", 4},
                            {"channelTypeId", 4},
                            {"toolName", "order_then_refund"},
                            {"triggerDescription", "When the customer asks for a refund of an order."},
                            {"executionPolicy", "agent"},
                            {"aggregatorDefinition", R"({"steps":[{"type":"tool","ref":"order_status"}]})"},
                            {"isActive", true}},
                       Json{{"triggerDescription", "عندما يطلب العميل استرداد مبلغ طلب."}})});
}

Json demoSubtools() {
    Json subtools = Json::array();
    for (const char* name : {"shipping_rate", "city_lookup", "order_status", "parcel_weight", "check_stock"})
        subtools.push_back(Json{{"name", name}, {"kind", "tool"}});
    return subtools;
}

std::optional<qint64> idInQuery(const RecordedRequest& request) {
    bool ok = false;
    const qint64 id = QUrlQuery(request.query).queryItemValue(QStringLiteral("id")).toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

bool ownedBy(const Json& entry, qint64 merchant) {
    return entry.is_object() && entry.value("merchantId", Json()) == Json(merchant);
}

// The entries the caller sees: the platform's (in the request's language) and its own.
Json shownEntries(const Json& list, const RecordedRequest& request, qint64 merchant) {
    Json shown = Json::array();
    for (const Json& entry : list) {
        if (!entry.contains("merchantId")) {
            Json platform = entry;
            if (request.asksArabic() && entry.contains("arabic"))
                for (const auto& [key, value] : entry["arabic"].items())
                    platform[key] = value;
            platform.erase("arabic");
            shown.push_back(platform);
        } else if (ownedBy(entry, merchant)) {
            shown.push_back(entry);
        }
    }
    return shown;
}

// The lists of the console, by the paths that read and change them.
struct StoredList {
    const char* kind; // of its records' ids
    const char* list;
    const char* create;
    const char* update;
    const char* remove;
    Json AiRoutes::*entries;
};
const StoredList kStoredLists[] = {
    {"aiRule", "Qa/ListRules", "Qa/CreateRule", "Qa/UpdateRule", "Qa/DeleteRule", &AiRoutes::rules},
    {"aiReference", "Qa/ListReferences", "Qa/CreateReference", "Qa/UpdateReference", "Qa/DeleteReference",
     &AiRoutes::references},
    {"aiTool", "Tool/List", "Tool/Create", "Tool/Update", "Tool/Delete", &AiRoutes::tools},
    {"aiAggregator", "Aggregator/List", "Aggregator/Create", "Aggregator/Update", "Aggregator/Delete",
     &AiRoutes::aggregators},
};

// The next id of the questions' wordings, or of their groups: past every kept one and past the seed's 100.
qint64 nextQuestionId(const Json& questions, const char* key) {
    const qint64 highest = std::string(key) == "groupId" ? highestIdAt(questions, {}, "groupId")
                                                         : highestIdAt(questions, {"variants"});
    return std::max<qint64>(100, highest) + 1;
}

} // namespace ai_store

Json AiRoutes::kept() const {
    return Json{{"autoReply", autoReply},     {"schedule", schedule},
                {"questions", questions},     {"rules", rules},
                {"references", references},   {"tools", tools},
                {"aggregators", aggregators}, {"referenceLanguages", referenceLanguages}};
}

void AiRoutes::restore(const Json& kept) {
    if (!kept.is_object()) return;
    if (kept.value("autoReply", Json()).is_boolean()) autoReply = kept["autoReply"].get<bool>();
    const auto take = [&kept](const char* key, Json& into) {
        const Json value = kept.value(key, Json());
        if (!value.is_null() && (into.is_null() || value.type() == into.type())) into = value;
    };
    take("schedule", schedule);
    take("questions", questions);
    take("rules", rules);
    take("references", references);
    take("tools", tools);
    take("aggregators", aggregators);
    take("referenceLanguages", referenceLanguages);
}

std::optional<Answer> AiRoutes::listAnswer(const QString& rest, const RecordedRequest& request,
                                           qint64 merchant) {
    for (const ai_store::StoredList& stored : ai_store::kStoredLists) {
        Json& list = this->*stored.entries;
        if (rest == QLatin1String(stored.list))
            return Answer::json(ai_store::shownEntries(list, request, merchant));
        const bool create = rest == QLatin1String(stored.create);
        const bool update = rest == QLatin1String(stored.update);
        if (create || update) {
            const Json body = request.json();
            if (!body.is_object()) return Answer::withStatus(400);
            Json entry = Json::object();
            for (const auto& [key, value] : body.items())
                if (!value.is_null()) entry[key] = value;
            entry["id"] = create ? Json(m_ids.next(stored.kind, list, 100)) : body.value("id", Json());
            entry["merchantId"] = merchant;
            entry["embedded"] = true;
            if (create) {
                list.push_back(entry);
                return Answer::json(Json{{"id", entry["id"]}});
            }
            for (Json& kept : list)
                if (kept.value("id", Json()) == entry["id"]) {
                    if (!ai_store::ownedBy(kept, merchant)) return Answer::withStatus(403);
                    kept = entry;
                    return Answer::json(Json{{"id", entry["id"]}});
                }
            return Answer::withStatus(404);
        }
        if (rest == QLatin1String(stored.remove)) {
            const std::optional<qint64> id = ai_store::idInQuery(request);
            for (auto it = list.begin(); id && it != list.end(); ++it)
                if (it->value("id", Json()) == Json(*id)) {
                    if (!ai_store::ownedBy(*it, merchant)) return Answer::withStatus(403);
                    list.erase(it);
                    return Answer::json(Json::object({{"success", true}}));
                }
            return Answer::withStatus(404);
        }
    }
    return std::nullopt;
}

Answer AiRoutes::setRulePreset(const RecordedRequest& request, qint64 merchant) {
    const Json body = request.json();
    if (!body.is_object() || !body.value("category", Json()).is_string()) return Answer::withStatus(400);
    const std::string category = body["category"].get<std::string>();
    const Json presetId = body.value("presetId", Json());
    std::optional<Json> chosen;
    for (const Json& group : ai_store::presetGroups(request.asksArabic()))
        if (group["category"] == category)
            for (const Json& preset : group["presets"])
                if (preset["id"] == presetId) chosen = preset;
    if (!presetId.is_null() && !chosen) return Answer::withStatus(400);
    // The store keeps one rule per category: the choice replaces the one before.
    for (auto it = rules.begin(); it != rules.end();)
        if (ai_store::ownedBy(*it, merchant) && it->value("presetCategory", Json()) == Json(category))
            it = rules.erase(it);
        else
            ++it;
    if (!chosen) return Answer::json(Json{{"cleared", true}});
    const Json rule{{"id", m_ids.next(ai_store::kStoredLists[0].kind, rules, 100)},
                    {"channelTypeId", 4},
                    {"merchantId", merchant},
                    {"ruleText", (*chosen)["ruleText"]},
                    {"presetCategory", category},
                    {"presetId", presetId},
                    {"displayOrder", 0},
                    {"isActive", true}};
    rules.push_back(rule);
    return Answer::json(Json{{"id", rule["id"]}});
}

Answer AiRoutes::languagesAnswer(const QString& rest, const RecordedRequest& request, qint64 merchant) {
    const std::string key = std::to_string(merchant);
    if (!referenceLanguages.contains(key))
        referenceLanguages[key] =
            merchant == AuthRoutes::kDemoMerchantId ? Json::array({"ar", "en"}) : Json::array();
    Json& codes = referenceLanguages[key];
    if (rest == QLatin1String("Qa/ListReferenceLanguages")) {
        Json shown = Json::array();
        for (const Json& code : codes)
            shown.push_back(Json{{"code", code}});
        return Answer::json(shown);
    }
    if (rest == QLatin1String("Qa/AddReferenceLanguage")) {
        const Json body = request.json();
        const Json code = body.is_object() ? body.value("languageCode", Json()) : Json();
        if (!code.is_string() || code.get<std::string>().empty()) return Answer::withStatus(400);
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
        return Answer::json(Json::object({{"success", true}}));
    }
    // Qa/RemoveReferenceLanguage?code=: the language goes, and its terms from the caller's entries.
    const std::string code = QUrlQuery(request.query).queryItemValue(QStringLiteral("code")).toStdString();
    codes.erase(std::remove(codes.begin(), codes.end(), Json(code)), codes.end());
    for (Json& entry : references)
        if (ai_store::ownedBy(entry, merchant) && entry.value("terms", Json()).is_string()) {
            Json terms = parseBoundedJson(entry["terms"].get<std::string>());
            if (terms.is_object()) {
                terms.erase(code);
                entry["terms"] = terms.dump();
            }
        }
    return Answer::json(Json::object({{"success", true}}));
}

AiRoutes::AiRoutes(TestBackend& backend)
    : questions(demoQuestions())
    , rules(ai_store::demoRules())
    , references(ai_store::demoReferences())
    , tools(ai_store::demoTools())
    , aggregators(ai_store::demoAggregators())
    , m_ids(backend.lastIds()) {
    for (const char* method : {"GET", "POST", "PUT", "DELETE"})
        backend.setPrefixHandler(QLatin1String(method), QLatin1String(kPrefix),
                                 [this](const RecordedRequest& r) { return answer(r); });
    backend.serve(QStringLiteral("GET"), QLatin1String(kGetAutoReplyPath),
                  [this](const RecordedRequest&) { return Answer::envelope(autoReply); });
    backend.serve(QStringLiteral("POST"), QLatin1String(kSetAutoReplyPath), [this](const RecordedRequest& r) {
        const Json body = r.json();
        if (!body.is_object() || !body.contains("Enabled") || !body["Enabled"].is_boolean())
            return Answer::envelope(nullptr, false,
                                    r.inLanguage(QStringLiteral("Say whether to turn it on."),
                                                 QStringLiteral("حدد التفعيل أو الإيقاف.")));
        autoReply = body["Enabled"].get<bool>();
        return Answer::envelope(autoReply);
    });
    backend.serve(QStringLiteral("GET"), QLatin1String(kGetSchedulePath),
                  [this](const RecordedRequest&) { return Answer::envelope(schedule); });
    backend.serve(QStringLiteral("POST"), QLatin1String(kSaveSchedulePath), [this](const RecordedRequest& r) {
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
        Json wording =
            Json{{"id", update ? body.value("id", Json()) : Json(ai_store::nextQuestionId(questions, "id"))},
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
            wording["groupId"] = ai_store::nextQuestionId(questions, "groupId");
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
    if (std::optional<Answer> stored = listAnswer(rest, request, *merchant)) return *stored;
    if (rest == QLatin1String("Qa/ListRulePresets"))
        return Answer::json(ai_store::presetGroups(request.asksArabic()));
    if (rest == QLatin1String("Qa/SetRulePreset")) return setRulePreset(request, *merchant);
    if (rest == QLatin1String("Aggregator/Subtools")) return Answer::json(ai_store::demoSubtools());
    if (rest == QLatin1String("Qa/ListReferenceLanguages") ||
        rest == QLatin1String("Qa/AddReferenceLanguage") ||
        rest == QLatin1String("Qa/RemoveReferenceLanguage"))
        return languagesAnswer(rest, request, *merchant);
    if (request.method == QLatin1String("GET")) return Answer::json(Json::array());
    if (request.method == QLatin1String("DELETE")) return Answer::json(Json::object({{"success", true}}));
    return Answer::json(Json::object({{"id", 1}}));
}

} // namespace velmora::testbackend
