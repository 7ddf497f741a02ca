#include "ad_routes.h"

#include "test_backend.h"

#include <QDateTime>
#include <QUrlQuery>

namespace velmora::testbackend {

namespace ad_seed {

Json asset(const char* id, const char* name, const char* currency) {
    return Json{{"id", id}, {"name", name}, {"currency", currency}, {"status", 1}};
}

Json seededConnection() {
    return Json{{"connected", true},
                {"adAccountId", "act_5518203391"},
                {"adAccountName", "Velmora Perfumes"},
                {"currency", "USD"},
                {"adAccountStatus", 1},
                {"pageId", "104882771203"},
                {"pageName", "Velmora Perfumes"},
                {"adAccounts", Json::array({asset("act_5518203391", "Velmora Perfumes", "USD"),
                                            asset("act_7730419925", "Velmora Gulf", "OMR")})},
                {"pages", Json::array({asset("104882771203", "Velmora Perfumes", ""),
                                       asset("227301958844", "Velmora Oud House", "")})},
                {"connectedAt", "2026-10-02T09:14:00"}};
}

QString nowText() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).chopped(1); // server dates carry no zone
}

Json location(const char* type, const char* key, const char* name, const char* country,
              Json radius = nullptr) {
    return Json{{"type", type},           {"key", key},        {"name", name},
                {"countryCode", country}, {"region", nullptr}, {"radiusKm", radius}};
}

Json seededAds() {
    Json draft = {{"id", AdRoutes::kDraftId},
                  {"name", "Eid oud offer"},
                  {"status", "DRAFT"},
                  {"draftStep", 2},
                  {"placements", Json::array()},
                  {"locations", Json::array({location("country", "OM", "Oman", "OM"),
                                             location("city", "2447", "Muscat", "OM", 25)})},
                  {"ageMin", 21},
                  {"ageMax", 55},
                  {"gender", 0},
                  {"dailyBudget", 5},
                  {"budgetMode", "daily"},
                  {"currency", "USD"},
                  {"days", 10},
                  {"primaryText", "Royal oud for Eid — free gift wrapping on every order this week."},
                  {"headline", "Oud Royale for Eid"},
                  {"description", "Free delivery in Muscat"},
                  {"greeting", "Welcome to Velmora! How can we help you choose?"},
                  {"prefilledMessage", ""},
                  {"iceBreakers", Json::array({"Which oud lasts longest?", "Do you deliver today?"})},
                  {"imageUrl", "/demo/images/oud-royale.png"},
                  {"aiEnabled", true},
                  {"aiInstructions", "Offer the gift wrapping; the Eid price is 38 OMR."},
                  {"pageId", "104882771203"},
                  {"format", "single"},
                  {"cards", Json::array()},
                  {"cardsBestFirst", true},
                  {"createdAt", "2026-12-10T08:30:00"},
                  {"updatedAt", "2026-12-14T17:05:00"},
                  {"adAccountId", "act_5518203391"},
                  {"goal", "chats"},
                  {"versions", Json::array()}};
    Json active = draft;
    active["id"] = AdRoutes::kActiveId;
    active["name"] = "National Day musk";
    active["status"] = "ACTIVE";
    active["effectiveStatus"] = "ACTIVE";
    active["headline"] = "Musk for National Day";
    active["imageUrl"] = "/demo/images/amber-musk.png";
    active["adId"] = "120210556677";
    active["spend"] = 86.4;
    active["conversations"] = 41;
    return Json::array({draft, active});
}

Json check(const char* account, const char* currency, bool canPay, Json problem, Json minimum) {
    return Json{{"adAccountId", account},
                {"currency", currency},
                {"canPay", canPay},
                {"payProblem", problem},
                {"paymentMethod", canPay ? Json("Visa •••• 4242") : Json(nullptr)},
                {"billingUrl", "https://business.facebook.com/billing_hub/payment_settings"},
                {"minDailyBudget", minimum},
                {"historySpend", canPay ? 412.5 : 0.0},
                {"historyReach", canPay ? 38200 : 0},
                {"historyChats", canPay ? 137 : 0},
                {"hasDataset", canPay},
                {"purchasesReported7d", canPay ? 14 : 0},
                {"canAimAtBuyers", canPay},
                {"aimAtBuyersMinPurchases", 10}};
}

// Absolute addresses for the client, as the service gives them.
Json absolute(Json ad, const QString& origin) {
    for (const char* key : {"imageUrl", "imageTallUrl", "imageWideUrl", "videoThumbUrl"})
        if (ad.contains(key) && ad[key].is_string() && ad[key].get<std::string>().rfind("/", 0) == 0)
            ad[key] = (origin + toQString(ad[key].get<std::string>())).toStdString();
    return ad;
}

} // namespace ad_seed

AdRoutes::AdRoutes(TestBackend& backend)
    : connection(ad_seed::seededConnection())
    , ads(ad_seed::seededAds()) {
    checks.insert(QStringLiteral("act_5518203391"),
                  ad_seed::check("act_5518203391", "USD", true, nullptr, nullptr));
    checks.insert(QStringLiteral("act_7730419925"),
                  ad_seed::check("act_7730419925", "OMR", false, "unsettled", 1.2));
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const auto route = [&, this](const QString& method, const char* path,
                                 std::function<Answer(const RecordedRequest&)> answer) {
        backend.setHandler(
            method, QLatin1String(path),
            [this, answer = std::move(answer)](const RecordedRequest& r) { return delayed(r, answer(r)); });
    };
    route(get, kConnectionPath, [this](const RecordedRequest&) { return Answer::envelope(connection); });
    route(get, kLaunchedAdsPath, [this](const RecordedRequest& r) {
        Json out = Json::array();
        for (const Json& ad : ads)
            out.push_back(ad_seed::absolute(ad, r.origin()));
        return Answer::envelope(out);
    });
    route(get, kLaunchedAdPath, [this](const RecordedRequest& r) {
        const qint64 id = QUrlQuery(r.query).queryItemValue(QStringLiteral("id")).toLongLong();
        for (const Json& ad : ads)
            if (ad.value("id", qint64(0)) == id) return Answer::envelope(ad_seed::absolute(ad, r.origin()));
        return Answer::envelope(nullptr, false,
                                r.inLanguage(QStringLiteral("This ad no longer exists."),
                                             QStringLiteral("هذا الإعلان لم يعد موجوداً.")));
    });
    route(post, kSaveDraftPath, [this](const RecordedRequest& r) { return saveDraft(r); });
    route(post, kCreatePath, [this](const RecordedRequest& r) { return createAd(r); });
    route(get, kAccountCheckPath, [this](const RecordedRequest& r) {
        QString account = QUrlQuery(r.query).queryItemValue(QStringLiteral("adAccountId"));
        if (account.isEmpty()) account = toQString(connection.value("adAccountId", std::string()));
        return Answer::envelope(checks.value(account, ad_seed::check("", "USD", true, nullptr, nullptr)));
    });
    route(post, kEstimatePath, [](const RecordedRequest& r) {
        // Roughly: a country reaches millions, a city its hundreds of thousands; wider ages reach more.
        const Json body = r.json();
        qint64 people = 0;
        for (const Json& place : body.value("Locations", Json::array()))
            people += place.value("type", std::string()) == "country" ? 2400000 : 310000;
        const qint64 years =
            std::max<qint64>(1, body.value("AgeMax", qint64(65)) - body.value("AgeMin", qint64(18)));
        people = people * years / 47;
        if (body.value("Gender", qint64(0)) != 0) people /= 2;
        return Answer::envelope(Json{{"lower", people * 8 / 10}, {"upper", people}, {"ready", true}});
    });
    route(get, kRecentImagesPath, [](const RecordedRequest& r) {
        Json out = Json::array();
        for (const char* file : {"oud-royale.png", "amber-musk.png", "rose-attar.png", "gift-set.png"})
            out.push_back((r.origin() + QStringLiteral("/demo/images/") + QLatin1String(file)).toStdString());
        return Answer::envelope(out);
    });
    route(get, kOccasionsPath, [](const RecordedRequest&) {
        return Answer::envelope(Json::array({Json{{"key", "national_day"},
                                                  {"nameEn", "National Day"},
                                                  {"nameAr", "العيد الوطني"},
                                                  {"date", "2026-12-18"},
                                                  {"daysLeft", 2}},
                                             Json{{"key", "new_year"},
                                                  {"nameEn", "New Year"},
                                                  {"nameAr", "رأس السنة"},
                                                  {"date", "2027-01-01"},
                                                  {"daysLeft", 16}},
                                             Json{{"key", "ramadan"},
                                                  {"nameEn", "Ramadan"},
                                                  {"nameAr", "رمضان"},
                                                  {"date", "2027-02-08"},
                                                  {"daysLeft", 54}}}));
    });
    route(post, kUploadImagePath, [this](const RecordedRequest& r) {
        if (r.formParts().isEmpty()) return Answer::envelope(nullptr, false, QStringLiteral("No file"));
        return Answer::envelope(
            (r.origin() + QStringLiteral("/files/pictures/ad-upload-%1.png").arg(++m_uploads)).toStdString());
    });
    route(post, kUploadVideoPath, [this](const RecordedRequest& r) {
        const QList<FormPart> parts = r.formParts();
        if (parts.isEmpty()) return Answer::envelope(nullptr, false, QStringLiteral("No file"));
        const QString name = parts.first().fileName.value_or(QStringLiteral("ad.mp4"));
        return Answer::envelope(
            (r.origin() + QStringLiteral("/files/ad-videos/%1-%2").arg(++m_uploads).arg(name)).toStdString());
    });
}

Answer AdRoutes::delayed(const RecordedRequest& request, Answer answer) const {
    answer.delayMs = delays.value(request.path, 0);
    return answer;
}

Answer AdRoutes::saveDraft(const RecordedRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return Answer::withStatus(400);
    qint64 id = body.value("Id", Json()).is_number_integer() ? body["Id"].get<qint64>() : 0;
    Json* stored = nullptr;
    for (Json& ad : ads)
        if (id && ad.value("id", qint64(0)) == id) stored = &ad;
    if (id && !stored)
        return Answer::envelope(nullptr, false,
                                request.inLanguage(QStringLiteral("This draft no longer exists."),
                                                   QStringLiteral("هذه المسودة لم تعد موجودة.")));
    if (!stored) {
        id = ++m_lastId;
        ads.push_back(Json{{"id", id}, {"status", "DRAFT"}, {"createdAt", ad_seed::nowText().toStdString()}});
        stored = &ads.back();
    }
    // The record's own keys are the body's, in camel case.
    for (const auto& [key, value] : body.items()) {
        if (key == "Id" || key == "Publish") continue;
        std::string camel = key;
        camel[0] = char(std::tolower(camel[0]));
        (*stored)[camel] = value;
    }
    (*stored)["iceBreakers"] = body.value("IceBreakers", Json::array());
    (*stored)["updatedAt"] = ad_seed::nowText().toStdString();
    if (!stored->contains("name") || (*stored)["name"] == "") (*stored)["name"] = "Draft";
    return Answer::envelope(*stored);
}

Answer AdRoutes::createAd(const RecordedRequest& request) {
    Answer saved = saveDraft(request);
    const Json answer = parseJson(saved.body);
    if (!answer.value("success", false)) return saved;
    const qint64 id = answer["returnedValue"].value("id", qint64(0));
    const bool publish = request.json().value("Publish", false);
    for (Json& ad : ads)
        if (ad.value("id", qint64(0)) == id) {
            ad["status"] = "ACTIVE";
            ad["effectiveStatus"] = publish ? "IN_PROCESS" : "PAUSED";
            ad["lastError"] = "";
            ad["adId"] = QStringLiteral("1202%1").arg(id).toStdString();
            return Answer::envelope(ad);
        }
    return saved;
}

} // namespace velmora::testbackend
