#include "rating_routes.h"

#include "auth_routes.h"
#include "test_backend.h"
#include "typed_texts.h"

#include <QDate>
#include <QUrlQuery>

#include <algorithm>
#include <functional>

namespace velmora::testbackend {

namespace rating_seed {

struct Pair {
    const char* en;
    const char* ar;
};

const Pair kNames[] = {{"Salim A.", "سالم أ."},  {"Noura K.", "نورة ك."},   {"Khalid M.", "خالد م."},
                       {"Maryam S.", "مريم س."}, {"Faisal H.", "فيصل ح."},  {"Reem D.", "ريم د."},
                       {"Hamad Q.", "حمد ق."},   {"Latifa B.", "لطيفة ب."}, {"Omar F.", "عمر ف."}};
const Pair kCities[] = {{"Muscat", "مسقط"}, {"Riyadh", "الرياض"}, {"Dubai", "دبي"}, {"", ""}};
const Pair kComments[] = {
    {"Fast delivery and the perfume smells exactly as described.", "توصيل سريع والعطر كما في الوصف تماماً."},
    {"Lovely packaging, I will order again.", "تغليف جميل وسأطلب مرة أخرى."},
    {"The order arrived a day late but the quality is good.", "وصل الطلب متأخراً يوماً لكن الجودة جيدة."},
    {"", ""},
    {"Not what I expected.", "ليس كما توقعت."}};

Json rating(int id) {
    // Ids from 1: the first 24 wait, the next 30 are approved and the last 8 hidden.
    const int status = id <= 24 ? 1 : id <= 54 ? 2 : 3;
    const int source = id % 11 == 0 ? 3 : id % 7 == 0 ? 2 : 1;
    const QDate day = QDate(2026, 12, 10).addDays(-id);
    Json out{{"id", id},
             {"stars", 1 + (id * 3 + 2) % 5},
             {"statusID", status},
             {"isVerifiedBuyer", source == 1 && id % 3 != 0},
             {"isPinned", status == 2 && id % 9 == 0},
             {"createdDate", day.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + "T09:30:00"},
             {"sourceID", source}};
    const Pair& name = kNames[id % std::size(kNames)];
    const Pair& city = kCities[id % std::size(kCities)];
    const Pair& comment = kComments[id % std::size(kComments)];
    out["displayName"] = typed::both(name.en, name.ar);
    out["city"] = typed::both(city.en, city.ar);
    out["comment"] = typed::both(comment.en, comment.ar);
    if (source == 1) out["orderID"] = 1000 + id;
    if (source == 2) out["sourceName"] = typed::both("Instagram", "إنستغرام");
    if (status == 2 && id % 4 == 0) {
        out["replyText"] = typed::both("Thank you for your kind words!", "شكراً لكلماتك الطيبة!");
        out["replyDate"] = day.addDays(1).toString(QStringLiteral("yyyy-MM-dd")).toStdString() + "T12:00:00";
    }
    return out;
}

qint64 integer(const Json& object, const char* key, qint64 fallback) {
    const Json value = object.is_object() ? object.value(key, Json()) : Json();
    return value.is_number_integer() ? value.get<qint64>() : fallback;
}

Json* find(Json& ratings, const Json& id) {
    for (Json& r : ratings)
        if (r.value("id", Json()) == id) return &r;
    return nullptr;
}

Answer notFound(const RecordedRequest& request) {
    return Answer::envelope(
        nullptr, false,
        request.inLanguage(QStringLiteral("Rating not found"), QStringLiteral("التقييم غير موجود")));
}

Json list(const Json& ratings, const RecordedRequest& request) {
    const QUrlQuery query(request.query);
    const qint64 status = query.queryItemValue(QStringLiteral("statusID")).toLongLong();
    const qint64 page = std::max<qint64>(1, query.queryItemValue(QStringLiteral("page")).toLongLong());
    qint64 size = query.queryItemValue(QStringLiteral("pageSize")).toLongLong();
    size = size > 0 ? std::min<qint64>(size, 100) : 20;
    QSet<qint64> include;
    for (const QString& part :
         query.queryItemValue(QStringLiteral("includeIds")).split(u',', Qt::SkipEmptyParts))
        include.insert(part.toLongLong());

    qint64 counts[4] = {0, 0, 0, 0};
    qint64 starSum = 0;
    Json items = Json::array();
    qint64 skipped = 0;
    for (const Json& r : ratings) {
        const qint64 s = integer(r, "statusID", 1);
        if (s >= 1 && s <= 3) ++counts[s];
        if (s == 2) starSum += integer(r, "stars", 0);
        if (s != status) continue;
        if (skipped++ < (page - 1) * size || qint64(items.size()) >= size) continue;
        items.push_back(inLanguage(r, request.asksArabic()));
    }
    // Named ratings of the asked state come along on the first page when the page did not hold them.
    if (page == 1) {
        QSet<qint64> shown;
        for (const Json& r : items)
            shown.insert(integer(r, "id", 0));
        for (const Json& r : ratings)
            if (include.contains(integer(r, "id", 0)) && integer(r, "statusID", 1) == status &&
                !shown.contains(integer(r, "id", 0)))
                items.push_back(inLanguage(r, request.asksArabic()));
    }
    const double average = counts[2] > 0 ? double(starSum) / double(counts[2]) : 0.0;
    return Json{{"items", items},
                {"total", counts[status >= 1 && status <= 3 ? status : 0]},
                {"pendingCount", counts[1]},
                {"approvedCount", counts[2]},
                {"hiddenCount", counts[3]},
                {"summary", Json{{"average", average}, {"count", counts[2]}}}};
}

} // namespace rating_seed

KeptLists RatingRoutes::keptLists() {
    return {{QStringLiteral("ratings.stores"), [this] { return kept(); },
             [this](const Json& kept) { restore(kept); }}};
}

Json RatingRoutes::demoRatings() {
    Json out = Json::array();
    for (int id = 1; id <= 62; ++id)
        out.push_back(rating_seed::rating(id));
    return out;
}

Json RatingRoutes::kept() const {
    const auto record = [](const Store& store) {
        return Json{{"ratings", store.ratings}, {"enabled", store.enabled}};
    };
    Json all{{std::to_string(AuthRoutes::kDemoMerchantId), record(demo)}};
    for (auto it = m_others.cbegin(); it != m_others.cend(); ++it)
        all[std::to_string(it.key())] = record(*it);
    return all;
}

void RatingRoutes::restore(const Json& kept) {
    if (!kept.is_object()) return;
    for (const auto& [key, record] : kept.items()) {
        bool ok = false;
        const qint64 merchant = QString::fromStdString(key).toLongLong(&ok);
        if (!ok || !record.is_object() || !record.value("ratings", Json()).is_array()) continue;
        Store& store = merchant == AuthRoutes::kDemoMerchantId ? demo : m_others[merchant];
        store.ratings = record["ratings"];
        store.enabled = record.value("enabled", true) == true;
    }
}

RatingRoutes::Store& RatingRoutes::storeOf(const RecordedRequest& request) {
    if (AuthRoutes::isDemoMerchant(request)) return demo;
    const qint64 merchant = *AuthRoutes::merchantOf(request);
    auto it = m_others.find(merchant);
    if (it == m_others.end()) it = m_others.insert(merchant, Store{});
    return *it;
}

RatingRoutes::RatingRoutes(TestBackend& backend)
    : demo{demoRatings(), true}
    , m_ids(backend.lastIds()) {
    using namespace rating_seed;
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const Write edit{kArea};
    backend.serve(get, QLatin1String(kListPath), [this](const RecordedRequest& request) {
        return Answer::envelope(list(storeOf(request).ratings, request));
    });
    backend.serve(get, QLatin1String(kSettingsPath), [this](const RecordedRequest& request) {
        return Answer::envelope(Json{{"isEnabled", storeOf(request).enabled}});
    });
    backend.serve(edit, QLatin1String(kUpdateSettingsPath), [this](const RecordedRequest& r) {
        Store& store = storeOf(r);
        store.enabled = r.json().value("IsEnabled", store.enabled) == true;
        return Answer::envelope(Json{{"isEnabled", store.enabled}});
    });
    backend.serve(edit, QLatin1String(kStatusPath), [this](const RecordedRequest& r) {
        const Json body = r.json();
        const qint64 status = integer(body, "StatusID", 0);
        if (status < 1 || status > 3 || !body.contains("IDs") || !body["IDs"].is_array())
            return Answer::withStatus(400);
        qint64 changed = 0;
        for (const Json& id : body["IDs"])
            if (Json* rating = find(storeOf(r).ratings, id)) {
                (*rating)["statusID"] = status;
                if (status != 2) (*rating)["isPinned"] = false;
                ++changed;
            }
        return Answer::envelope(changed);
    });
    backend.serve(edit, QLatin1String(kPinPath), [this](const RecordedRequest& r) {
        const Json body = r.json();
        Json* rating = find(storeOf(r).ratings, body.value("Id", Json()));
        if (!rating) return notFound(r);
        (*rating)["isPinned"] = body.value("IsPinned", false) == true;
        return Answer::envelope(inLanguage(*rating, r.asksArabic()));
    });
    backend.serve(edit, QLatin1String(kReplyPath), [this](const RecordedRequest& r) {
        const Json body = r.json();
        Json* rating = find(storeOf(r).ratings, body.value("Id", Json()));
        if (!rating) return notFound(r);
        const Json text = body.value("ReplyText", Json(""));
        if (!text.is_string() || text.get<std::string>().empty()) {
            rating->erase("replyText");
            rating->erase("replyDate");
        } else {
            (*rating)["replyText"] = text;
            (*rating)["replyDate"] = QDate::currentDate().toString(Qt::ISODate).toStdString() + "T00:00:00";
        }
        return Answer::envelope(inLanguage(*rating, r.asksArabic()));
    });
    backend.serve(edit, QLatin1String(kManualPath), [this](const RecordedRequest& r) {
        const Json body = r.json();
        if (!body.is_object() || !body.value("DisplayName", Json("")).is_string() ||
            body.value("DisplayName", std::string()).empty())
            return Answer::envelope(
                nullptr, false, r.inLanguage(QStringLiteral("Type the name"), QStringLiteral("اكتب الاسم")));
        Json& ratings = storeOf(r).ratings;
        const qint64 id = integer(body, "Id", 0);
        Json* rating = id > 0 ? find(ratings, Json(id)) : nullptr;
        if (id > 0 && (!rating || integer(*rating, "sourceID", 0) != 3)) return notFound(r);
        if (!rating) {
            ratings.insert(ratings.begin(),
                           Json{{"id", m_ids.next("rating", ratings, 62)},
                                {"statusID", 2},
                                {"sourceID", 3},
                                {"isVerifiedBuyer", false},
                                {"isPinned", false},
                                {"createdDate",
                                 QDate::currentDate().toString(Qt::ISODate).toStdString() + "T00:00:00"}});
            rating = &ratings.front();
        }
        (*rating)["displayName"] = body["DisplayName"];
        (*rating)["city"] = body.value("City", Json(""));
        (*rating)["comment"] = body.value("Comment", Json(""));
        (*rating)["stars"] = std::clamp<qint64>(integer(body, "Stars", 5), 1, 5);
        const Json date = body.value("Date", Json());
        if (date.is_string()) (*rating)["createdDate"] = date.get<std::string>() + "T00:00:00";
        return Answer::envelope(inLanguage(*rating, r.asksArabic()));
    });
}

} // namespace velmora::testbackend
