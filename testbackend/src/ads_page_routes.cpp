// The ads page's side of the demo store (declared with the creator's calls in ad_routes.h).

#include "ad_routes.h"
#include "test_backend.h"

#include <QDateTime>
#include <QTimeZone>
#include <QUrlQuery>

namespace velmora::testbackend {

namespace ads_page_seed {

std::string daysAgo(int days) {
    return QDateTime::currentDateTimeUtc()
        .addDays(-days)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
        .toStdString();
}

Json pair(const char* en, const char* ar) {
    return Json{{"@en", en}, {"@ar", ar}};
}

// reached: chats of the ad per stage, in the order of the store's stages.
Json chatAd(qint64 id, const char* sourceId, const char* url, Json name, Json headline, const char* media,
            int firstDays, int lastDays, int chats, int fresh, int replied, int sent, int leads,
            int purchases, QList<int> reached) {
    Json ad{{"id", id},
            {"channel", 1},
            {"sourceId", sourceId},
            {"sourceType", "ad"},
            {"sourceUrl", url},
            {"name", std::move(name)},
            {"headline", std::move(headline)},
            {"body", ""},
            {"mediaType", media},
            {"thumbnailUrl", ""},
            {"aiInstructions", nullptr},
            {"aiUseAdText", nullptr},
            {"firstSeenAt", daysAgo(firstDays)},
            {"lastSeenAt", daysAgo(lastDays)},
            {"chats", chats},
            {"newContacts", fresh},
            {"replied", replied},
            {"tags", Json::array()},
            {"resultsSentToMeta", sent},
            {"metaDetectedLeads", leads},
            {"metaDetectedPurchases", purchases}};
    ad["reached"] = Json::array();
    for (int count : reached)
        ad["reached"].push_back(count);
    return ad;
}

Json seededChatAds() {
    return Json::array(
        {chatAd(501, "120210556677", "https://www.facebook.com/ads/library/?id=120210556677",
                pair("National Day musk", "مسك العيد الوطني"),
                pair("Musk for National Day", "مسك للعيد الوطني"), "image", 5, 0, 41, 33, 38, 12, 4, 1,
                {41, 22, 11, 6}),
         chatAd(502, "120210889900", "https://www.instagram.com/p/C8xAmber/", nullptr,
                pair("Amber nights — 20% off", "ليالي العنبر — خصم 20%"), "video", 3, 3, 17, 15, 16, 3, 2, 0,
                {17, 9, 2, 1}),
         chatAd(503, "120211003344", "", nullptr, nullptr, "image", 20, 12, 8, 8, 6, 1, 0, 0, {8, 3, 0, 0}),
         chatAd(504, "120209771122", "https://www.facebook.com/ads/library/?id=120209771122",
                pair("Ramadan gift boxes", "صناديق هدايا رمضان"), pair("Gift boxes", "صناديق الهدايا"),
                "image", 80, 61, 64, 51, 60, 20, 9, 3, {64, 30, 18, 12})});
}

Json result(qint64 id, const char* name, const char* phone, const char* event, Json value, Json currency,
            int status, const char* error, int minutesAgo) {
    return Json{{"id", id},
                {"conversationId", 9000 + id},
                {"adId", 501},
                {"contactName", name},
                {"contactPhone", phone},
                {"eventName", event},
                {"value", std::move(value)},
                {"currency", std::move(currency)},
                {"status", status},
                {"lastError", error},
                {"source", 1},
                {"eventTime", daysAgo(0)},
                {"sentAt", status == 1 ? Json(daysAgo(0)) : Json(nullptr)}};
    Q_UNUSED(minutesAgo);
}

Json seededResults() {
    return Json::array({result(1, "Salim Al Harthy", "+96891234567", "Purchase", 25.0, "OMR", 1, "", 12),
                        result(2, "", "+96899887766", "QualifiedLead", nullptr, nullptr, 0, "", 40),
                        result(3, "Maryam", "+96892223344", "LeadSubmitted", nullptr, nullptr, 2,
                               "(#100) Invalid parameter: event_time is too far in the past", 90),
                        result(4, "Khalid", "+96893334455", "Purchase", 12.5, "OMR", 1, "", 200),
                        result(5, "Noor", "+96894445566", "LeadSubmitted", nullptr, nullptr, 3,
                               "The dataset is not connected to the WhatsApp account", 400)});
}

Json connectionOf(qint64 id, const char* page, const char* instagram, bool hasInstagram, bool messenger,
                  bool instagramOn, bool subscribed, bool isDefault) {
    return Json{
        {"id", id},
        {"pageId", std::to_string(104882771200 + id)},
        {"pageName", page},
        {"instagramBusinessAccountId", hasInstagram ? Json("17841400000000" + std::to_string(id)) : Json()},
        {"instagramUsername", instagram},
        {"hasInstagram", hasInstagram},
        {"messengerEnabled", messenger},
        {"instagramEnabled", instagramOn},
        {"isSubscribed", subscribed},
        {"isDefault", isDefault},
        {"createdAt", daysAgo(40)}};
}

Json seededConnections() {
    return Json::array({connectionOf(7, "Velmora Perfumes", "velmora.perfumes", true, true, true, true, true),
                        connectionOf(8, "Velmora Oud House", "", false, true, false, false, false)});
}

// The backend's hand-off pages as the browser receives them; they read the token from the fragment.
Answer page(const char* title) {
    Answer answer = Answer::withStatus(
        200,
        QByteArray("<!doctype html><html><head><meta charset=\"utf-8\"><title>") + title +
            "</title></head><body><h1>" + title +
            "</h1><p>Sign in with Facebook to continue, then come back to the dashboard.</p></body></html>");
    answer.headers.append({QByteArray("Content-Type"), QByteArray("text/html; charset=utf-8")});
    return answer;
}

} // namespace ads_page_seed

void AdRoutes::installPageRoutes(TestBackend& backend) {
    chatAds = ads_page_seed::seededChatAds();
    recentResults = ads_page_seed::seededResults();
    reporting = Json{{"datasetReady", true},
                     {"datasetId", "881203994411"},
                     {"lastError", ""},
                     {"checkedAt", ads_page_seed::daysAgo(0)},
                     {"pending", 1},
                     {"sent", 2},
                     {"failed", 2},
                     {"reportAutomaticEvents", false},
                     {"autoLeads30d", 4},
                     {"autoPurchases30d", 1},
                     {"lastAutomaticEventAt", nullptr},
                     {"canReport", true},
                     {"needsReconnect", false}};
    pageConnections = ads_page_seed::seededConnections();
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const auto route = [&, this](const QString& method, const char* path,
                                 std::function<Answer(const RecordedRequest&)> answer) {
        backend.serve(
            method, QLatin1String(path),
            [this, answer = std::move(answer)](const RecordedRequest& r) { return delayed(r, answer(r)); });
    };
    route(get, kAdsPath, [this](const RecordedRequest& r) {
        const QString days = QUrlQuery(r.query).queryItemValue(QStringLiteral("days"));
        const QDateTime since = QDateTime::currentDateTimeUtc().addDays(-days.toInt());
        Json out = Json::array();
        for (Json ad : chatAds) {
            const QDateTime last =
                QDateTime::fromString(toQString(ad.value("lastSeenAt", std::string())), Qt::ISODate);
            if (!days.isEmpty() && last.isValid() && QDateTime(last.date(), last.time(), Qt::UTC) < since)
                continue;
            // One funnel step per sales stage of the store.
            Json funnel = Json::array();
            const Json reached = ad["reached"];
            int index = 0;
            for (const Json& stage : *m_stages) {
                const bool lost = stage.value("isLost", false);
                funnel.push_back(Json{
                    {"stageId", stage["id"]},
                    {"name", stage["name"]},
                    {"color", stage.value("color", Json())},
                    {"isLost", lost},
                    {"reached", lost ? Json(1) : (index < int(reached.size()) ? reached[index] : Json(0))},
                    {"now", 0}});
                if (!lost) ++index;
            }
            ad.erase("reached");
            ad["funnel"] = funnel;
            out.push_back(inLanguage(ad, r.asksArabic()));
        }
        return Answer::envelope(out);
    });
    route(post, kUpdateAdPath, [this](const RecordedRequest& r) {
        const Json body = r.json();
        for (Json& ad : chatAds)
            if (ad["id"] == body.value("Id", Json())) {
                ad["name"] = body.value("Name", Json());
                ad["aiInstructions"] = body.value("AiInstructions", Json());
                if (!body.value("AiUseAdText", Json()).is_null()) ad["aiUseAdText"] = body["AiUseAdText"];
                Json out = inLanguage(ad, r.asksArabic());
                out.erase("reached");
                return Answer::envelope(out);
            }
        return Answer::envelope(nullptr, false,
                                r.inLanguage(QStringLiteral("This ad no longer exists."),
                                             QStringLiteral("هذا الإعلان لم يعد موجوداً.")));
    });
    route(get, kRecentResultsPath, [this](const RecordedRequest& r) {
        const int take = QUrlQuery(r.query).queryItemValue(QStringLiteral("take")).toInt();
        Json out = Json::array();
        for (const Json& item : recentResults)
            if (take <= 0 || int(out.size()) < take) out.push_back(item);
        return Answer::envelope(out);
    });
    route(get, kReportingPath, [this](const RecordedRequest&) { return Answer::envelope(reporting); });
    route(post, kAutomaticPath, [this](const RecordedRequest& r) {
        reporting["reportAutomaticEvents"] = r.json().value("On", false);
        return Answer::envelope(true);
    });
    route(post, kDisconnectPath, [this](const RecordedRequest&) {
        connection = Json{{"connected", false}, {"adAccounts", Json::array()}, {"pages", Json::array()}};
        return Answer::envelope(true);
    });
    for (const char* path : {kPublishPath, kPausePath, kCopyAdPath, kBudgetPath})
        route(post, path, [this](const RecordedRequest& r) { return adAction(r); });
    route(post, kDeletePath, [this](const RecordedRequest& r) {
        const Json id = r.json().value("Id", Json());
        const auto before = ads.size();
        Json kept = Json::array();
        for (const Json& ad : ads)
            if (ad["id"] != id) kept.push_back(ad);
        ads = kept;
        if (ads.size() == before)
            return Answer::envelope(nullptr, false,
                                    r.inLanguage(QStringLiteral("This ad no longer exists."),
                                                 QStringLiteral("هذا الإعلان لم يعد موجوداً.")));
        return Answer::envelope(true);
    });
    route(get, kConnectionsPath,
          [this](const RecordedRequest&) { return Answer::envelope(pageConnections); });
    route(post, kTogglePath, [this](const RecordedRequest& r) {
        const Json body = r.json();
        for (Json& page : pageConnections)
            if (page["id"] == body.value("Id", Json())) {
                const std::string channel = body.value("Channel", std::string());
                if (channel != "messenger" && channel != "instagram")
                    return Answer::envelope(nullptr, false, QStringLiteral("Unknown channel"));
                page[channel == "messenger" ? "messengerEnabled" : "instagramEnabled"] =
                    body.value("Enabled", false);
                return Answer::envelope(true);
            }
        return Answer::envelope(nullptr, false,
                                r.inLanguage(QStringLiteral("This page is no longer connected."),
                                             QStringLiteral("هذه الصفحة لم تعد مربوطة.")));
    });
    route(post, kSetDefaultPath, [this](const RecordedRequest& r) {
        const Json id = r.json().value("Id", Json());
        bool found = false;
        for (const Json& page : pageConnections)
            found = found || page["id"] == id;
        if (!found) return Answer::envelope(nullptr, false, QStringLiteral("Not found"));
        for (Json& page : pageConnections)
            page["isDefault"] = page["id"] == id;
        return Answer::envelope(true);
    });
    route(post, kDeleteConnectionPath, [this](const RecordedRequest& r) {
        const Json id = r.json().value("Id", Json());
        Json kept = Json::array();
        for (const Json& page : pageConnections)
            if (page["id"] != id) kept.push_back(page);
        pageConnections = kept;
        return Answer::envelope(true);
    });
    route(get, "/api/v1/Messaging/assets/connect_ads.html",
          [](const RecordedRequest&) { return ads_page_seed::page("Connect your Meta ad account"); });
    route(get, "/api/v1/Messaging/assets/page_connect.html",
          [](const RecordedRequest&) { return ads_page_seed::page("Connect a Facebook Page"); });
    // "embedded_signup.html" is the WhatsApp numbers' page (ChannelRoutes).
}

Answer AdRoutes::adAction(const RecordedRequest& request) {
    const Json body = request.json();
    const Json id = body.value("Id", Json());
    for (Json& ad : ads) {
        if (ad["id"] != id) continue;
        if (request.path == QLatin1String(kPublishPath)) {
            const Json check =
                checks.value(toQString(ad.value("adAccountId", std::string())), Json::object());
            if (check.value("canPay", true) == false)
                return Answer::envelope(
                    nullptr, false,
                    request.inLanguage(QStringLiteral("Meta can't charge this ad account yet."),
                                       QStringLiteral("لا تستطيع ميتا الخصم من هذا الحساب بعد.")));
            ad["status"] = "ACTIVE";
            ad["effectiveStatus"] = "IN_PROCESS";
        } else if (request.path == QLatin1String(kPausePath)) {
            ad["status"] = "PAUSED";
            ad["effectiveStatus"] = "PAUSED";
        } else if (request.path == QLatin1String(kBudgetPath)) {
            const std::string mode = body.value("BudgetMode", std::string("daily"));
            const Json amount =
                mode == "total" ? body.value("TotalBudget", Json()) : body.value("DailyBudget", Json());
            if (!amount.is_number() || amount.get<double>() <= 0)
                return Answer::envelope(nullptr, false,
                                        request.inLanguage(QStringLiteral("Enter a budget above 0."),
                                                           QStringLiteral("أدخل ميزانية أكبر من 0.")));
            ad["budgetMode"] = mode;
            ad[mode == "total" ? "totalBudget" : "dailyBudget"] = amount;
            ad["days"] = ad.value("days", qint64(0)) + body.value("ExtraDays", qint64(0));
        } else {
            Json copy = ad;
            copy["id"] = m_ids.next("ad", ads, kActiveId);
            copy["status"] = "DRAFT";
            copy["draftStep"] = 4;
            // Named after the ad as its card shows it: an unnamed ad goes by its headline.
            copy["name"] = answered(ad, request).value("name", std::string()) + " (2)";
            for (const char* key :
                 {"effectiveStatus", "spend", "reach", "conversations", "costPerConversation", "startedAt",
                  "endsAt", "adId", "adsManagerUrl", "sales", "costPerSale"})
                copy.erase(key);
            copy["createdAt"] = ads_page_seed::daysAgo(0);
            copy["updatedAt"] = ads_page_seed::daysAgo(0);
            ads.push_back(copy);
            return Answer::envelope(answered(copy, request));
        }
        return Answer::envelope(answered(ad, request));
    }
    return Answer::envelope(nullptr, false,
                            request.inLanguage(QStringLiteral("This ad no longer exists."),
                                               QStringLiteral("هذا الإعلان لم يعد موجوداً.")));
}

} // namespace velmora::testbackend
