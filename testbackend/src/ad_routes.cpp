#include "ad_routes.h"

#include "kept_files.h"
#include "test_backend.h"

#include "core/json_parse.h"

#include <QDateTime>
#include <QUrlQuery>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <vector>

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
    active["reach"] = 12840;
    active["costPerConversation"] = 2.11;
    active["startedAt"] = "2026-12-01T09:00:00";
    active["endsAt"] = "2026-12-11T09:00:00";
    active["adsManagerUrl"] =
        "https://adsmanager.facebook.com/adsmanager/manage/ads?selected_ad_ids=120210556677";
    active["sales"] = 6;
    active["costPerSale"] = 14.4;
    active["saleStageId"] = 4; // the won stage, named as the store's stages name it now
    active["saleStageName"] = "Won";
    Json paused = active;
    paused["id"] = AdRoutes::kPausedId;
    paused["name"] = "Gulf oud week";
    paused["status"] = "PAUSED";
    paused["effectiveStatus"] = "PAUSED";
    paused["adAccountId"] = "act_7730419925";
    paused["currency"] = "OMR";
    paused["dailyBudget"] = 3.5;
    paused["days"] = 7;
    paused["placements"] = Json::array({"facebook", "instagram", "whatsapp_status"});
    paused["spend"] = 0;
    paused["reach"] = nullptr;
    paused["conversations"] = nullptr;
    paused["costPerConversation"] = nullptr;
    paused["startedAt"] = "";
    paused["endsAt"] = nullptr;
    paused.erase("sales");
    paused.erase("costPerSale");
    paused["adId"] = "120210667788";
    paused["adsManagerUrl"] = "";
    Json review = active;
    review["id"] = AdRoutes::kReviewId;
    review["name"] = "Winter amber carousel";
    review["effectiveStatus"] = "PENDING_REVIEW";
    review["format"] = "carousel";
    review["cards"] = Json::array({Json::object(), Json::object(), Json::object()});
    review["budgetMode"] = "total";
    review["totalBudget"] = 120;
    review["goal"] = "buyers";
    // Its own results, not the copied ad's: the costs are its spend over its chats and its sales.
    review["adId"] = "120210778899";
    review["adsManagerUrl"] =
        "https://adsmanager.facebook.com/adsmanager/manage/ads?selected_ad_ids=120210778899";
    review["spend"] = 18.5;
    review["conversations"] = 9;
    review["reach"] = 3960;
    review["costPerConversation"] = 2.06;
    review["sales"] = 1;
    review["costPerSale"] = 18.5;
    const auto version = [](double spend, int chats, Json cost) {
        return Json{{"spend", spend}, {"conversations", chats}, {"costPerConversation", cost}};
    };
    review["mainVersion"] = version(8.25, 5, 1.65);
    review["versions"] = Json::array({version(6, 3, 2), version(4.25, 1, nullptr)});
    review["winningVersion"] = 1;
    review["reviewFeedback"] = "";
    review["lastError"] = "";
    return Json::array({draft, active, paused, review});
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

Json seededPlaces() {
    const auto place = [](const char* type, const char* key, const char* en, const char* ar,
                          const char* country, const char* region) {
        return Json{{"type", type},
                    {"key", key},
                    {"name", en},
                    {"nameAr", ar},
                    {"countryCode", country},
                    {"region", region ? Json(region) : Json(nullptr)},
                    {"radiusKm", nullptr}};
    };
    return Json::array({place("country", "SA", "Saudi Arabia", "السعودية", "SA", nullptr),
                        place("country", "AE", "United Arab Emirates", "الإمارات", "AE", nullptr),
                        place("country", "OM", "Oman", "عُمان", "OM", nullptr),
                        place("country", "KW", "Kuwait", "الكويت", "KW", nullptr),
                        place("country", "QA", "Qatar", "قطر", "QA", nullptr),
                        place("country", "BH", "Bahrain", "البحرين", "BH", nullptr),
                        place("region", "1301", "Muscat Governorate", "محافظة مسقط", "OM", nullptr),
                        place("city", "2447", "Muscat", "مسقط", "OM", "Muscat Governorate"),
                        place("city", "2448", "Muttrah", "مطرح", "OM", "Muscat Governorate"),
                        place("city", "2450", "Sohar", "صحار", "OM", "North Al Batinah"),
                        place("city", "2451", "Salalah", "صلالة", "OM", "Dhofar"),
                        place("city", "2452", "Nizwa", "نزوى", "OM", "Ad Dakhiliyah"),
                        place("city", "2453", "Sur", "صور", "OM", "Ash Sharqiyah South"),
                        place("city", "3101", "Riyadh", "الرياض", "SA", "Riyadh Region"),
                        place("city", "3102", "Jeddah", "جدة", "SA", "Makkah Region"),
                        place("city", "3103", "Dammam", "الدمام", "SA", "Eastern Province"),
                        place("city", "3104", "Mecca", "مكة", "SA", "Makkah Region"),
                        place("city", "3105", "Medina", "المدينة المنورة", "SA", "Medina Region"),
                        place("city", "4101", "Dubai", "دبي", "AE", "Dubai"),
                        place("city", "4102", "Abu Dhabi", "أبوظبي", "AE", "Abu Dhabi"),
                        place("city", "4103", "Sharjah", "الشارقة", "AE", "Sharjah"),
                        place("city", "5101", "Kuwait City", "مدينة الكويت", "KW", "Al Asimah"),
                        place("city", "5201", "Doha", "الدوحة", "QA", nullptr),
                        place("city", "5301", "Manama", "المنامة", "BH", nullptr),
                        place("city", "2454", "Musanna", "المصنعة", "OM", "South Al Batinah"),
                        place("city", "2455", "Mudhaibi", "المضيبي", "OM", "Ash Sharqiyah North"),
                        place("city", "2456", "Mussanah", "المصنعة", "OM", "South Al Batinah")});
}

// Meta names a place it knows in the language asked for, whichever language it was chosen in.
Json placesNamedIn(Json ad, const Json& places, bool arabic) {
    if (!ad.contains("locations") || !ad["locations"].is_array()) return ad;
    for (Json& location : ad["locations"])
        for (const Json& place : places)
            if (place.value("key", std::string()) == location.value("key", std::string()) &&
                place.value("type", std::string()) == location.value("type", std::string()))
                location["name"] = place.value(arabic ? "nameAr" : "name", std::string());
    return ad;
}

std::string camelCase(std::string key) {
    if (!key.empty()) key[0] = char(std::tolower(static_cast<unsigned char>(key[0])));
    return key;
}

// The objects of a list (the cards, the text versions) with their keys in camel case.
Json withCamelCaseKeys(const Json& value) {
    if (!value.is_array()) return value;
    Json out = Json::array();
    for (const Json& item : value) {
        if (!item.is_object()) {
            out.push_back(item);
            continue;
        }
        Json object = Json::object();
        for (const auto& [key, inner] : item.items())
            object[camelCase(key)] = inner;
        out.push_back(std::move(object));
    }
    return out;
}

// The ad's files: its pictures, its video and the carousel cards' pictures.
constexpr const char* kFileKeys[] = {"imageUrl", "imageTallUrl", "imageWideUrl", "videoUrl", "videoThumbUrl"};

// Every file address of the ad through `address` (its pictures kept as paths, answered whole).
template <class Address> Json withAddresses(Json ad, const Address& address) {
    for (const char* key : kFileKeys)
        if (ad.contains(key)) ad[key] = address(ad[key]);
    if (ad.contains("cards") && ad["cards"].is_array())
        for (Json& card : ad["cards"])
            if (card.is_object() && card.contains("imageUrl")) card["imageUrl"] = address(card["imageUrl"]);
    return ad;
}

// The currency Meta bills an ad in: that of the ad account it is made in (the connection's own account
// when it names none); null for an account the connection does not share.
Json accountCurrency(const Json& connection, const Json& account) {
    const Json own = connection.value("adAccountId", Json());
    const Json id = account.is_string() && !account.get<std::string>().empty() ? account : own;
    for (const Json& asset : connection.value("adAccounts", Json::array()))
        if (asset.value("id", Json()) == id) return asset.value("currency", Json());
    return id == own ? connection.value("currency", Json()) : Json();
}

// An ad with the currency its amounts are in; one that an earlier run kept without it takes its account's.
Json priced(Json ad, const Json& connection) {
    const Json currency = ad.value("currency", Json());
    if (!currency.is_string() || currency.get<std::string>().empty())
        ad["currency"] = accountCurrency(connection, ad.value("adAccountId", Json()));
    return ad;
}

// The ad as the service answers it: whole addresses for the client, and a name of its own: an ad left
// unnamed is named by its headline.
Json absolute(Json ad, const QString& origin) {
    ad = withAddresses(std::move(ad),
                       [&origin](const Json& address) { return wholeAddress(address, origin); });
    const std::string name =
        ad.value("name", Json()).is_string() ? ad["name"].get<std::string>() : std::string();
    if (toQString(name).trimmed().isEmpty()) {
        const Json headline = ad.value("headline", Json());
        ad["name"] =
            headline.is_string() ? toQString(headline.get<std::string>()).trimmed().toStdString() : "";
    }
    return ad;
}

// The pictures of the store's ads, the last saved ad's first (its main picture, then its cards'), each
// once, then the store's product shots: what the creator offers to use again.
Json recentPictures(const Json& ads, const QString& origin) {
    std::vector<const Json*> newestFirst;
    for (const Json& ad : ads)
        if (ad.is_object()) newestFirst.push_back(&ad);
    const auto savedAt = [](const Json& ad) {
        for (const char* key : {"updatedAt", "createdAt"})
            if (ad.value(key, Json()).is_string()) return ad[key].get<std::string>();
        return std::string();
    };
    std::stable_sort(newestFirst.begin(), newestFirst.end(), [&](const Json* a, const Json* b) {
        const std::string first = savedAt(*a), second = savedAt(*b);
        if (first != second) return first > second;
        return a->value("id", qint64(0)) > b->value("id", qint64(0));
    });
    std::vector<std::string> paths;
    const auto add = [&paths](const Json& address) {
        const Json kept = keptAddress(address);
        if (!kept.is_string() || kept.get<std::string>().empty()) return;
        if (std::find(paths.begin(), paths.end(), kept.get<std::string>()) == paths.end())
            paths.push_back(kept.get<std::string>());
    };
    for (const Json* ad : newestFirst) {
        add(ad->value("imageUrl", Json()));
        for (const Json& card : ad->value("cards", Json::array()))
            if (card.is_object()) add(card.value("imageUrl", Json()));
    }
    for (const char* file : {"oud-royale.png", "amber-musk.png", "rose-attar.png", "gift-set.png"})
        add(std::string("/demo/images/") + file);
    Json out = Json::array();
    for (const std::string& path : paths)
        out.push_back(wholeAddress(path, origin));
    return out;
}

} // namespace ad_seed

KeptLists AdRoutes::keptLists() {
    return {heldList("ads.ads", ads), heldList("ads.chatAds", chatAds),
            heldList("ads.pageConnections", pageConnections), heldList("ads.reporting", reporting),
            heldList("ads.connection", connection)};
}

AdRoutes::AdRoutes(TestBackend& backend, Json& salesStages)
    : AdRoutes(backend) {
    m_stages = &salesStages;
}

AdRoutes::AdRoutes(TestBackend& backend)
    : connection(ad_seed::seededConnection())
    , places(ad_seed::seededPlaces())
    , ads(ad_seed::seededAds())
    , m_ids(backend.lastIds()) {
    m_stages = &m_ownStages;
    installPageRoutes(backend);
    checks.insert(QStringLiteral("act_5518203391"),
                  ad_seed::check("act_5518203391", "USD", true, nullptr, nullptr));
    checks.insert(QStringLiteral("act_7730419925"),
                  ad_seed::check("act_7730419925", "OMR", false, "unsettled", 1.2));
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const auto route = [&, this](const QString& method, const char* path,
                                 std::function<Answer(const RecordedRequest&)> answer) {
        backend.serve(
            method, QLatin1String(path),
            [this, answer = std::move(answer)](const RecordedRequest& r) { return delayed(r, answer(r)); });
    };
    route(get, kConnectionPath, [this](const RecordedRequest&) { return Answer::envelope(connection); });
    route(get, kLaunchedAdsPath, [this](const RecordedRequest& r) {
        Json out = Json::array();
        for (const Json& ad : ads)
            out.push_back(answered(ad, r));
        return Answer::envelope(out);
    });
    route(get, kLaunchedAdPath, [this](const RecordedRequest& r) {
        const qint64 id = QUrlQuery(r.query).queryItemValue(QStringLiteral("id")).toLongLong();
        for (const Json& ad : ads)
            if (ad.value("id", qint64(0)) == id) return Answer::envelope(answered(ad, r));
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
    route(get, kRecentImagesPath, [this](const RecordedRequest& r) {
        return Answer::envelope(ad_seed::recentPictures(ads, r.origin()));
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
    route(get, kSearchPath, [this](const RecordedRequest& r) {
        const QUrlQuery query(r.query);
        const QString text = query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded).trimmed();
        const QString country = query.queryItemValue(QStringLiteral("country"), QUrl::FullyDecoded);
        Json out = Json::array();
        for (const Json& place : places) {
            const QString en = toQString(place.value("name", std::string()));
            const QString ar = toQString(place.value("nameAr", std::string()));
            if (!country.isEmpty() && toQString(place.value("countryCode", std::string())) != country)
                continue;
            if (!en.contains(text, Qt::CaseInsensitive) && !ar.contains(text)) continue;
            Json found = place;
            found.erase("nameAr");
            // Meta names the places in the language asked for.
            if (r.asksArabic()) found["name"] = ar.toStdString();
            out.push_back(found);
        }
        return Answer::envelope(out);
    });
    route(post, kReadPicturePath, [](const RecordedRequest& r) {
        return Answer::envelope(Json{
            {"text", Json::array({"EID OFFER", "20% OFF"})},
            {"offer",
             r.inLanguage(QStringLiteral("20% off for Eid"), QStringLiteral("خصم 20% للعيد")).toStdString()},
            {"shown", r.inLanguage(QStringLiteral("A bottle of oud on a gold cloth"),
                                   QStringLiteral("زجاجة عود على قماش ذهبي"))
                          .toStdString()},
            {"language", "en"},
            {"notes", "Gold bottle of oud, text EID OFFER 20% OFF, warm light"}});
    });
    route(post, kInstructionsPath, [](const RecordedRequest& r) {
        const bool arabic = r.json().value("Language", std::string()) == "ar";
        return Answer::envelope(
            arabic ? "رحّب بالعميل، واعرض خصم العيد 20%، واسأله عن العطر الذي يفضّله. حوّل المحادثة لشخص من "
                     "الفريق إذا طلب سعر الجملة."
                   : "Welcome the customer, offer the 20% Eid discount and ask which scent they like. Pass "
                     "the chat to a person if they ask for a wholesale price.");
    });
    route(post, kCopyPath, [this](const RecordedRequest& r) {
        const Json body = r.json();
        const qint64 version = body.value("Version", qint64(1));
        if (copyRunsOut && version > 1) return Answer::envelope(Json::array());
        const std::string language = body.value("Language", std::string("both"));
        const auto copy = [&](const char* lang, const char* headline, const char* text,
                              const char* greeting) {
            return Json{{"language", lang},
                        {"headline", headline},
                        {"primaryText", text},
                        {"description",
                         lang == std::string("ar") ? "توصيل مجاني في مسقط" : "Free delivery in Muscat"},
                        {"greeting", greeting},
                        {"questions", lang == std::string("ar")
                                          ? Json::array({"كم السعر؟", "هل التوصيل اليوم؟"})
                                          : Json::array({"What is the price?", "Do you deliver today?"})}};
        };
        // Each version words the headline its own way, as a writer would (no number on it).
        static const char* const english[] = {"Oud Royale for Eid", "Gift Oud Royale this Eid",
                                              "Eid's finest oud, wrapped", "Royal oud for your Eid"};
        static const char* const arabic[] = {"عود رويال للعيد", "أهدِ عود رويال هذا العيد",
                                             "أجود عود للعيد مغلّف كهدية", "عود ملكي لعيدك"};
        const std::size_t n = std::size_t(std::max<qint64>(version - 1, 0)) % std::size(english);
        Json out = Json::array();
        // Written in both languages, the versions take turns: English first, then Arabic.
        if (language == "both" && version % 2 == 0)
            out.push_back(copy("ar", arabic[n], "عود ملكي مغلّف كهدية. اطلبه عبر واتساب واستلمه اليوم.",
                               "أهلاً بك! أي عطر تفضّل؟"));
        if (language != "ar")
            out.push_back(copy("en", english[n],
                               "Royal oud, wrapped as a gift. Order on WhatsApp and get it today.",
                               "Welcome! Which scent do you like?"));
        if (language != "en")
            out.push_back(copy("ar", arabic[n], "عود ملكي مغلّف كهدية. اطلبه عبر واتساب واستلمه اليوم.",
                               "أهلاً بك! أي عطر تفضّل؟"));
        return Answer::envelope(out);
    });
    route(post, kCarouselPath, [](const RecordedRequest& r) {
        const Json body = r.json();
        const qint64 cards = qint64(body.value("CardNotes", Json::array()).size());
        const bool arabic = body.value("Language", std::string()) == "ar";
        Json out = Json::array();
        for (qint64 i = 1; i <= cards; ++i)
            out.push_back(Json{{"imageUrl", nullptr},
                               {"headline", (arabic ? "عطر " : "Scent ") + std::to_string(i)},
                               {"description", arabic ? "اطلبه عبر واتساب" : "Order on WhatsApp"}});
        return Answer::envelope(Json{{"language", arabic ? "ar" : "en"},
                                     {"primaryText", arabic ? "اختر عطرك للعيد من مجموعتنا."
                                                            : "Pick your Eid scent from our collection."},
                                     {"greeting", arabic ? "أهلاً بك!" : "Welcome!"},
                                     {"questions", Json::array()},
                                     {"cards", out}});
    });
    route(post, kUploadImagePath, [this](const RecordedRequest& r) {
        const QList<FormPart> parts = r.formParts();
        if (parts.isEmpty()) return Answer::envelope(nullptr, false, QStringLiteral("No file"));
        if (storeFile) {
            const FormPart& file = parts.first();
            const QString name =
                QStringLiteral("ad-pictures/") + KeptFiles::nameFor(file.body, QStringLiteral("png"));
            return Answer::envelope(
                (r.origin() + storeFile(name, file.body, file.contentType).path()).toStdString());
        }
        return Answer::envelope(
            (r.origin() + QStringLiteral("/files/pictures/ad-upload-%1.png").arg(++m_uploads)).toStdString());
    });
    route(post, kUploadVideoPath, [this](const RecordedRequest& r) {
        const QList<FormPart> parts = r.formParts();
        if (parts.isEmpty()) return Answer::envelope(nullptr, false, QStringLiteral("No file"));
        const FormPart& file = parts.first();
        // The name is the stored bytes' own: the file name the client sent never reaches the address.
        const QString name =
            QStringLiteral("ad-videos/") + KeptFiles::nameFor(file.body, QStringLiteral("mp4"));
        if (storeFile)
            return Answer::envelope(
                (r.origin() + storeFile(name, file.body, file.contentType).path()).toStdString());
        return Answer::envelope((r.origin() + QStringLiteral("/files/") + name).toStdString());
    });
}

Json AdRoutes::answered(const Json& ad, const RecordedRequest& request) const {
    Json shown = ad_seed::placesNamedIn(ad_seed::absolute(ad_seed::priced(ad, connection), request.origin()),
                                        places, request.asksArabic());
    // The sale stage is named in the language asked, as the store's stages are now.
    bool named = false;
    for (const Json& stage : *m_stages)
        if (shown.contains("saleStageId") && stage.value("id", Json()) == shown["saleStageId"]) {
            shown["saleStageName"] = inLanguage(stage.value("name", Json()), request.asksArabic());
            named = true;
        }
    if (!named && shown.value("saleStageName", Json()) == "Won" && request.asksArabic())
        shown["saleStageName"] = "تمت الصفقة";
    return shown;
}

Answer AdRoutes::delayed(const RecordedRequest& request, Answer answer) const {
    answer.delayMs = delays.value(request.path, 0);
    answer.gate = gates.value(request.path);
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
        id = m_ids.next("ad", ads, kActiveId);
        ads.push_back(Json{{"id", id}, {"status", "DRAFT"}, {"createdAt", ad_seed::nowText().toStdString()}});
        stored = &ads.back();
    }
    // The record's own keys are the body's, in camel case, those of its cards and versions too.
    for (const auto& [key, value] : body.items()) {
        if (key == "Id" || key == "Publish") continue;
        (*stored)[ad_seed::camelCase(key)] = ad_seed::withCamelCaseKeys(value);
    }
    (*stored)["iceBreakers"] = body.value("IceBreakers", Json::array());
    // The body names the ad account; Meta bills the ad in that account's currency.
    if (const Json currency = ad_seed::accountCurrency(connection, stored->value("adAccountId", Json()));
        currency.is_string())
        (*stored)["currency"] = currency;
    (*stored)["updatedAt"] = ad_seed::nowText().toStdString();
    // The files are kept by their paths: a restarted store answers them at its own address.
    *stored =
        ad_seed::withAddresses(std::move(*stored), [](const Json& address) { return keptAddress(address); });
    return Answer::envelope(answered(*stored, request));
}

Answer AdRoutes::createAd(const RecordedRequest& request) {
    Answer saved = saveDraft(request);
    const Json answer = parseBoundedJson(saved.body);
    if (!answer.value("success", false)) return saved;
    const qint64 id = answer["returnedValue"].value("id", qint64(0));
    const bool publish = request.json().value("Publish", false);
    for (Json& ad : ads)
        if (ad.value("id", qint64(0)) == id) {
            // An ad created paused is switched off on Meta, so the card offers to publish it.
            ad["status"] = publish ? "ACTIVE" : "PAUSED";
            ad["effectiveStatus"] = publish ? "IN_PROCESS" : "PAUSED";
            ad["lastError"] = "";
            ad["adId"] = QStringLiteral("1202%1").arg(id).toStdString();
            return Answer::envelope(answered(ad, request));
        }
    return saved;
}

} // namespace velmora::testbackend
