#include "broadcast_routes.h"

#include "test_backend.h"
#include "typed_texts.h"
#include "workbook.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace velmora::testbackend {

namespace broadcast_seed {

struct Pair {
    const char* en;
    const char* ar;
};

const Pair kStatus[] = {
    {"Draft", "مسودة"}, {"Queued", "في قائمة الانتظار"}, {"Sending", "جارٍ الإرسال"}, {"Completed", "مكتملة"},
    {"Failed", "فشلت"}, {"Paused", "متوقفة مؤقتًا"},      {"Cancelled", "ملغاة"}};
const Pair kRecipientStatus[] = {{"Pending", "قيد الانتظار"}, {"Sent", "مُرسل"},  {"Delivered", "تم التسليم"},
                                 {"Read", "مقروء"},           {"Failed", "فشل"}, {"Skipped", "تم التخطي"}};
// The names of the sent-message history's customers.
const Pair kNames[] = {{"Salim Al Balushi", "سالم البلوشي"},
                       {"Noura Al Harthy", "نورة الحارثي"},
                       {"Khalid Al Rawahi", "خالد الرواحي"},
                       {"Maryam Al Hinai", "مريم الهنائي"},
                       {"", ""},
                       {"Faisal Al Farsi", "فيصل الفارسي"},
                       {"Reem Al Kindi", "ريم الكندي"}};

std::string minutesAgo(qint64 minutes) {
    return QDateTime::currentDateTimeUtc()
        .addSecs(-60 * minutes)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
        .toStdString();
}

Json statusText(qint64 status) {
    const Pair& p = kStatus[status >= 0 && status < 7 ? status : 0];
    return typed::both(p.en, p.ar);
}

qint64 queryValue(const RecordedRequest& r, const char* key, qint64 fallback = 0) {
    bool ok = false;
    const qint64 value = QUrlQuery(r.query).queryItemValue(QString::fromLatin1(key)).toLongLong(&ok);
    return ok ? value : fallback;
}

bool hasQuery(const RecordedRequest& r, const char* key) {
    return QUrlQuery(r.query).hasQueryItem(QString::fromLatin1(key));
}

Json broadcast(qint64 id, const char* en, const char* ar, qint64 status, qint64 total, qint64 pending,
               qint64 sent, qint64 delivered, qint64 read, qint64 failed, qint64 skipped, qint64 replied,
               qint64 ageMinutes) {
    Json b{{"id", id},
           {"name", typed::both(en, ar)},
           {"templateName", "eid_offer"},
           {"languageCode", "en"},
           {"status", status},
           {"statusText", statusText(status)},
           {"totalRecipients", total},
           {"pendingCount", pending},
           {"sentCount", sent},
           {"deliveredCount", delivered},
           {"readCount", read},
           {"failedCount", failed},
           {"skippedCount", skipped},
           {"repliedCount", replied},
           {"createdAt", minutesAgo(ageMinutes)}};
    if (status != 0 && status != 1) b["startedAt"] = minutesAgo(ageMinutes - 5);
    return b;
}

// The draft's saved form as text (the seeded draft keeps one per language: either prices the same).
std::string sourceOf(const Json& b) {
    const Json source = b.value("sourceJson", Json("{}"));
    if (source.is_object() && source.contains("@en")) return source["@en"].get<std::string>();
    return source.is_string() ? source.get<std::string>() : std::string("{}");
}

// The rows of a broadcast's phone list it reaches, in their order, as {"name", "phone"} with the number's
// digits; a row with fewer than eight digits and a number seen before are only counted.
struct ImportedRows {
    Json reached = Json::array();
    qint64 invalid = 0;
    qint64 duplicates = 0;
};

ImportedRows importedRows(const Json& body) {
    ImportedRows out;
    const auto rows = body.find("ImportedRecipients");
    if (rows == body.end() || !rows->is_array()) return out;
    QStringList seen;
    for (const Json& row : *rows) {
        if (!row.is_object()) {
            ++out.invalid;
            continue;
        }
        QString digits;
        for (const QChar c : QString::fromStdString(row.value("Phone", std::string())))
            if (c.isDigit()) digits += c;
        if (digits.size() < 8) {
            ++out.invalid;
        } else if (seen.contains(digits)) {
            ++out.duplicates;
        } else {
            seen << digits;
            const Json name = row.value("Name", Json());
            out.reached.push_back(
                Json{{"name", name.is_string() && !name.get<std::string>().empty() ? name : Json()},
                     {"phone", digits.toStdString()}});
        }
    }
    return out;
}

bool carriesAnyTag(const Json& contact, const Json& tagIds) {
    if (!tagIds.is_array()) return false;
    for (const Json& tag : contact.value("tags", Json::array()))
        for (const Json& wanted : tagIds)
            if (tag.value("id", Json()) == wanted) return true;
    return false;
}

// Whom a broadcast's request reaches among the merchant's contacts, in the order it sends: the rows of its
// phone list first (a contact's number being that contact), then the contacts carrying any of its tags, or
// every contact. Each one is reached once, as {"contactId"} or, for a number that is no contact, as the
// row's {"name", "phone"}; a contact who opted out of marketing or is blocked is left out and counted, as
// are the rows without a usable number and those repeating an earlier row.
struct Audience {
    Json reached = Json::array();
    QStringList phones; // the number of each one reached, for its country
    qint64 optedOut = 0;
    qint64 blocked = 0;
    qint64 invalid = 0;
    qint64 duplicates = 0;
};

Audience audienceOf(const Json& body, const Json& contacts) {
    Audience out;
    QSet<qint64> taken;
    const auto take = [&](const Json& contact) {
        const qint64 id = contact.value("id", qint64(0));
        if (taken.contains(id)) return;
        taken.insert(id);
        if (contact.value("marketingOptOut", false) == true) {
            ++out.optedOut;
        } else if (contact.value("isBlocked", false) == true) {
            ++out.blocked;
        } else {
            out.reached.push_back(Json{{"contactId", id}});
            out.phones << QString::fromStdString(contact.value("phoneNumber", std::string()));
        }
    };
    const ImportedRows rows = importedRows(body);
    out.invalid = rows.invalid;
    out.duplicates = rows.duplicates;
    for (const Json& row : rows.reached) {
        const Json* known = nullptr;
        for (const Json& c : contacts)
            if (c.value("phoneNumber", Json()) == row["phone"]) known = &c;
        if (known) {
            take(*known);
        } else {
            out.reached.push_back(row);
            out.phones << QString::fromStdString(row["phone"].get<std::string>());
        }
    }
    const bool everyone = body.value("AllContacts", false) == true;
    const Json tagIds = body.value("TagIds", Json());
    for (const Json& c : contacts)
        if (everyone || carriesAnyTag(c, tagIds)) take(c);
    return out;
}

// The contacts a broadcast kept without whom it reaches (the seeded ones) was sent to, from a place of its
// own in the list on: those who may get marketing, and for its skipped ones those who opted out.
struct SeededAudience {
    SeededAudience(const Json& contacts, qint64 broadcastId) {
        for (const Json& c : contacts)
            (c.value("marketingOptOut", false) == true ? optedOut : reachable)
                .push_back(c.value("id", qint64(0)));
        std::sort(reachable.begin(), reachable.end());
        std::sort(optedOut.begin(), optedOut.end());
        m_next = m_nextOptedOut = broadcastId * 37;
    }
    // The next one, as {"contactId"}; null when the store has none such.
    Json next(bool skippedForOptOut) {
        const QList<qint64>& pool = skippedForOptOut ? optedOut : reachable;
        qint64& at = skippedForOptOut ? m_nextOptedOut : m_next;
        if (pool.isEmpty()) return Json();
        return Json{{"contactId", pool[at++ % pool.size()]}};
    }

    QList<qint64> reachable;
    QList<qint64> optedOut;

private:
    qint64 m_next = 0;
    qint64 m_nextOptedOut = 0;
};

constexpr qint64 kCancelled = 6;

// A broadcast as it is shown: once cancelled, the recipients it had not reached yet are skipped, never
// pending (a record cancelled before this kept them as pending; it reads the same).
Json shownBroadcast(Json b) {
    b.erase("heldCost");
    b.erase("heldRecipients");
    b.erase("audience");
    if (b.value("status", qint64(-1)) != kCancelled) return b;
    const qint64 unsent = b.value("pendingCount", qint64(0));
    b["skippedCount"] = b.value("skippedCount", qint64(0)) + unsent;
    b["pendingCount"] = 0;
    return b;
}

// The recipients of a broadcast, as many of each state as its counters say, in the order it reaches them:
// whom it was sent to, by its contacts as they are now (their names and numbers) and its phone list's
// numbers; a broadcast kept without them reaches the numbers of its phone list, then the store's contacts.
// A cancelled broadcast's unsent ones come last, skipped for the cancel.
Json recipientsOf(const Json& b, const Json& contacts) {
    const Json audience = b.value("audience", Json());
    const Json listed =
        audience.is_array() ? Json::array() : importedRows(Json::parse(sourceOf(b), nullptr, false)).reached;
    SeededAudience seeded(contacts, b.value("id", qint64(0)));
    QHash<qint64, const Json*> byId;
    for (const Json& c : contacts)
        byId.insert(c.value("id", qint64(0)), &c);
    Json out = Json::array();
    const bool cancelled = b.value("status", qint64(-1)) == kCancelled;
    const std::pair<const char*, qint64> states[] = {
        {"readCount", 3},   {"deliveredCount", 2}, {"sentCount", 1},
        {"failedCount", 4}, {"skippedCount", 5},   {"pendingCount", cancelled ? 5 : 0}};
    qint64 n = 0;
    const qint64 replied = b.value("repliedCount", qint64(0));
    for (const auto& [key, status] : states) {
        const bool unsent = cancelled && std::string_view(key) == "pendingCount";
        const qint64 count = b.value(key, qint64(0));
        for (qint64 i = 0; i < count && n < 500; ++i, ++n) {
            Json whom;
            if (audience.is_array())
                whom = n < qint64(audience.size()) ? audience[size_t(n)] : Json();
            else if (n < qint64(listed.size()))
                whom = listed[size_t(n)];
            else
                whom = seeded.next(status == 5 && !unsent);
            Json r{{"id", b.value("id", qint64(0)) * 1000 + n},
                   {"phoneNumber", ""},
                   {"name", nullptr},
                   {"status", status},
                   {"statusText", typed::both(kRecipientStatus[status].en, kRecipientStatus[status].ar)}};
            if (whom.is_object() && whom.contains("contactId")) {
                if (const Json* contact = byId.value(whom["contactId"].get<qint64>(), nullptr)) {
                    r["phoneNumber"] = contact->value("phoneNumber", Json(""));
                    r["name"] = contact->value("displayName", Json());
                }
            } else if (whom.is_object()) {
                r["phoneNumber"] = whom.value("phone", Json(""));
                r["name"] = whom.value("name", Json());
            }
            if (status >= 1 && status <= 3) r["sentAt"] = minutesAgo(50);
            if (status == 2 || status == 3) r["deliveredAt"] = minutesAgo(45);
            if (status == 3) r["readAt"] = minutesAgo(30);
            if (status == 3 && n < replied) r["repliedAt"] = minutesAgo(20);
            if (status == 4) {
                r["failedAt"] = minutesAgo(40);
                r["errorMessage"] = typed::both("Recipient is not on WhatsApp", "المستلم غير مسجل في واتساب");
            }
            if (unsent)
                r["errorMessage"] =
                    typed::both("Not sent: the broadcast was cancelled", "لم تُرسل: أُلغيت الرسالة الجماعية");
            else if (status == 5)
                r["errorMessage"] = typed::both("Opted out of marketing", "ألغى الاشتراك في التسويق");
            out.push_back(r);
        }
    }
    return out;
}

// The wallet line of what a broadcast holds (`what` empty or "resumed") or lets go (`what` "cancelled"):
// the kind of message and its template, then the broadcast's own name, so the merchant sees which
// broadcast the money is for. A name kept in both languages (a seeded broadcast's) is the one of the
// language the merchant asked in.
std::string walletLineOf(const RecordedRequest& r, const Json& b, const char* what) {
    std::string line = "WhatsApp broadcast #" + std::to_string(b.value("id", qint64(0)));
    const Json& templateName = b.value("templateName", Json());
    if (templateName.is_string() && !templateName.get<std::string>().empty())
        line += " (" + templateName.get<std::string>() + ")";
    if (*what) line += std::string(" ") + what;
    const Json name = inLanguage(b.value("name", Json()), r.asksArabic());
    if (name.is_string() && !name.get<std::string>().empty()) line += ": " + name.get<std::string>();
    return line;
}

double round4(double v) {
    return std::round(v * 10000.0) / 10000.0;
}
double round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

// What messages to these numbers cost, each priced for the country of its dialling code: Meta's price
// (paid from the wallet only when `walletPays`, Meta billing the merchant's own account otherwise) and the
// platform's fee.
struct Price {
    Price(const QStringList& phones, bool walletPays)
        : walletPays(walletPays)
        , omMeta(walletPays ? 0.0096 : 0.0045)
        , saMeta(walletPays ? 0.0172 : 0.0044) {
        for (const QString& phone : phones)
            (phone.startsWith(QLatin1String("966")) ? sa : om) += 1;
        metaTotal = round3(om * omMeta + sa * saMeta);
        walletTotal = round3((om + sa) * fee);
        total = walletPays ? round3(metaTotal + walletTotal) : walletTotal;
    }
    bool walletPays;
    double omMeta, saMeta;
    double fee = 0.0027;
    qint64 om = 0, sa = 0;
    double metaTotal = 0, walletTotal = 0, total = 0; // what the wallet pays in all
};

QString uncovered(const RecordedRequest& r) {
    return r.inLanguage(QStringLiteral("Your wallet does not cover this broadcast."),
                        QStringLiteral("رصيد المحفظة لا يغطي هذه الرسالة الجماعية."));
}

Json templateJson(qint64 id, const char* name, qint64 category, const char* categoryName, const char* body,
                  const char* quality) {
    return Json{{"id", id},
                {"templateName", name},
                {"language", "en"},
                {"status", 2},
                {"categoryId", category},
                {"categoryName", categoryName},
                {"qualityScore", quality},
                {"bodyContent", body}};
}

} // namespace broadcast_seed

using namespace broadcast_seed;

KeptLists BroadcastRoutes::keptLists() {
    return {heldList("broadcasts.broadcasts", broadcasts), heldList("broadcasts.history", history)};
}

BroadcastRoutes::BroadcastRoutes(TestBackend& backend, Json* approvedTemplates) {
    const Json draftSource{
        {"Name", "Eid offer (draft)"},
        {"TemplateName", "eid_offer"},
        {"LanguageCode", "en"},
        {"TemplateOwner", 2},
        {"Category", 3},
        {"Parameters", Json::array({"", "EID20"})},
        {"HeaderImageUrl", nullptr},
        {"NameParamIndex", 1},
        {"TagIds", Json::array({1})},
        {"AllContacts", false},
        {"ImportedRecipients", Json::array({Json{{"Name", "Sara"}, {"Phone", "96891234567"}},
                                            Json{{"Name", ""}, {"Phone", "+966 50 123 4567"}}})},
        {"SaveAsDraft", true}};
    Json draft = broadcast(7, "Eid offer (draft)", "عرض العيد (مسودة)", 0, 0, 0, 0, 0, 0, 0, 0, 0, 30);
    // The seeded draft opens in the editor with the name the list shows, in the language asked for.
    Json arabicSource = draftSource;
    arabicSource["Name"] = "عرض العيد (مسودة)";
    draft["sourceJson"] =
        typed::both(QString::fromStdString(draftSource.dump()), QString::fromStdString(arabicSource.dump()));
    broadcasts = Json::array({
        broadcast(12, "Weekend sale", "تخفيضات نهاية الأسبوع", 2, 120, 40, 30, 25, 15, 6, 4, 3, 90),
        draft,
        broadcast(11, "New arrivals", "وصل حديثًا", 5, 60, 22, 10, 12, 8, 5, 3, 2, 600),
        broadcast(10, "Ramadan greetings", "تهنئة رمضان", 3, 10, 0, 3, 2, 1, 1, 1, 0, 3000),
        broadcast(9, "Back in stock", "عاد إلى المخزون", 1, 35, 35, 0, 0, 0, 0, 0, 0, 15),
        broadcast(8, "Abandoned carts", "السلال المتروكة", 4, 20, 0, 0, 0, 0, 20, 0, 0, 9000),
        broadcast(6, "Summer clearance", "تصفية الصيف", 6, 80, 30, 20, 15, 10, 3, 2, 1, 20000),
    });
    m_lastId = 12;
    extraTemplates = Json::array({
        templateJson(21, "eid_offer", 3, "MARKETING",
                     "Hi {{1}}! Our Eid offer is here: use code {{ 2 }} for 20% off everything until Friday.",
                     "YELLOW"),
        [] {
            Json t = templateJson(22, "order_ready", 2, "UTILITY",
                                  "Hello {{1}}, your order {{2}} is ready for pickup at our {{3}} branch.",
                                  "GREEN");
            t["headerType"] = "IMAGE";
            t["headerContent"] = "https://picsum.photos/seed/velmora-order/600/320";
            t["footerContent"] = "Velmora Demo Store";
            return t;
        }(),
        templateJson(23, "login_code", 1, "AUTHENTICATION", "{{1}} is your verification code.", "GREEN"),
    });
    customers = Json::array({
        Json{{"userId", 501},
             {"name", typed::both("Sara Al Said", "سارة آل سعيد")},
             {"phoneNumber", "+968 9123 4500"},
             {"countryCode", "OM"}},
        Json{{"userId", 502},
             {"name", typed::both("Hamad Al Kindi", "حمد الكندي")},
             {"phoneNumber", "92223333"},
             {"countryCode", "OM"}},
        Json{{"userId", 503},
             {"name", typed::both("Laila Haddad", "ليلى حداد")},
             {"phoneNumber", "966501112222"},
             {"countryCode", "SA"}},
    });
    const auto entry = [](qint64 id, const char* name, const char* phone, const Pair& customer, qint64 status,
                          double cost, qint64 ageMinutes) {
        Json e{{"id", id},
               {"templateName", name},
               {"recipientPhone", phone},
               {"status", status},
               {"costInMerchantCurrency", cost},
               {"sentAt", minutesAgo(ageMinutes)},
               {"customerName", typed::both(customer.en, customer.ar)}};
        return e;
    };
    history = Json::array({
        entry(8, "order_update", "96891234500", kNames[0], 3, 0.0075, 35),
        entry(7, "eid_offer", "96892223333", kNames[1], 2, 0.0123, 120),
        entry(6, "order_ready", "966501112222", kNames[2], 1, 0.005, 400),
        entry(5, "eid_offer", "96895556666", kNames[3], 4, 0.0123, 800),
        entry(4, "welcome_back", "96897778888", kNames[4], 3, 2.0, 1500),
        entry(3, "order_update", "96890001111", kNames[5], 0, 0.0075, 2900),
    });
    history[3]["errorMessage"] = Json{{"code", 131026}, {"title", "Recipient not on WhatsApp"}};
    history[4]["errorMessage"] = "Message was read after a retry";
    history[4].erase("customerName");
    m_lastHistory = 8;
    install(backend, approvedTemplates);
}

double BroadcastRoutes::balanceOf(const RecordedRequest& request) const {
    return walletBalance ? walletBalance(request) : 25.0;
}

const Json& BroadcastRoutes::contactsFor(const RecordedRequest& request) const {
    static const Json none = Json::array();
    return contactsOf ? contactsOf(request) : none;
}

std::pair<double, QString> BroadcastRoutes::singleSendPrice(const Json& body) const {
    QString country = body.value("recipientCountryCode", Json()).is_string()
                          ? QString::fromStdString(body["recipientCountryCode"].get<std::string>())
                          : QString();
    if (body.value("customerId", Json()).is_number())
        for (const Json& c : customers)
            if (c.value("userId", qint64(0)) == body["customerId"].get<qint64>())
                country = QString::fromStdString(c.value("countryCode", std::string("OM")));
    if (country.isEmpty()) country = QStringLiteral("OM");
    const bool utility = body.value("templateId", qint64(0)) == 22;
    return {country == QLatin1String("SA") ? (utility ? 0.0071 : 0.0199) : (utility ? 0.0123 : 0.05),
            country};
}

std::optional<QString> BroadcastRoutes::pay(const RecordedRequest& request, double cost,
                                            const std::string& templateName, std::string to) const {
    if (!to.starts_with('+')) to.insert(0, "+");
    const std::string line =
        (templateName == "—" ? std::string("WhatsApp message") : "WhatsApp (" + templateName + ")") +
        " sent to " + to;
    if (!chargeWallet || chargeWallet(request, cost, line)) return std::nullopt;
    return request.inLanguage(QStringLiteral("Your wallet does not cover this message."),
                              QStringLiteral("رصيد المحفظة لا يغطي هذه الرسالة."));
}

std::optional<QString> BroadcastRoutes::payForTemplate(const RecordedRequest& request, qint64 templateId,
                                                       const std::string& templateName,
                                                       const QString& phone) const {
    QString digits;
    for (const QChar c : phone)
        if (c.isDigit()) digits += c;
    const Json priced{{"templateId", templateId},
                      {"recipientCountryCode", digits.startsWith(QLatin1String("966")) ? "SA" : "OM"}};
    return pay(request, singleSendPrice(priced).first, templateName, digits.toStdString());
}

Json* BroadcastRoutes::find(qint64 id) {
    for (Json& b : broadcasts)
        if (b.value("id", qint64(-1)) == id) return &b;
    return nullptr;
}

Json BroadcastRoutes::preview(const Json& body, const Json& contacts, double balance) const {
    // Each one reached is priced for the country of its number's dialling code.
    const Audience audience = audienceOf(body, contacts);
    const Price price(audience.phones, body.value("Category", qint64(3)) != 2);
    const auto [walletPays, omMeta, saMeta, fee, om, sa, metaTotal, walletTotal, total] = price;
    const qint64 resolved = om + sa;
    const double perMessage = resolved ? round4(total / double(resolved)) : 0.0;
    Json out{{"resolvedCount", resolved},
             {"optedOutCount", audience.optedOut},
             {"blockedCount", audience.blocked},
             {"invalidCount", audience.invalid},
             {"duplicateCount", audience.duplicates},
             {"currencyCode", "OMR"},
             {"walletPaysMetaPrice", walletPays},
             {"metaPerMessage", resolved ? round4(metaTotal / double(resolved)) : 0.0},
             {"metaTotal", metaTotal},
             {"walletPerMessage", fee},
             {"walletTotal", walletTotal},
             {"totalPerMessage", perMessage},
             {"totalCost", total},
             {"estimateUnavailable", false},
             {"usedFallbackRate", false},
             {"availableBalance", balance},
             {"canAfford", total <= balance},
             {"shortfall", total > balance ? round3(total - balance) : 0.0}};
    Json countries = Json::array();
    if (om > 0)
        countries.push_back(Json{{"countryCode", "OM"},
                                 {"recipientCount", om},
                                 {"metaPerMessage", omMeta},
                                 {"walletPerMessage", fee},
                                 {"totalPerMessage", walletPays ? round4(omMeta + fee) : fee}});
    if (sa > 0)
        countries.push_back(Json{{"countryCode", "SA"},
                                 {"recipientCount", sa},
                                 {"metaPerMessage", saMeta},
                                 {"walletPerMessage", fee},
                                 {"totalPerMessage", walletPays ? round4(saMeta + fee) : fee}});
    out["byCountry"] = countries;
    return out;
}

std::optional<QString> BroadcastRoutes::queue(const RecordedRequest& r, Json& b, const Json& body) const {
    const Json priced = preview(body, contactsFor(r), balanceOf(r));
    if (priced.value("canAfford", true) != true) return uncovered(r);
    // Whom it reaches is settled as it is queued: a contact who opts out later was sent to already.
    const qint64 total = priced.value("resolvedCount", qint64(0));
    b["audience"] = audienceOf(body, contactsFor(r)).reached;
    b["totalRecipients"] = total;
    b["pendingCount"] = total;
    b["status"] = 1;
    b["statusText"] = statusText(1);
    // What the send will cost stays held in the wallet, so that it cannot pay for another as well.
    const double cost = priced.value("totalCost", 0.0);
    if (cost > 0 && holdInWallet) {
        holdInWallet(r, cost, walletLineOf(r, b, ""));
        b["heldCost"] = cost;
        b["heldRecipients"] = total;
    }
    return std::nullopt;
}

std::optional<QString> BroadcastRoutes::holdRemaining(const RecordedRequest& r, Json& b) const {
    // What was held as it was queued stays held through a pause.
    if (b.value("heldCost", 0.0) > 0) return std::nullopt;
    QStringList phones;
    for (const Json& recipient : recipientsOf(b, contactsFor(r)))
        if (recipient.value("status", qint64(-1)) == 0)
            phones << QString::fromStdString(recipient.value("phoneNumber", std::string()));
    const qint64 pending = b.value("pendingCount", qint64(0));
    while (qint64(phones.size()) < pending)
        phones << QString();
    // The wallet pays Meta's price unless the template is a utility one, as the composer's request says.
    const Json source = Json::parse(sourceOf(b), nullptr, false);
    qint64 category = 3;
    if (source.is_object() && source.contains("Category"))
        category = source.value("Category", qint64(3));
    else
        for (const Json& t : *m_templates)
            if (t.value("templateName", Json()) == b.value("templateName", Json()))
                category = t.value("categoryId", qint64(3));
    const double cost = Price(phones, category != 2).total;
    if (cost > balanceOf(r)) return uncovered(r);
    if (cost > 0 && holdInWallet) {
        holdInWallet(r, cost, walletLineOf(r, b, "resumed"));
        b["heldCost"] = cost;
        b["heldRecipients"] = pending;
    }
    return std::nullopt;
}

void BroadcastRoutes::install(TestBackend& b, Json* approvedTemplates) {
    const auto localized = [](const RecordedRequest& r, const Json& value) {
        return inLanguage(value, r.asksArabic());
    };
    const auto refused = [](const RecordedRequest& r) {
        return Answer::envelope(
            nullptr, false,
            r.inLanguage(QStringLiteral("This broadcast cannot do that now."),
                         QStringLiteral("لا يمكن تنفيذ ذلك على هذه الرسالة الجماعية الآن.")));
    };
    b.serve("GET", QLatin1String(kListPath), [this, localized](const RecordedRequest& r) {
        Json list = Json::array();
        for (const Json& item : broadcasts) {
            list.push_back(shownBroadcast(item));
            list.back().erase("recipients");
        }
        return Answer::envelope(localized(r, list));
    });
    b.serve("GET", QLatin1String(kDetailPath), [this, localized](const RecordedRequest& r) {
        const Json* found = find(queryValue(r, "id", -1));
        if (!found) return Answer::envelope(nullptr, false, QStringLiteral("Not found"));
        Json summary = shownBroadcast(*found);
        Json recipients =
            found->contains("recipients") ? (*found)["recipients"] : recipientsOf(*found, contactsFor(r));
        summary.erase("recipients");
        if (hasQuery(r, "status")) {
            const qint64 wanted = queryValue(r, "status", -1);
            Json kept = Json::array();
            for (const Json& recipient : recipients)
                if (recipient.value("status", qint64(-1)) == wanted) kept.push_back(recipient);
            recipients = kept;
        }
        const qint64 matching = qint64(recipients.size());
        const qint64 pageSize = queryValue(r, "pageSize", 50);
        while (qint64(recipients.size()) > pageSize)
            recipients.erase(recipients.end() - 1);
        return Answer::envelope(localized(r, Json{{"broadcast", summary},
                                                  {"recipients", recipients},
                                                  {"page", 1},
                                                  {"pageSize", pageSize},
                                                  {"matchingRecipients", matching}}));
    });
    b.serve("POST", QLatin1String(kPreviewPath), [this](const RecordedRequest& r) {
        return Answer::envelope(preview(r.json(), contactsFor(r), balanceOf(r)));
    });
    b.serve("POST", QLatin1String(kCreatePath), [this](const RecordedRequest& r) {
        const Json body = r.json();
        const bool draft = body.value("SaveAsDraft", false) == true;
        const qint64 id = nextIdIn(broadcasts, m_lastId);
        const std::string name =
            body.value("Name", Json()).is_string() ? body["Name"].get<std::string>() : "";
        Json created = broadcast(id, "", "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        if (name.empty())
            created.erase("name");
        else
            created["name"] = name;
        created["templateName"] = body.value("TemplateName", Json(""));
        created["sourceJson"] = body.dump();
        if (!draft)
            if (const std::optional<QString> refusal = queue(r, created, body))
                return Answer::envelope(nullptr, false, *refusal);
        m_lastId = id;
        broadcasts.insert(broadcasts.begin(), created);
        return Answer::envelope(Json{{"broadcastId", id}});
    });
    b.serve("POST", QLatin1String(kUpdatePath), [this, refused](const RecordedRequest& r) {
        Json* found = find(queryValue(r, "id", -1));
        if (!found || found->value("status", qint64(-1)) != 0) return refused(r);
        const Json body = r.json();
        (*found)["sourceJson"] = body.dump();
        if (body.value("Name", Json()).is_string())
            (*found)["name"] = body["Name"];
        else
            found->erase("name");
        return Answer::envelope(true);
    });
    b.serve("POST", QLatin1String(kSendPath), [this, refused](const RecordedRequest& r) {
        Json* found = find(queryValue(r, "id", -1));
        if (!found) return refused(r);
        const qint64 status = found->value("status", qint64(-1));
        if (status != 0 && status != 5) return refused(r);
        // A draft is queued as a new broadcast is; a paused one holds what its recipients not reached yet
        // cost, unless that is held already.
        const Json source = Json::parse(sourceOf(*found), nullptr, false);
        if (const std::optional<QString> refusal =
                status == 0 ? queue(r, *found, source.is_object() ? source : Json::object())
                            : holdRemaining(r, *found))
            return Answer::envelope(nullptr, false, *refusal);
        // Queued, as a new broadcast is: it has not started until its first message goes out.
        (*found)["status"] = 1;
        (*found)["statusText"] = statusText(1);
        return Answer::envelope(true);
    });
    b.serve("POST", QLatin1String(kPausePath), [this, refused](const RecordedRequest& r) {
        Json* found = find(queryValue(r, "id", -1));
        const qint64 status = found ? found->value("status", qint64(-1)) : -1;
        if (status != 1 && status != 2) return refused(r);
        (*found)["status"] = 5;
        (*found)["statusText"] = statusText(5);
        return Answer::envelope(true);
    });
    b.serve("POST", QLatin1String(kCancelPath), [this, refused](const RecordedRequest& r) {
        Json* found = find(queryValue(r, "id", -1));
        const qint64 status = found ? found->value("status", qint64(-1)) : -1;
        if (status != 1 && status != 2 && status != 5) return refused(r);
        // The recipients left unsent cost nothing: their share of what was held goes back.
        const double held = found->value("heldCost", 0.0);
        const qint64 total = found->value("heldRecipients", found->value("totalRecipients", qint64(0)));
        if (held > 0 && total > 0 && holdInWallet) {
            const double unsent =
                round3(held * double(found->value("pendingCount", qint64(0))) / double(total));
            if (unsent > 0) holdInWallet(r, -unsent, walletLineOf(r, *found, "cancelled"));
            (*found)["heldCost"] = round3(held - unsent);
        }
        (*found)["status"] = 6;
        (*found)["statusText"] = statusText(6);
        return Answer::envelope(true);
    });
    b.serve("POST", QLatin1String(kDeletePath), [this, refused](const RecordedRequest& r) {
        const qint64 id = queryValue(r, "id", -1);
        for (auto it = broadcasts.begin(); it != broadcasts.end(); ++it)
            if (it->value("id", qint64(-1)) == id && it->value("status", qint64(-1)) == 0) {
                broadcasts.erase(it);
                return Answer::envelope(true);
            }
        return refused(r);
    });
    // The rows of the sheet's "Phone" column (and "Name" beside it), as they are written: the composer
    // cleans the numbers and drops the repeated ones.
    b.serve("POST", QLatin1String(kImportPath), [](const RecordedRequest& r) {
        const QList<FormPart> parts = r.formParts();
        const std::optional<QList<WorkbookSheet>> sheets =
            parts.isEmpty() ? std::nullopt : readWorkbook(parts.first().body);
        if (!sheets || sheets->isEmpty())
            return Answer::envelope(nullptr, false,
                                    r.inLanguage(QStringLiteral("The file is not an Excel workbook (.xlsx)."),
                                                 QStringLiteral("الملف ليس مصنّف جداول بيانات.")));
        const HeadedSheet sheet(sheets->first());
        Json rows = Json::array();
        for (qsizetype row = 0; row < sheet.rowCount(); ++row) {
            const QString phone = sheet.cell(row, QStringLiteral("Phone"));
            if (phone.isEmpty()) continue;
            const QString name = sheet.cell(row, QStringLiteral("Name"));
            rows.push_back(Json{{"name", name.isEmpty() ? Json() : Json(name.toStdString())},
                                {"phone", phone.toStdString()}});
        }
        return Answer::envelope(rows);
    });

    b.serve("GET", QLatin1String(kCustomersPath), [this, localized](const RecordedRequest& r) {
        return Answer::envelope(localized(r, customers));
    });
    b.serve("POST", QLatin1String(kCostPath), [this](const RecordedRequest& r) {
        const Json body = r.json();
        const auto [cost, country] = singleSendPrice(body);
        return Answer::envelope(Json{{"templateId", body.value("templateId", qint64(0))},
                                     {"costInMerchantCurrency", cost},
                                     {"merchantCurrencyCode", "OMR"},
                                     {"recipientCountryCode", country.toStdString()}});
    });
    b.serve("POST", QLatin1String(kSendMessagePath), [this](const RecordedRequest& r) {
        const Json body = r.json();
        QString phone = body.value("recipientPhone", Json()).is_string()
                            ? QString::fromStdString(body["recipientPhone"].get<std::string>())
                            : QString();
        const double cost = singleSendPrice(body).first;
        Json entry{{"templateName", "—"},
                   {"recipientPhone", phone.toStdString()},
                   {"status", 1},
                   {"costInMerchantCurrency", cost},
                   {"sentAt", minutesAgo(0)}};
        for (const Json& t : *m_templates)
            if (t.value("id", qint64(0)) == body.value("templateId", qint64(-1)))
                entry["templateName"] = t["templateName"];
        if (body.value("customerId", Json()).is_number())
            for (const Json& c : customers)
                if (c.value("userId", qint64(0)) == body["customerId"].get<qint64>()) {
                    entry["customerName"] = c["name"];
                    entry["recipientPhone"] = c["phoneNumber"];
                }
        // The message is paid from the wallet as it goes, as the wallet's earlier sends were.
        if (const std::optional<QString> refused =
                pay(r, cost, entry["templateName"].get<std::string>(),
                    phone.isEmpty() ? entry["recipientPhone"].get<std::string>() : phone.toStdString()))
            return Answer::envelope(nullptr, false, *refused);
        entry["id"] = nextIdAt(m_lastHistory, history);
        history.insert(history.begin(), entry);
        return Answer::envelope(Json{{"messageId", m_lastHistory}, {"costInMerchantCurrency", cost}});
    });
    b.serve("GET", QLatin1String(kHistoryPath), [this, localized](const RecordedRequest& r) {
        Json list = Json::array();
        const qint64 limit = queryValue(r, "limit", 200);
        for (const Json& e : history)
            if (qint64(list.size()) < limit) list.push_back(e);
        return Answer::envelope(localized(r, list));
    });
    if (approvedTemplates) {
        if (!approvedTemplates->is_array()) *approvedTemplates = Json::array();
        for (const Json& t : extraTemplates)
            approvedTemplates->push_back(t);
        m_templates = approvedTemplates;
    }
}

} // namespace velmora::testbackend
