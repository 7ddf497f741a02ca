#include "cart_recovery_routes.h"

#include "auth_routes.h"
#include "test_backend.h"

#include <QUrlQuery>

namespace velmora::testbackend {

namespace cart_seed {

Json step(qint64 id, qint64 order, qint64 delay, const char* templateName) {
    return Json{{"id", id},
                {"stepOrder", order},
                {"delayMinutes", delay},
                {"templateName", templateName},
                {"templateOwner", 2},
                {"language", "en"},
                {"parameterBindings", Json{{"1", "customer_name"}, {"2", "cart_total"}}},
                {"discountId", nullptr},
                {"discountCode", nullptr},
                {"isActive", true}};
}

Json script(qint64 id, const char* en, const char* ar, bool on, qint64 mode, Json steps, qint64 sent,
            qint64 recovered) {
    return Json{{"id", id},
                {"name", en},
                {"nameAr", ar},
                {"isEnabled", on},
                {"mode", mode},
                {"priority", id},
                {"idleMinutes", 60},
                {"requireNoOrderSince", true},
                {"minCartTotal", nullptr},
                {"maxCartTotal", nullptr},
                {"featuredProductPick", 1},
                {"steps", steps},
                {"sentCount", sent},
                {"recoveredCount", recovered}};
}

Json seededScripts() {
    return Json::array(
        {script(301, "Gentle reminder", "تذكير لطيف", true, 1,
                Json::array({step(1, 1, 60, "cart_reminder"), step(2, 2, 1440, "cart_reminder_coupon")}), 184,
                41),
         script(302, "VIP carts over 50 OMR", "سلات كبار العملاء فوق 50 ر.ع", true, 1,
                Json::array({step(3, 1, 30, "cart_vip")}), 52, 19),
         script(303, "Weekend push", "دفعة نهاية الأسبوع", false, 2, Json::array(), 0, 0)});
}

Json seededCarts() {
    const char* names[][2] = {{"Sara Al-Harthy", "سارة الحارثي"},
                              {"Ahmed Al-Balushi", "أحمد البلوشي"},
                              {"Fatma Al-Rawahi", "فاطمة الرواحي"},
                              {"Khalid Al-Hinai", "خالد الهنائي"},
                              {"Maryam Al-Saadi", "مريم السعدي"},
                              {"Yousef Al-Amri", "يوسف العامري"},
                              {"", ""}};
    Json out = Json::array();
    for (int i = 0; i < 45; ++i) {
        const auto& name = names[i % 7];
        const qint64 script = i % 3 == 0 ? 301 : (i % 3 == 1 ? 302 : 0);
        Json cart{{"userId", 5000 + i},
                  {"customerName", name[0]},
                  {"customerNameAr", name[1]},
                  {"phone", "+9689" + std::to_string(1000000 + i * 7919 % 8999999)},
                  {"cartLastModified",
                   "2026-12-1" + std::to_string(i % 6) + "T1" + std::to_string(i % 10) + ":20:00"},
                  {"cartTotal", 7.5 + (i * 13 % 90)},
                  {"itemCount", 1 + i % 5},
                  {"currency", "OMR"},
                  {"currentScriptId", script == 0 ? Json(nullptr) : Json(script)},
                  {"currentScriptName", nullptr},
                  {"sentCount", script == 0 ? 0 : 1 + i % 2}};
        if (i == 6) cart.erase("userId"); // a guest's cart keeps no customer id
        out.push_back(cart);
    }
    return out;
}

} // namespace cart_seed

KeptLists CartRecoveryRoutes::keptLists() {
    return {heldList("cartRecovery.config", config), heldList("cartRecovery.scripts", scripts),
            heldList("cartRecovery.carts", carts)};
}

CartRecoveryRoutes::CartRecoveryRoutes(TestBackend& backend)
    : config(
          Json{{"isEnabled", true}, {"quietHoursStart", 18}, {"quietHoursEnd", 4}, {"maxMessagesPerRun", 50}})
    , scripts(cart_seed::seededScripts())
    , carts(cart_seed::seededCarts())
    , coupons(Json::array({Json{{"id", 71},
                                {"name", "Come back 15%"},
                                {"couponCode", "BACK15"},
                                {"discountPercentage", 15},
                                {"discountAmount", 0}},
                           Json{{"id", 72},
                                {"name", "2 OMR off"},
                                {"couponCode", "CART2"},
                                {"discountPercentage", 0},
                                {"discountAmount", 2}},
                           Json{{"id", 73},
                                {"name", "Free delivery"},
                                {"couponCode", ""},
                                {"discountPercentage", 0},
                                {"discountAmount", 0}}}))
    , estimate(Json{{"costInAccountCurrency", 0.0287}, {"accountCurrencyCode", "OMR"}}) {
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const Write edit{kArea};
    const auto scriptsIn = [this](const RecordedRequest& r) {
        Json out = Json::array();
        for (const Json& script : scripts)
            out.push_back(inLanguage(script, r.asksArabic(), "name", "nameAr"));
        return out;
    };
    backend.serve(get, QLatin1String(kConfigPath),
                  [this](const RecordedRequest&) { return Answer::envelope(config); });
    backend.serve(edit, QLatin1String(kSaveConfigPath), [this](const RecordedRequest& r) {
        const Json body = r.json();
        for (const char* key : {"isEnabled", "quietHoursStart", "quietHoursEnd", "maxMessagesPerRun"})
            config[key] = body.value(key, Json(nullptr));
        return Answer::envelope(true);
    });
    backend.serve(get, QLatin1String(kScriptsPath),
                  [scriptsIn](const RecordedRequest& r) { return Answer::envelope(scriptsIn(r)); });
    backend.serve(get, QLatin1String(kAnalyticsPath), [this](const RecordedRequest& r) {
        const QString id = QUrlQuery(r.query).queryItemValue(QStringLiteral("scriptId"));
        qint64 sent = 0;
        qint64 recovered = 0;
        for (const Json& script : scripts)
            if (id.isEmpty() || QString::number(script.value("id", qint64(0))) == id) {
                sent += script.value("sentCount", qint64(0));
                recovered += script.value("recoveredCount", qint64(0));
            }
        return Answer::envelope(Json{{"sentCount", sent},
                                     {"recoveredCount", recovered},
                                     {"failedCount", sent / 20},
                                     {"recoveredRevenue", recovered * 23.75},
                                     {"recoveryRate", sent == 0 ? 0.0 : double(recovered) / double(sent)},
                                     {"perScript", Json::array()}});
    });
    backend.serve(edit, QLatin1String(kReorderPath), [this](const RecordedRequest& r) {
        const Json ids = r.json().value("ScriptIds", Json::array());
        Json ordered = Json::array();
        for (const Json& id : ids)
            for (const Json& script : scripts)
                if (script.value("id", qint64(0)) == id.get<qint64>()) ordered.push_back(script);
        if (ordered.size() != scripts.size()) return Answer::envelope(false);
        scripts = ordered;
        return Answer::envelope(true);
    });
    backend.serve(get, QLatin1String(kCartsPath), [this](const RecordedRequest& r) {
        const QUrlQuery query(r.query);
        const qint64 page = query.queryItemValue(QStringLiteral("pageIndex")).toLongLong();
        const qint64 size =
            std::max<qint64>(1, query.queryItemValue(QStringLiteral("pageSize")).toLongLong());
        const QString script = query.queryItemValue(QStringLiteral("scriptId"));
        Json matching = Json::array();
        for (const Json& cart : carts)
            if (script.isEmpty() || (cart["currentScriptId"].is_number() &&
                                     QString::number(cart["currentScriptId"].get<qint64>()) == script))
                matching.push_back(cart);
        Json rows = Json::array();
        for (qint64 i = page * size; i < qint64(matching.size()) && i < (page + 1) * size; ++i) {
            Json row = inLanguage(matching[std::size_t(i)], r.asksArabic(), "customerName", "customerNameAr");
            for (const Json& campaign : scripts)
                if (row["currentScriptId"].is_number() && campaign["id"] == row["currentScriptId"])
                    row["currentScriptName"] = r.asksArabic() ? campaign["nameAr"] : campaign["name"];
            rows.push_back(row);
        }
        return Answer::envelope(Json{{"totalCount", matching.size()}, {"carts", rows}});
    });
    backend.serve(get, QLatin1String(kScriptPath), [this](const RecordedRequest& r) {
        const qint64 id = QUrlQuery(r.query).queryItemValue(QStringLiteral("scriptId")).toLongLong();
        for (const Json& script : scripts)
            if (script.value("id", qint64(0)) == id)
                return Answer::envelope(inLanguage(script, r.asksArabic(), "name", "nameAr"));
        return Answer::envelope(
            nullptr, false,
            r.inLanguage(QStringLiteral("Campaign not found"), QStringLiteral("الحملة غير موجودة")));
    });
    // A campaign without an id is added last (the lowest priority) with the typed name in both languages;
    // a saved one takes the typed name in the language it was read in and keeps the other's.
    backend.serve(edit, QLatin1String(kSaveScriptPath), [this](const RecordedRequest& r) {
        Json body = r.json();
        if (!body.is_object() || body.value("name", std::string()).empty())
            return Answer::envelope(nullptr, false,
                                    r.inLanguage(QStringLiteral("Campaign name is required"),
                                                 QStringLiteral("اسم الحملة مطلوب")));
        const Json typed = body["name"];
        body["nameAr"] = typed;
        qint64 stepId = std::max<qint64>(100, highestIdAt(scripts, {"steps"}));
        for (Json& step : body["steps"])
            if (!step.value("id", Json()).is_number()) step["id"] = ++stepId;
        if (body.value("id", Json()).is_number()) {
            for (Json& script : scripts)
                if (script["id"] == body["id"]) {
                    if (r.asksArabic())
                        body["name"] = script.value("name", typed);
                    else
                        body["nameAr"] = script.value("nameAr", typed);
                    body["sentCount"] = script.value("sentCount", 0);
                    body["recoveredCount"] = script.value("recoveredCount", 0);
                    script = body;
                    return Answer::envelope(inLanguage(body, r.asksArabic(), "name", "nameAr"));
                }
            return Answer::envelope(
                nullptr, false,
                r.inLanguage(QStringLiteral("Campaign not found"), QStringLiteral("الحملة غير موجودة")));
        }
        body["id"] = nextIdIn(scripts, 300);
        body["priority"] = scripts.size() + 1;
        body["sentCount"] = 0;
        body["recoveredCount"] = 0;
        scripts.push_back(body);
        return Answer::envelope(inLanguage(body, r.asksArabic(), "name", "nameAr"));
    });
    backend.serve(get, QLatin1String(kCouponsPath),
                  [this](const RecordedRequest&) { return Answer::envelope(coupons); });
    backend.serve(get, QLatin1String(kEstimatePath),
                  [this](const RecordedRequest&) { return Answer::envelope(estimate); });
    // A campaign sends its first active step; one without any has nothing to send and says so. A sent
    // message counts on the campaign and on the customer's cart.
    backend.serve(edit, QLatin1String(kSendPath), [this](const RecordedRequest& r) {
        const Json body = r.json();
        Json* chosen = nullptr;
        for (Json& script : scripts)
            if (script["id"] == body.value("ScriptId", Json(nullptr))) chosen = &script;
        const auto hasStep = [](const Json& script) {
            for (const Json& step : script.value("steps", Json::array()))
                if (step.value("isActive", true) != false) return true;
            return false;
        };
        if (!chosen || !hasStep(*chosen))
            return Answer::envelope(
                nullptr, false,
                r.inLanguage(QStringLiteral("This campaign has no message to send yet"),
                             QStringLiteral("لا تحتوي هذه الحملة على رسالة لإرسالها بعد")));
        (*chosen)["sentCount"] = chosen->value("sentCount", qint64(0)) + 1;
        const qint64 user = body.value("UserId", qint64(0));
        for (Json& cart : carts)
            if (user != 0 && cart.value("userId", qint64(0)) == user)
                cart["sentCount"] = cart.value("sentCount", qint64(0)) + 1;
        return Answer::envelope(true);
    });
}

} // namespace velmora::testbackend
