#include "inbox_routes.h"

#include "core/clock.h"
#include "hub_endpoint.h"
#include "inbox_seed.h"
#include "media_routes.h"
#include "test_backend.h"
#include "typed_texts.h"

#include <QDateTime>
#include <QTimeZone>
#include <QUrlQuery>

namespace velmora::testbackend {

namespace inbox_seed {

// A typed text in both languages; the answer keeps the one the request asks for.
Json pair(const char* en, const char* ar) {
    return Json{{"@en", en}, {"@ar", ar}};
}

// The list's line for a message without text, by its type (none for a type that has no file).
Json mediaPreview(int messageType) {
    switch (messageType) {
    case 1:
        return pair("📷 Photo", "📷 صورة");
    case 2:
        return pair("🎥 Video", "🎥 فيديو");
    case 3:
        return pair("📄 Document", "📄 مستند");
    case 4:
        return pair("🎤 Voice message", "🎤 رسالة صوتية");
    default:
        return Json();
    }
}

// The server writes its times in UTC without a zone.
std::string at(double minutesAgo) {
    return QDateTime::currentDateTimeUtc()
        .addSecs(-qint64(minutesAgo * 60))
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
        .toStdString();
}

qint64 queryId(const RecordedRequest& request, const char* key) {
    return QUrlQuery(request.query).queryItemValue(QString::fromLatin1(key)).toLongLong();
}

QString queryText(const RecordedRequest& request, const char* key) {
    return QUrlQuery(request.query).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// Stage and tag names compare as the merchant reads them: without the spaces around them and in any
// letter case.
bool sameName(const Json& a, const std::string& b) {
    return a.is_string() && QString::fromStdString(a.get<std::string>())
                                    .trimmed()
                                    .compare(QString::fromStdString(b).trimmed(), Qt::CaseInsensitive) == 0;
}

// A stage's or a tag's name, in either of its languages when it holds both, is `name`.
bool nameTaken(const Json& stored, const std::string& name) {
    if (stored.is_object())
        return sameName(stored.value("@en", Json()), name) || sameName(stored.value("@ar", Json()), name);
    return sameName(stored, name);
}

// Whether a record of `records` other than `held` (nullptr for a new one) has the name `name`; a record
// that keeps the name it has (in the language it was read in) takes none, so one that already shares its
// name with another (kept from before) may still be saved under it.
bool nameOfAnother(const Json& records, const Json* held, const std::string& name, bool arabic) {
    if (held && sameName(inLanguage(held->value("name", Json()), arabic), name)) return false;
    for (const Json& r : records)
        if (&r != held && nameTaken(r.value("name", Json()), name)) return true;
    return false;
}

Json stage(qint64 id, Json name, const char* color, bool lost, Json rule) {
    return Json{
        {"id", id},       {"name", std::move(name)}, {"description", rule}, {"defaultDescription", rule},
        {"color", color}, {"position", id},          {"isLost", lost},      {"metaEventName", nullptr},
        {"chats", 0}};
}

Json message(qint64 id, qint64 conversation, int direction, Json body, double minutesAgo, int status) {
    Json m{{"id", id},         {"conversationId", conversation}, {"direction", direction},
           {"messageType", 0}, {"body", std::move(body)},        {"messageTimestamp", at(minutesAgo)}};
    if (direction == 1) m["status"] = status;
    return m;
}

Json conversationStage(qint64 conversation, const Json& s, bool byAi, double minutesAgo) {
    return Json{{"conversationId", conversation},
                {"stageId", s["id"]},
                {"name", s["name"]},
                {"color", s["color"]},
                {"isLost", s["isLost"]},
                {"byAi", byAi},
                {"setAt", at(minutesAgo)}};
}

// What a customer says back to the merchant in the demo.
const Json& customerAnswers() {
    static const Json answers = Json::array({
        pair("Thank you! 🙏", "شكراً جزيلاً! 🙏"),
        pair("Great, when can you deliver?", "ممتاز، متى يمكنكم التوصيل؟"),
        pair("Can I pay on delivery?", "هل يمكنني الدفع عند الاستلام؟"),
        pair("Perfect, I'll wait for it.", "تمام، سأنتظره."),
    });
    return answers;
}

// A text field of an object; empty when it is absent or no text.
QString textOf(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return {};
    return QString::fromStdString(object[key].get<std::string>());
}

qint64 typeForMime(const QString& mime) {
    if (mime.startsWith(QLatin1String("image/"))) return 1;
    if (mime.startsWith(QLatin1String("video/"))) return 2;
    if (mime.startsWith(QLatin1String("audio/"))) return 4;
    return 3;
}

// The records of `more` that `into` has no record of the same id of, added to it.
void addMissing(Json& into, const Json& more) {
    if (!into.is_array()) into = Json::array();
    if (!more.is_array()) return;
    for (const Json& record : more) {
        bool listed = false;
        for (const Json& held : into)
            listed = listed || held.value("id", Json()) == record.value("id", Json());
        if (!listed) into.push_back(record);
    }
}

// The list's line for a message as the chat shows it now: a revoked message reads as deleted, an edit's
// notice as the text it was edited to, a notice without text by its kind, a file without caption by
// its kind.
Json lastMessageLine(const Json& m) {
    if (m.value("isDeleted", false) == true) return pair("This message was deleted", "تم حذف هذه الرسالة");
    const Json body = m.value("body", Json());
    const auto written = [](const Json& text) {
        return text.is_string() && !QString::fromStdString(text.get<std::string>()).trimmed().isEmpty();
    };
    if (written(body) || (body.is_object() && written(body.value("@en", Json())))) return body;
    const int type = m.value("messageType", 0);
    if (type != 9) return mediaPreview(type);
    const std::string notice = m.value("notice", std::string());
    if (notice == "edited") return pair("Edited a message", "عُدّلت رسالة");
    if (notice == "deleted") return pair("Deleted a message", "حُذفت رسالة");
    if (notice == "contact") return pair("Contact card", "بطاقة جهة اتصال");
    if (notice == "history_media")
        return pair("Media from the old chat history — no longer available",
                    "وسائط من سجل المحادثة القديم — لم تعد متاحة");
    return pair("WhatsApp didn't pass this message's content to Velmora (unsupported type).",
                "لم يرسل واتساب محتوى هذه الرسالة إلى فيلمورا (نوع غير مدعوم).");
}

} // namespace inbox_seed

KeptLists InboxRoutes::keptLists() {
    return {heldList("inbox.conversations", conversations),
            heldList("inbox.threads", threads),
            heldList("inbox.tags", tags),
            heldList("inbox.stages", stages),
            heldList("inbox.history", history),
            heldList("inbox.templates", templates),
            heldList("inbox.visitor", visitor),
            {QStringLiteral("inbox.stagesAi"), [this] { return Json(stagesAi); },
             [this](const Json& kept) {
                 if (kept.is_boolean()) stagesAi = kept.get<bool>();
             }}};
}

void InboxRoutes::receive(qint64 conversationId, Json body, bool arabic) {
    using namespace inbox_seed;
    Json& c = heldConversation(conversationId);
    c["unreadCount"] = c.value("unreadCount", 0) + 1;
    pushAdded(message(nextMessageId(), conversationId, 0, std::move(body), 0), arabic);
}

Json InboxRoutes::conversation(qint64 id, bool arabic) const {
    for (const Json& c : conversations)
        if (c["id"] == id) return shown(c, arabic);
    return nullptr;
}

Json InboxRoutes::shown(Json c, bool arabic) const {
    using namespace inbox_seed;
    // The last message is read from the thread, as it reads now (edited, deleted); a conversation with
    // no messages held keeps the line it came with.
    if (const auto thread = threads.find(std::to_string(c.value("id", qint64(0))));
        thread != threads.end() && thread->is_array() && !thread->empty()) {
        const Json& last = thread->back();
        c["lastMessagePreview"] = lastMessageLine(last);
        c["lastMessageAt"] = last.value("messageTimestamp", Json());
        c["lastMessageDirection"] = last.value("direction", Json());
    }
    // A conversation with a contact shows the contact as it is now; tags given to the chat before it read
    // its contact stay with it.
    if (const Json* contact = contactOf(c)) {
        const Json name = contact->value("displayName", Json());
        if (name.is_null() || name == "")
            c.erase("contactName");
        else
            c["contactName"] = name;
        c["marketingOptOut"] = contact->value("marketingOptOut", false);
        Json tagsShown = contact->value("tags", Json::array());
        addMissing(tagsShown, c.value("tags", Json::array()));
        c["tags"] = std::move(tagsShown);
    }
    // A conversation refers to its stage and its tags by id: their names and colours are read now.
    if (c.contains("salesStage")) joinRecord(c["salesStage"], stages, "stageId", {"name", "color", "isLost"});
    if (c.contains("tags")) joinRecords(c["tags"], tags, "id", {"name", "nameAr", "color"});
    return inLanguage(c, arabic);
}

Json InboxRoutes::shownConversations(bool arabic) const {
    Json out = Json::array();
    for (const Json& c : conversations)
        out.push_back(shown(c, arabic));
    return out;
}

Json InboxRoutes::thread(qint64 id, bool arabic) const {
    using namespace inbox_seed;
    const std::string key = std::to_string(id);
    return threads.contains(key) ? inLanguage(threads[key], arabic) : Json::array();
}

qint64 InboxRoutes::nextMessageId() {
    // Past every message kept: a restarted store's counter starts again from its seed, and a message's
    // media is kept by its id.
    passMessageIds();
    return ++m_lastMessageId;
}

void InboxRoutes::passMessageIds() {
    for (const auto& [key, thread] : threads.items())
        if (thread.is_array())
            for (const Json& m : thread)
                if (const auto id = m.find("id"); id != m.end() && id->is_number_integer())
                    m_lastMessageId = std::max(m_lastMessageId, id->get<qint64>());
}

std::optional<InboxRoutes::StoredMedia> InboxRoutes::mediaOf(qint64 messageId) {
    if (const auto found = media.constFind(messageId); found != media.constEnd()) return *found;
    const std::optional<KeptFile> kept = files.get(QStringLiteral("message-%1").arg(messageId));
    if (!kept) return std::nullopt;
    return *media.insert(messageId, {kept->bytes, kept->contentType});
}

void InboxRoutes::keepMedia(qint64 messageId, const StoredMedia& stored) {
    media.insert(messageId, stored);
    files.put(QStringLiteral("message-%1").arg(messageId), stored.bytes, stored.contentType);
}

Json* InboxRoutes::contactOf(const Json& conversation) const {
    const Json id = conversation.value("contactId", Json());
    if (!contactRecords || !id.is_number_integer()) return nullptr;
    for (Json& contact : *contactRecords)
        if (contact.value("id", Json()) == id) return &contact;
    return nullptr;
}

Json& InboxRoutes::heldConversation(qint64 id) {
    for (Json& c : conversations)
        if (c["id"] == id) return c;
    conversations.push_back(Json{{"id", id}, {"windowOpen", true}, {"tags", Json::array()}});
    return conversations.back();
}

void InboxRoutes::pushAdded(const Json& held, bool arabic) {
    using namespace inbox_seed;
    const qint64 conversationId = held["conversationId"].get<qint64>();
    threads[std::to_string(conversationId)].push_back(held);
    Json& c = heldConversation(conversationId);
    if (held.value("direction", Json()) == 0) c["windowOpen"] = true;
    HubEndpoint& hub = m_backend.hub();
    hub.push(QStringLiteral("MessageAdded"), Json::array({inLanguage(held, arabic)}));
    hub.push(QStringLiteral("ConversationUpserted"), Json::array({shown(c, arabic)}));
}

void InboxRoutes::pushStatus(qint64 conversationId, qint64 messageId, qint64 status) {
    // The thread keeps what it announces: a chat opened again reads the same ticks.
    const std::string key = std::to_string(conversationId);
    if (threads.contains(key))
        for (Json& m : threads[key])
            if (m.value("id", Json()) == messageId) m["status"] = status;
    m_backend.hub().push(
        QStringLiteral("MessageStatusChanged"),
        Json::array({Json{{"conversationId", conversationId}, {"id", messageId}, {"status", status}}}));
}

void InboxRoutes::deliver(qint64 conversationId, qint64 messageId) {
    pushStatus(conversationId, messageId, 1);
    if (!m_options.liveReplies) return;
    for (const int status : {2, 3})
        Clock::singleShot(status * 1200, this, [this, conversationId, messageId, status] {
            pushStatus(conversationId, messageId, status);
            emit changedByItself();
        });
}

void InboxRoutes::answerLater(qint64 conversationId, bool arabic) {
    using namespace inbox_seed;
    const Json answers = customerAnswers();
    const Json body = answers[std::size_t(m_lastMessageId) % answers.size()];
    Clock::singleShot(4000, this, [this, conversationId, body, arabic] {
        pushAdded(message(nextMessageId(), conversationId, 0, body, 0), arabic);
        emit changedByItself();
    });
}

QString InboxRoutes::templateMissing(const RecordedRequest& request) {
    return request.inLanguage(QStringLiteral("Template not found"), QStringLiteral("القالب غير موجود"));
}

Json InboxRoutes::templateMessage(const RecordedRequest& request, qint64 conversationId, const QString& phone,
                                  QString& refusal) {
    using namespace inbox_seed;
    const Json body = request.json();
    Json chosen;
    for (const Json& t : approvedTemplates ? approvedTemplates() : templates)
        if (t["id"] == body.value("TemplateId", Json())) chosen = t;
    if (chosen.is_null()) {
        refusal = templateMissing(request);
        return nullptr;
    }
    // A template message is paid for as it goes, as a single send of it is.
    if (payForTemplate)
        if (const std::optional<QString> refused = payForTemplate(
                request, chosen.value("id", qint64(0)), chosen.value("templateName", std::string()), phone)) {
            refusal = *refused;
            return nullptr;
        }
    QString text = QString::fromStdString(chosen["bodyContent"].get<std::string>());
    const Json parameters = body.value("Parameters", Json::array());
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].is_string())
            text.replace(QStringLiteral("{{%1}}").arg(i + 1),
                         QString::fromStdString(parameters[i].get<std::string>()));
    return Json{{"id", nextMessageId()},
                {"conversationId", conversationId},
                {"direction", 1},
                {"messageType", 0},
                {"templateName", chosen["templateName"]},
                {"body", text.toStdString()},
                {"status", 1},
                {"messageTimestamp", at(0)}};
}

InboxRoutes::Started InboxRoutes::startConversation(const Json& contact, const RecordedRequest& request) {
    using namespace inbox_seed;
    // Past every conversation kept: a restarted store reads its ids back.
    const qint64 id = nextIdIn(conversations);
    QString phone = textOf(contact, "phoneNumber").trimmed();
    Started started;
    const Json sent = templateMessage(request, id, phone, started.refusal);
    if (sent.is_null()) return started;
    if (!phone.isEmpty() && !phone.startsWith(u'+')) phone.prepend(u'+');
    Json c{{"id", id},
           {"contactId", contact.value("id", Json())},
           {"contactName", contact.value("displayName", Json())},
           {"contactPhone", phone.toStdString()},
           {"channel", 1},
           {"unreadCount", 0},
           {"windowOpen", true},
           {"marketingOptOut", contact.value("marketingOptOut", false)},
           {"tags", Json::array()}};
    // Sent from the merchant's default business number.
    for (const Json& n : numbers)
        if (n.value("isDefault", false) == true) {
            c["phoneNumberRowId"] = n.value("id", Json());
            c["businessNumber"] = n.value("displayPhoneNumber", Json());
        }
    // Every new conversation starts in the first stage of the sales path.
    for (const Json& s : stages)
        if (s.value("isLost", false) != true) {
            c["salesStage"] = conversationStage(id, s, false, 0);
            break;
        }
    conversations.insert(conversations.begin(), std::move(c));
    pushAdded(sent, request.asksArabic());
    deliver(id, sent["id"].get<qint64>());
    started.conversation = conversation(id, request.asksArabic());
    return started;
}

void InboxRoutes::install() {
    using namespace inbox_seed;
    TestBackend& b = m_backend;
    const auto arabicOf = [](const RecordedRequest& r) { return r.asksArabic(); };

    b.serve("GET", kMessagesPath, [this, arabicOf](const RecordedRequest& r) {
        Json messages = thread(queryId(r, "conversationId"), arabicOf(r));
        // The ad pictures are the stored files' drawn pictures, on the address the client used.
        for (Json& m : messages)
            if (m.contains("ad") && m["ad"].value("thumbnailFile", "") != "")
                m["ad"]["thumbnailUrl"] =
                    (r.origin() + QLatin1String("/files/pictures/") +
                     QString::fromStdString(m["ad"]["thumbnailFile"].get<std::string>()))
                        .toStdString();
        return Answer::envelope(messages);
    });
    b.serve("POST", kMarkReadPath, [this](const RecordedRequest& r) {
        heldConversation(queryId(r, "conversationId"))["unreadCount"] = 0;
        return Answer::envelope(true);
    });
    b.serve("POST", kConversationsPath, [this, arabicOf](const RecordedRequest& r) {
        // Searched by name or number, at most 30.
        const QString search = textOf(r.json(), "Search").trimmed();
        Json found = Json::array();
        for (const Json& c : shownConversations(arabicOf(r))) {
            if (!search.isEmpty() && !textOf(c, "contactName").contains(search, Qt::CaseInsensitive) &&
                !textOf(c, "contactPhone").contains(search))
                continue;
            if (found.size() < 30) found.push_back(c);
        }
        return Answer::envelope(found);
    });
    b.serve("POST", kSearchPath, [this, arabicOf](const RecordedRequest& r) {
        const Json body = r.json();
        const QString search = textOf(body, "Search").trimmed();
        const auto matches = [&body, &search](const Json& c) {
            if (!search.isEmpty() && !textOf(c, "contactName").contains(search, Qt::CaseInsensitive) &&
                !textOf(c, "contactPhone").contains(search))
                return false;
            if (body.value("TagIds", Json()).is_array() && !body["TagIds"].empty()) {
                bool tagged = false;
                for (const Json& t : c.value("tags", Json::array()))
                    for (const Json& wanted : body["TagIds"])
                        tagged = tagged || t.value("id", Json()) == wanted;
                if (!tagged) return false;
            }
            const auto same = [&body](const char* key, const Json& value) {
                return body.value(key, Json()).is_null() || body[key] == value;
            };
            const Json stage = c.value("salesStage", Json::object());
            if (!same("PhoneNumberRowId", c.value("phoneNumberRowId", Json())) ||
                !same("AdId", c.value("adId", Json())) ||
                !same("SalesStageId", stage.is_object() ? stage.value("stageId", Json()) : Json()))
                return false;
            // The bounds are UTC with a final Z; the held times are UTC without a zone.
            const QDateTime at = QDateTime::fromString(textOf(c, "lastMessageAt"), Qt::ISODate);
            const auto bound = [&body](const char* key) {
                return QDateTime::fromString(textOf(body, key), Qt::ISODateWithMs).toUTC();
            };
            const QDateTime atUtc(at.date(), at.time(), Qt::UTC);
            if (!textOf(body, "DateFrom").isEmpty() && atUtc < bound("DateFrom")) return false;
            if (!textOf(body, "DateTo").isEmpty() && atUtc > bound("DateTo")) return false;
            return true;
        };
        Json found = Json::array();
        for (const Json& c : shownConversations(arabicOf(r)))
            if (matches(c)) found.push_back(c);
        std::stable_sort(found.begin(), found.end(), [](const Json& a, const Json& b) {
            return textOf(a, "lastMessageAt") > textOf(b, "lastMessageAt");
        });
        const qint64 page = std::max<qint64>(1, body.value("Page", qint64(1)));
        const qint64 size = std::max<qint64>(1, body.value("PageSize", qint64(20)));
        Json shown = Json::array();
        for (qint64 i = (page - 1) * size; i < qint64(found.size()) && i < page * size; ++i)
            shown.push_back(found[std::size_t(i)]);
        const Json hits = !search.isEmpty() && contactHits ? contactHits(r, search) : Json::array();
        return Answer::envelope(Json{{"conversations", shown}, {"contacts", hits}});
    });
    if (m_options.servesNumbers)
        b.serve("GET", kNumbersPath, [this](const RecordedRequest&) { return Answer::envelope(numbers); });

    b.serve("POST", kReplyPath, [this, arabicOf](const RecordedRequest& r) {
        const qint64 id = queryId(r, "conversationId");
        Json& c = heldConversation(id);
        const bool arabic = arabicOf(r);
        if (c.value("windowOpen", false) != true)
            return Answer::envelope(nullptr, false,
                                    arabic ? QStringLiteral("انتهت نافذة الرد")
                                           : QStringLiteral("Outside window"));
        const Json body = r.json();
        Json sent{{"id", nextMessageId()},
                  {"conversationId", id},
                  {"direction", 1},
                  {"messageType", 0},
                  {"body", body.value("Text", "")},
                  {"replyToMessageId", body.value("ReplyToMessageId", Json())},
                  {"status", 1},
                  {"messageTimestamp", at(0)}};
        pushAdded(sent, arabic);
        deliver(id, sent["id"].get<qint64>());
        if (m_options.liveReplies) answerLater(id, arabic);
        return Answer::envelope(true);
    });

    b.serve("POST", kTemplateReplyPath, [this, arabicOf](const RecordedRequest& r) {
        const qint64 id = queryId(r, "conversationId");
        QString phone, refusal;
        for (const Json& c : conversations)
            if (c["id"] == id) phone = textOf(c, "contactPhone");
        const Json sent = templateMessage(r, id, phone, refusal);
        if (sent.is_null()) return Answer::envelope(nullptr, false, refusal);
        heldConversation(id)["windowOpen"] = true;
        pushAdded(sent, arabicOf(r));
        deliver(id, sent["id"].get<qint64>());
        return Answer::envelope(true);
    });

    b.serve("POST", kReactionPath, [this](const RecordedRequest& r) {
        const qint64 id = queryId(r, "conversationId");
        const qint64 messageId = queryId(r, "messageId");
        const QString emoji = queryText(r, "emoji");
        Json event{{"conversationId", id},
                   {"messageId", messageId},
                   {"reaction", nullptr},
                   {"agentReaction", nullptr}};
        for (Json& m : threads[std::to_string(id)])
            if (m["id"] == messageId) {
                if (emoji.isEmpty())
                    m.erase("agentReaction");
                else
                    m["agentReaction"] = emoji.toStdString();
                event["reaction"] = m.value("reaction", Json());
                event["agentReaction"] = m.value("agentReaction", Json());
            }
        m_backend.hub().push(QStringLiteral("MessageReaction"), Json::array({event}));
        return Answer::envelope(true);
    });

    b.serve("GET", kTagsPath, [this, arabicOf](const RecordedRequest& r) {
        return Answer::envelope(inLanguage(tags, arabicOf(r)));
    });
    // The tags editor's writes: a name as typed, the colour as "#rrggbbaa", the AI rule.
    const auto tagFrom = [](const Json& body, Json tag) {
        tag["name"] = body.value("Name", std::string());
        tag["color"] = body.value("Color", std::string());
        tag["aiAutoApply"] = body.value("AiAutoApply", false);
        tag["aiCanRemove"] = body.value("AiCanRemove", false);
        tag["aiDescription"] = body.value("AiDescription", std::string());
        return tag;
    };
    // Two tags of one name could not be told apart in the tag picker, the filters or the delete question.
    const auto nameRefused = [this](const RecordedRequest& r, const Json* held) {
        const std::string name = r.json().value("Name", std::string());
        return nameOfAnother(tags, held, name, r.asksArabic());
    };
    const auto refuseName = [](const RecordedRequest& r) {
        return Answer::envelope(
            nullptr, false,
            r.inLanguage("A tag with this name already exists", "يوجد وسم بهذا الاسم بالفعل"));
    };
    b.serve("POST", kCreateTagPath, [this, tagFrom, nameRefused, refuseName](const RecordedRequest& r) {
        if (nameRefused(r, nullptr)) return refuseName(r);
        Json created =
            tagFrom(r.json(), Json{{"id", nextIdIn(tags)}, {"assignedByAi", false}, {"assignCount", 0}});
        tags.push_back(created);
        return Answer::envelope(created);
    });
    b.serve("POST", kUpdateTagPath, [this, tagFrom, nameRefused, refuseName](const RecordedRequest& r) {
        const Json body = r.json();
        for (Json& t : tags)
            if (t["id"] == body.value("Id", qint64(0))) {
                if (nameRefused(r, &t)) return refuseName(r);
                t = tagFrom(body, t);
                return Answer::envelope(t);
            }
        return Answer::envelope(nullptr, false, r.inLanguage("Tag not found", "الوسم غير موجود"));
    });
    b.serve("POST", kDeleteTagPath, [this](const RecordedRequest& r) {
        const qint64 id = queryId(r, "tagId");
        Json kept = Json::array();
        for (const Json& t : tags)
            if (t["id"] != id) kept.push_back(t);
        tags = kept;
        // Every chat loses the tag with it, so that no filter by tag finds the chat through it either.
        for (Json& c : conversations)
            if (c.contains("tags")) joinRecords(c["tags"], tags, "id", {});
        return Answer::envelope(true);
    });
    // The month's counters: more contacts in the later months, a share of them with the tag.
    b.serve("GET", kTagStatsPath, [this](const RecordedRequest& r) {
        const qint64 year = queryId(r, "year");
        const qint64 month = queryId(r, "month");
        const qint64 tagId = queryId(r, "tagId");
        const qint64 fresh = 40 + (year * 12 + month) % 17 * 3;
        Json stats{{"year", year}, {"month", month}, {"newContacts", fresh}};
        for (const Json& t : tags)
            if (t["id"] == tagId) {
                stats["tagId"] = tagId;
                stats["tagName"] = t["name"];
                stats["newContactsWithTag"] = fresh / (tagId + 2);
                stats["allContactsWithTagThisMonth"] = fresh / (tagId + 1) + 5;
            }
        return Answer::envelope(inLanguage(stats, r.asksArabic()));
    });
    const auto changeTags = [this, arabicOf](const RecordedRequest& r, bool add) {
        const qint64 id = queryId(r, "conversationId");
        const qint64 tagId = queryId(r, "tagId");
        Json& c = heldConversation(id);
        // A chat with a contact tags the contact, taking along the tags the chat held of its own.
        Json* contact = contactOf(c);
        Json& held = contact ? (*contact)["tags"] : c["tags"];
        if (contact) {
            addMissing(held, c.value("tags", Json::array()));
            c["tags"] = Json::array();
        }
        Json kept = Json::array();
        bool had = false;
        for (Json& t : held) {
            if (t["id"] == tagId) {
                had = true;
                if (!add) continue;
                if (queryText(r, "reapply") == QLatin1String("true"))
                    t["assignCount"] = t.value("assignCount", 1) + 1;
            }
            kept.push_back(t);
        }
        if (add && !had)
            for (const Json& t : tags)
                if (t["id"] == tagId) kept.push_back(t);
        held = kept;
        m_backend.hub().push(
            QStringLiteral("ConversationTagsChanged"),
            Json::array({Json{{"conversationId", id}, {"tags", shown(c, arabicOf(r))["tags"]}}}));
        return Answer::envelope(true);
    };
    b.serve("POST", kAddTagPath, [changeTags](const RecordedRequest& r) { return changeTags(r, true); });
    b.serve("POST", kRemoveTagPath, [changeTags](const RecordedRequest& r) { return changeTags(r, false); });

    b.serve("GET", kStagesPath, [this](const RecordedRequest& r) {
        const bool arabic = queryText(r, "lang") == QLatin1String("ar");
        return Answer::envelope(Json{{"aiEnabled", stagesAi}, {"stages", stageList(arabic)}});
    });
    installStageEditing();
    b.serve("GET", kStagePath, [this, arabicOf](const RecordedRequest& r) {
        const Json c = conversation(queryId(r, "conversationId"), arabicOf(r));
        return Answer::envelope(c.is_object() && c.contains("salesStage") ? c["salesStage"] : Json());
    });
    b.serve("GET", kHistoryPath, [this, arabicOf](const RecordedRequest& r) {
        const std::string key = std::to_string(queryId(r, "conversationId"));
        Json changes = history.contains(key) ? history[key] : Json::array();
        // A change names its stages by id; a stage that still exists is named as it is now.
        for (Json& change : changes)
            for (const Json& s : stages)
                for (const char* side : {"from", "to"})
                    if (change.is_object() &&
                        s.value("id", Json()) == change.value(std::string(side) + "StageId", Json())) {
                        change[std::string(side) + "Name"] = s.value("name", Json());
                        change[std::string(side) + "Color"] = s.value("color", Json());
                    }
        return Answer::envelope(inLanguage(changes, arabicOf(r)));
    });
    b.serve("POST", kSetStagePath, [this, arabicOf](const RecordedRequest& r) {
        const Json body = r.json();
        const qint64 id = body.value("ConversationId", qint64(0));
        const Json stageId = body.value("StageId", Json());
        Json& c = heldConversation(id);
        const Json before = c.value("salesStage", Json::object());
        Json now{{"conversationId", id}, {"stageId", nullptr}, {"byAi", false}, {"setAt", at(0)}};
        for (const Json& s : stages)
            if (s["id"] == stageId) now = conversationStage(id, s, false, 0);
        if (!stageId.is_null() && now["stageId"].is_null())
            return Answer::envelope(nullptr, false, QStringLiteral("Stage not found"));
        c["salesStage"] = now;
        history[std::to_string(id)].push_back(Json{{"id", nextMessageId()},
                                                   {"fromStageId", before.value("stageId", Json())},
                                                   {"fromName", before.value("name", Json())},
                                                   {"fromColor", before.value("color", Json())},
                                                   {"toStageId", now["stageId"]},
                                                   {"toName", now.value("name", Json())},
                                                   {"toColor", now.value("color", Json())},
                                                   {"toIsLost", now.value("isLost", false)},
                                                   {"byAi", false},
                                                   {"changedAt", now["setAt"]}});
        const Json answer = inLanguage(now, arabicOf(r));
        m_backend.hub().push(QStringLiteral("ConversationSalesStageChanged"), Json::array({answer}));
        return Answer::envelope(answer);
    });

    b.serve("GET", kVisitorPath, [this, arabicOf](const RecordedRequest& r) {
        const Json c = conversation(queryId(r, "conversationId"), false);
        if (!c.is_object() || c.value("channel", 1) != 2)
            return Answer::envelope(nullptr, false, QStringLiteral("Not a chat box conversation"));
        return Answer::envelope(inLanguage(visitor, arabicOf(r)));
    });
    b.serve("POST", kBlockVisitorPath, [this, arabicOf](const RecordedRequest& r) {
        visitor["blocked"] = r.json().value("Block", false);
        return Answer::envelope(inLanguage(visitor, arabicOf(r)));
    });
    b.serve("GET", kApprovedTemplatesPath, [this](const RecordedRequest&) {
        return Answer::envelope(approvedTemplates ? approvedTemplates() : templates);
    });

    b.serve("GET", kMediaPath, [this](const RecordedRequest& r) {
        const std::optional<StoredMedia> found = mediaOf(queryId(r, "messageId"));
        if (!found) return Answer::withStatus(404);
        Answer answer;
        answer.headers.append(qMakePair(QByteArray("Content-Type"), found->contentType));
        answer.body = found->bytes;
        return answer;
    });
    b.serve("POST", kMediaReplyPath, [this, arabicOf](const RecordedRequest& r) {
        const qint64 id = queryId(r, "conversationId");
        const bool arabic = arabicOf(r);
        if (heldConversation(id).value("windowOpen", false) != true)
            return Answer::envelope(
                nullptr, false,
                r.inLanguage(QStringLiteral("Outside window"), QStringLiteral("انتهت نافذة الرد")));
        QByteArray bytes;
        QString fileName, contentType, caption;
        Json replyTo;
        for (const FormPart& part : r.formParts()) {
            if (part.name == QLatin1String("file")) {
                bytes = part.body;
                fileName = part.fileName.value_or(QString());
            } else if (part.name == QLatin1String("contentType")) {
                contentType = QString::fromUtf8(part.body);
            } else if (part.name == QLatin1String("caption")) {
                caption = QString::fromUtf8(part.body);
            } else if (part.name == QLatin1String("replyToMessageId")) {
                replyTo = part.body.toLongLong();
            }
        }
        if (bytes.isEmpty()) return Answer::envelope(nullptr, false, QStringLiteral("No file"));
        const qint64 messageId = nextMessageId();
        keepMedia(messageId, {bytes, contentType.toUtf8()});
        Json sent{{"id", messageId},
                  {"conversationId", id},
                  {"direction", 1},
                  {"messageType", typeForMime(contentType)},
                  {"mediaMimeType", contentType.toStdString()},
                  {"fileName", fileName.toStdString()},
                  {"replyToMessageId", replyTo},
                  {"status", 1},
                  {"messageTimestamp", at(0)}};
        if (!caption.isEmpty()) sent["body"] = caption.toStdString();
        pushAdded(sent, arabic);
        deliver(id, messageId);
        return Answer::envelope(true);
    });
    b.serve("POST", kForwardPath, [this, arabicOf](const RecordedRequest& r) {
        const Json body = r.json();
        const bool arabic = arabicOf(r);
        Json results = Json::array();
        int sent = 0;
        int failed = 0;
        const QString closedWindow =
            r.inLanguage(QStringLiteral("The 24-hour reply window has closed: send an approved template."),
                         QStringLiteral("انتهت نافذة الرد (24 ساعة): أرسل قالبًا معتمدًا."));
        for (const Json& target : body.value("TargetConversationIds", Json::array())) {
            if (!target.is_number_integer()) continue;
            const qint64 targetId = target.get<qint64>();
            const Json chat = conversation(targetId, arabic);
            const Json name = chat.value("contactName", Json());
            // Past its 24-hour window a chat takes only an approved template, as a reply there would.
            const bool closed = chat.is_object() && chat.value("windowOpen", false) != true;
            for (const Json& source : body.value("MessageIds", Json::array())) {
                if (closed) {
                    results.push_back(Json{{"conversationId", targetId},
                                           {"conversationName", name},
                                           {"sourceMessageId", source},
                                           {"success", false},
                                           {"error", closedWindow.toStdString()}});
                    ++failed;
                    continue;
                }
                Json original;
                for (const auto& [key, thread] : threads.items())
                    for (const Json& m : thread)
                        if (m["id"] == source) original = m;
                Json item{
                    {"conversationId", targetId}, {"conversationName", name}, {"sourceMessageId", source}};
                const bool isMedia = original.is_object() && original.value("messageType", 0) != 0;
                const qint64 sourceId = source.is_number_integer() ? source.get<qint64>() : 0;
                const std::optional<StoredMedia> sourceMedia = isMedia ? mediaOf(sourceId) : std::nullopt;
                if (original.is_null() || (isMedia && !sourceMedia)) {
                    item["success"] = false;
                    item["mediaUnavailable"] = !original.is_null();
                    item["error"] = r.inLanguage(QStringLiteral("Media is no longer available"),
                                                 QStringLiteral("الوسائط لم تعد متوفرة"))
                                        .toStdString();
                    ++failed;
                } else {
                    Json copy = original;
                    copy["id"] = nextMessageId();
                    copy["conversationId"] = targetId;
                    copy["direction"] = 1;
                    copy["status"] = 1;
                    copy["messageTimestamp"] = at(0);
                    copy.erase("replyToMessageId");
                    copy.erase("reaction");
                    copy.erase("agentReaction");
                    copy.erase("ad");
                    if (isMedia) keepMedia(copy["id"].get<qint64>(), *sourceMedia);
                    item["success"] = true;
                    item["messageId"] = copy["id"];
                    pushAdded(copy, arabic);
                    deliver(targetId, copy["id"].get<qint64>());
                    ++sent;
                }
                results.push_back(item);
            }
        }
        return Answer::envelope(Json{{"sent", sent}, {"failed", failed}, {"results", results}});
    });
    b.serve("POST", kContactNamePath, [this, arabicOf](const RecordedRequest& r) {
        const Json body = r.json();
        const qint64 id = body.value("ConversationId", qint64(0));
        Json& c = heldConversation(id);
        const std::string name = body.value("Name", std::string());
        if (name.empty())
            c.erase("contactName");
        else
            c["contactName"] = name;
        // The chat's contact takes the name, as its page would give it.
        if (Json* contact = contactOf(c)) (*contact)["displayName"] = name;
        const Json answer = shown(c, arabicOf(r));
        m_backend.hub().push(QStringLiteral("ConversationUpserted"), Json::array({answer}));
        return Answer::envelope(answer);
    });
}

Json InboxRoutes::stageList(bool arabic) const {
    using namespace inbox_seed;
    Json out = inLanguage(stages, arabic);
    for (Json& s : out) {
        qint64 count = 0;
        for (const Json& c : conversations)
            if (c.contains("salesStage") && c["salesStage"].value("stageId", Json()) == s["id"]) ++count;
        s["chats"] = count;
    }
    return out;
}

// The editor's changes answer with the whole list, as the server does; the pie and its chats are read
// from the conversations' current stages and the moment they got them.
void InboxRoutes::installStageEditing() {
    using namespace inbox_seed;
    TestBackend& b = m_backend;
    const auto listAnswer = [this](const RecordedRequest& r) {
        const bool arabic = queryText(r, "lang") == QLatin1String("ar");
        return Answer::envelope(Json{{"aiEnabled", stagesAi}, {"stages", stageList(arabic)}});
    };
    const auto refuse = [](const RecordedRequest& r, const char* en, const char* ar) {
        return Answer::envelope(nullptr, false, r.inLanguage(QString::fromUtf8(en), QString::fromUtf8(ar)));
    };
    b.serve("POST", kSaveStagePath, [this, listAnswer, refuse](const RecordedRequest& r) {
        const Json body = r.json();
        const std::string name =
            QString::fromStdString(body.value("Name", std::string())).trimmed().toStdString();
        if (name.empty()) return refuse(r, "The stage needs a name", "المرحلة تحتاج إلى اسم");
        const Json id = body.value("Id", Json());
        Json* held = nullptr;
        for (Json& s : stages)
            if (!id.is_null() && s["id"] == id) held = &s;
        if (!id.is_null() && !held) return refuse(r, "Stage not found", "المرحلة غير موجودة");
        const bool arabic = queryText(r, "lang") == QLatin1String("ar"); // the list was read in it
        // Two stages of one name could not be told apart in the chip menu or the move-to list.
        if (nameOfAnother(stages, held, name, arabic))
            return refuse(r, "A stage with this name already exists", "توجد مرحلة بهذا الاسم بالفعل");
        if (!held) {
            Json fresh = stage(nextIdIn(stages), Json(), "#42A5F5", body.value("IsLost", false));
            // A new path stage goes after the last path stage, a reason at the end.
            std::size_t at = stages.size();
            if (!fresh["isLost"].get<bool>())
                for (std::size_t k = 0; k < stages.size(); ++k)
                    if (stages[k].value("isLost", false)) {
                        at = k;
                        break;
                    }
            stages.insert(stages.begin() + std::ptrdiff_t(at), fresh);
            held = &stages[at];
        }
        // A name or a rule left as it was read keeps both its languages: a default rule the merchant never
        // edited follows the page's language after a rename on the other one.
        (*held)["name"] = typed::kept((*held)["name"], name, arabic);
        const Json rule = body.value("Description", std::string());
        const Json byDefault = held->value("defaultDescription", Json());
        (*held)["description"] = typed::kept((*held)["description"], rule, arabic);
        if ((*held)["description"] == rule) (*held)["description"] = typed::kept(byDefault, rule, arabic);
        (*held)["color"] = body.value("Color", std::string("#42A5F5"));
        (*held)["metaEventName"] = body.value("MetaEventName", Json());
        (*held)["metaEventValue"] = body.value("MetaEventValue", Json());
        (*held)["metaEventCurrency"] = body.value("MetaEventCurrency", Json());
        return listAnswer(r);
    });
    b.serve("POST", kDeleteStagePath, [this, listAnswer](const RecordedRequest& r) {
        const Json body = r.json();
        const Json id = body.value("Id", Json());
        const Json moveTo = body.value("MoveToStageId", Json());
        Json target;
        Json kept = Json::array();
        for (const Json& s : stages) {
            if (s["id"] != id) kept.push_back(s);
            if (!moveTo.is_null() && s["id"] == moveTo) target = s;
        }
        stages = kept;
        for (Json& c : conversations) {
            if (!c.contains("salesStage") || c["salesStage"].value("stageId", Json()) != id) continue;
            if (target.is_null())
                c.erase("salesStage");
            else
                c["salesStage"] = conversationStage(c["id"].get<qint64>(), target, false, 0);
        }
        return listAnswer(r);
    });
    b.serve("POST", kReorderStagesPath, [this, listAnswer, refuse](const RecordedRequest& r) {
        const Json ids = r.json().value("Ids", Json::array());
        if (!ids.is_array() || ids.size() != stages.size())
            return refuse(r, "Send every stage once", "أرسل كل مرحلة مرة واحدة");
        Json ordered = Json::array();
        for (const Json& id : ids)
            for (const Json& s : stages)
                if (s["id"] == id) ordered.push_back(s);
        if (ordered.size() != stages.size()) return refuse(r, "Stage not found", "المرحلة غير موجودة");
        for (std::size_t k = 0; k < ordered.size(); ++k)
            ordered[k]["position"] = k + 1;
        stages = ordered;
        return listAnswer(r);
    });
    b.serve("POST", kSetupStagesPath, [this](const RecordedRequest& r) {
        if (stages.empty())
            stages = Json::array({
                stage(1, pair("New", "جديد"), "#42A5F5"),
                stage(
                    2, pair("Interested", "مهتم"), "#FFA726", false,
                    pair("Asks about a product, its price or delivery.", "يسأل عن منتج أو سعره أو التوصيل.")),
                stage(3, pair("Qualified", "جاد"), "#AB47BC", false,
                      pair("Is ready to order and asks how to pay.", "جاهز للطلب ويسأل عن طريقة الدفع.")),
                stage(
                    4, pair("Customer", "عميل"), "#66BB6A", false,
                    pair("Confirms the order or says the payment was made.", "يؤكد الطلب أو يذكر أنه دفع.")),
                stage(5, pair("No reply", "لا يرد"), "#90A4AE", true),
            });
        const bool arabic = r.json().value("Lang", std::string()) == "ar";
        return Answer::envelope(Json{{"aiEnabled", stagesAi}, {"stages", stageList(arabic)}});
    });
    b.serve("POST", kStageAiPath, [this, listAnswer](const RecordedRequest& r) {
        stagesAi = r.json().value("On", false);
        return listAnswer(r);
    });
    // The demo's AI reads a few words: a price question is "Negotiating", a thank-you "Won".
    b.serve("POST", kTestStageAiPath, [this](const RecordedRequest& r) {
        const QString message = QString::fromStdString(r.json().value("Message", std::string())).toLower();
        const bool arabic = r.asksArabic();
        qint64 id = 0;
        if (message.contains(QLatin1String("price")) || message.contains(QLatin1String("discount")) ||
            message.contains(QStringLiteral("سعر")) || message.contains(QStringLiteral("خصم")))
            id = 3;
        else if (message.contains(QLatin1String("thank")) || message.contains(QLatin1String("paid")) ||
                 message.contains(QStringLiteral("شكر")))
            id = 4;
        else if (message.contains(QLatin1String("expensive")) || message.contains(QStringLiteral("غالي")))
            id = 5;
        for (const Json& s : stages)
            if (id && s["id"] == id) {
                const Json shown = inLanguage(s, arabic);
                return Answer::envelope(Json{{"moved", true},
                                             {"stageId", id},
                                             {"name", shown["name"]},
                                             {"color", shown["color"]},
                                             {"isLost", shown["isLost"]}});
            }
        return Answer::envelope(Json{{"moved", false}});
    });
    // The month of a stage's moment on the merchant's clock.
    const auto inMonth = [](const Json& stageOf, const RecordedRequest& r) {
        const QString setAt = textOf(stageOf, "setAt");
        QDateTime when = QDateTime::fromString(setAt, Qt::ISODate);
        if (!when.isValid()) return false;
        when.setTimeZone(QTimeZone::utc());
        when = when.addSecs(queryId(r, "tzOffsetMinutes") * 60);
        return when.date().year() == queryId(r, "year") && when.date().month() == queryId(r, "month");
    };
    b.serve("GET", kStagePiePath, [this, inMonth](const RecordedRequest& r) {
        const bool arabic = r.asksArabic();
        Json slices = Json::array();
        qint64 total = 0;
        for (const Json& s : inLanguage(stages, arabic)) {
            qint64 count = 0;
            for (const Json& c : conversations)
                if (c.contains("salesStage") && c["salesStage"].value("stageId", Json()) == s["id"] &&
                    inMonth(c["salesStage"], r))
                    ++count;
            total += count;
            slices.push_back(Json{{"stageId", s["id"]},
                                  {"name", s["name"]},
                                  {"color", s["color"]},
                                  {"isLost", s["isLost"]},
                                  {"count", count}});
        }
        return Answer::envelope(Json{{"available", !stages.empty()},
                                     {"year", queryId(r, "year")},
                                     {"month", queryId(r, "month")},
                                     {"total", total},
                                     {"slices", slices}});
    });
    b.serve("GET", kStageChatsPath, [this, inMonth](const RecordedRequest& r) {
        const qint64 stageId = queryId(r, "stageId");
        const qint64 page = std::max<qint64>(1, queryId(r, "page"));
        const qint64 size = std::max<qint64>(1, queryId(r, "pageSize"));
        Json found = Json::array();
        for (const Json& c : conversations)
            if (c.contains("salesStage") && c["salesStage"].value("stageId", Json()) == stageId &&
                inMonth(c["salesStage"], r))
                found.push_back(c);
        Json shown = Json::array();
        for (qint64 k = (page - 1) * size; k < qint64(found.size()) && k < page * size; ++k)
            shown.push_back(this->shown(found[std::size_t(k)], r.asksArabic()));
        return Answer::envelope(shown);
    });
}

} // namespace velmora::testbackend

#include "moc_inbox_routes.cpp"
