#include "session_routes.h"

#include "auth_routes.h"
#include "location_routes.h"
#include "test_backend.h"

#include <QDateTime>
#include <QRegularExpression>

namespace velmora::testbackend {

namespace {

Json part(Json value) {
    return Json{{"ok", true}, {"value", std::move(value)}};
}

Json partValue(const Json& bundle, const char* key) {
    if (!bundle.contains(key)) return nullptr;
    const Json& p = bundle[key];
    return p.value("ok", false) ? p.value("value", Json(nullptr)) : Json(nullptr);
}

// The services a login token's "services" claim names ("Ecommerce, WhatsApp"), as the profile lists them.
Json servicesOf(const Json& claims) {
    Json out = Json::array();
    const QString text = claims.is_object() && claims.value("services", Json()).is_string()
                             ? QString::fromStdString(claims["services"].get<std::string>()).toLower()
                             : QStringLiteral("ecommerce, whatsapp");
    for (const QString& name : text.split(u',', Qt::SkipEmptyParts))
        out.push_back(name.trimmed().toStdString());
    return out;
}

bool listsService(const Json& services, const char* name) {
    for (const Json& service : services)
        if (service == name) return true;
    return false;
}

Json requirement(const char* field, const Json& neededBy) {
    return Json{{"field", field}, {"neededBy", neededBy}};
}

QString textOf(const Json& body, const char* key) {
    const Json value = body.is_object() ? body.value(key, Json()) : Json();
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

Answer wizardRefusal(const RecordedRequest& request, const char* english, const char* arabic) {
    return Answer::envelope(nullptr, false,
                            request.inLanguage(QString::fromUtf8(english), QString::fromUtf8(arabic)));
}

// Writes what the wizard set into the store: its country, currency, phone and (for e-commerce) city and
// sub-domain; nothing is missing afterwards.
void completeSetup(Json& store, const QString& countryCode, const Json& currency, const QString& phone,
                   const QString& domain) {
    Json& profile = store["profile"];
    profile["countryCode"] = countryCode.toStdString();
    profile["currencyCode"] = currency["currencyCode"];
    profile["currencyDecimals"] = currency["decimalPlaces"];
    if (!phone.isEmpty()) profile["phoneNo"] = phone.toStdString();
    Json storePart = store["store"]["value"];
    storePart.update(profile);
    if (!domain.isEmpty()) {
        storePart["trailingDomain"] = domain.toStdString();
        storePart["isTrailingDomainActive"] = true;
    }
    store["store"] = part(storePart);
    Json status = partValue(store, "setupStatus");
    status["missing"] = Json::array();
    store["setupStatus"] = part(status);
}

// The store's country as the profile names it.
Json omanRecord() {
    return Json{{"countryCode", "OM"}, {"countryNameEn", "Oman"}, {"countryNameAr", "عُمان"}};
}

} // namespace

KeptLists SessionRoutes::keptLists() {
    return {heldById("session.otherBundles", otherBundles)};
}

Json SessionRoutes::demoProfile() {
    return Json{{"id", 1042},
                {"nameEn", "Muscat Perfumes"},
                {"nameAr", "عطور مسقط"},
                {"email", "owner@muscat-perfumes.example"},
                {"userId", 501},
                {"currencyCode", "OMR"},
                {"currencyDecimals", 3},
                {"countryCode", "OM"},
                {"country", omanRecord()},
                {"primaryLanguage", "ar"},
                {"secondaryLanguage", "en"},
                {"dashColor", "FD7201"},
                {"activeServices", Json::array({"ecommerce", "whatsapp"})}};
}

Json SessionRoutes::demoStore() {
    Json store = demoProfile();
    store["isTrailingDomainActive"] = true;
    store["trailingDomain"] = "muscatperfumes";
    store["fullDomain"] = "muscat-perfumes.example";
    store["useVat"] = true;
    store["dimensionsEnabled"] = false;
    store["dangerousGoodsEnabled"] = false;
    return store;
}

Json SessionRoutes::demoPermissions() {
    return Json{{"isOwner", true},
                {"grantsAll", true},
                {"roleId", 1},
                {"roleNameEn", "Owner"},
                {"roleNameAr", "المالك"}};
}

Json SessionRoutes::demoSubscription() {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return Json{{"currentSubscriptionPlanID", 2},
                {"startDate", now.addDays(-30).toString(Qt::ISODate).toStdString()},
                {"endDate", now.addDays(335).toString(Qt::ISODate).toStdString()},
                {"ordersThisMonth", 12},
                {"ordersWaitingToConfirm", 2}};
}

Json SessionRoutes::demoPlan() {
    return Json::object();
}

Json SessionRoutes::demoSetupStatus() {
    return Json{{"activeServices", Json::array({"ecommerce", "whatsapp"})},
                {"missing", Json::array()},
                {"blocked", Json::array()}};
}

Json SessionRoutes::unfinishedBundle(qint64 merchantId, const QString& email, const Json& services) {
    const Json profile{{"id", merchantId},           {"nameEn", "My new store"},
                       {"nameAr", "متجري الجديد"},   {"email", email.toStdString()},
                       {"userId", merchantId + 400}, {"primaryLanguage", "ar"},
                       {"activeServices", services}};
    Json store = profile;
    store["isTrailingDomainActive"] = false;
    store["useVat"] = false;
    Json missing = Json::array();
    const Json all = services;
    missing.push_back(requirement("country", all));
    missing.push_back(requirement("baseCurrency", all));
    if (listsService(services, "ecommerce")) {
        missing.push_back(requirement("city", Json::array({"ecommerce"})));
        missing.push_back(requirement("domain", Json::array({"ecommerce"})));
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const Json trial{{"currentSubscriptionPlanID", 1},
                     {"startDate", now.toString(Qt::ISODate).toStdString()},
                     {"endDate", now.addDays(14).toString(Qt::ISODate).toStdString()},
                     {"ordersThisMonth", 0},
                     {"ordersWaitingToConfirm", 0}};
    return Json{{"profile", profile},
                {"permissions", part(demoPermissions())},
                {"setupStatus",
                 part(Json{{"activeServices", services}, {"missing", missing}, {"blocked", Json::array()}})},
                {"unreadNotifications", part(1)},
                {"store", part(store)},
                {"subscription", part(trial)},
                {"messagingPlan", part(demoPlan())}};
}

Json SessionRoutes::messagingOnlyBundle(qint64 merchantId, const QString& email) {
    const Json services = Json::array({"whatsapp"});
    Json profile{{"id", merchantId},           {"nameEn", "Sur Dates Trading"},
                 {"nameAr", "تجارة تمور صور"}, {"email", email.toStdString()},
                 {"userId", merchantId + 400}, {"currencyCode", "OMR"},
                 {"currencyDecimals", 3},      {"countryCode", "OM"},
                 {"country", omanRecord()},    {"primaryLanguage", "ar"},
                 {"secondaryLanguage", "en"},  {"activeServices", services}};
    // The core account the account settings page shows and saves.
    profile["name"] = "Sur Dates Trading";
    profile["phoneNo"] = "+96825541200";
    profile["whatsappNo"] = "+96892334455";
    profile["notificationsLanguage"] = "ar";
    profile["dashColor"] = "2E7D32";
    Json store = profile;
    store["isTrailingDomainActive"] = false;
    store["useVat"] = false;
    return Json{
        {"profile", profile},
        {"permissions", part(demoPermissions())},
        {"setupStatus",
         part(Json{{"activeServices", services}, {"missing", Json::array()}, {"blocked", Json::array()}})},
        {"unreadNotifications", part(0)},
        {"store", part(store)},
        {"subscription", part(Json::object())},
        {"messagingPlan", part(demoPlan())}};
}

Json& SessionRoutes::bundleFor(const RecordedRequest& request) {
    if (AuthRoutes::isDemoMerchant(request)) return bundle;
    const qint64 merchant = *AuthRoutes::merchantOf(request);
    auto it = otherBundles.find(merchant);
    if (it == otherBundles.end()) {
        const Json claims = AuthRoutes::bearerClaims(request);
        const QString email = claims.is_object() && claims.value("sub", Json()).is_string()
                                  ? QString::fromStdString(claims["sub"].get<std::string>())
                                  : QString();
        it = otherBundles.insert(merchant, unfinishedBundle(merchant, email, servicesOf(claims)));
    }
    return *it;
}

SessionRoutes::SessionRoutes(TestBackend& backend)
    : bundle(Json{{"profile", demoProfile()},
                  {"permissions", part(demoPermissions())},
                  {"setupStatus", part(demoSetupStatus())},
                  {"unreadNotifications", part(3)},
                  {"store", part(demoStore())},
                  {"subscription", part(demoSubscription())},
                  {"messagingPlan", part(demoPlan())}}) {
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    // A single call stands in for a part the bundle may lack: the demo merchant's answers with the demo
    // data itself, another merchant's with its own store's part.
    const auto answerPart = [this](const char* key, Json (*demo)()) {
        return [this, key, demo](const RecordedRequest& request) {
            if (AuthRoutes::isDemoMerchant(request)) return Answer::envelope(demo());
            return Answer::envelope(partValue(bundleFor(request), key));
        };
    };
    backend.serve(get, QLatin1String(kStartPath), [this](const RecordedRequest& request) {
        Json answer = bundleFor(request);
        if (coreProfile && answer.contains("profile")) answer["profile"] = coreProfile(request);
        if (permissions && AuthRoutes::isDemoMerchant(request))
            answer["permissions"] = part(permissions(request));
        if (storeProfile && partValue(answer, "store").is_object())
            if (Json kept = storeProfile(request); !kept.is_null()) answer["store"] = part(std::move(kept));
        if (messagingPlan && answer.contains("messagingPlan"))
            answer["messagingPlan"] = part(messagingPlan(request));
        if (unreadCount) answer["unreadNotifications"] = part(unreadCount(request));
        if (Json subscription = partValue(answer, "subscription");
            subscriptionDetails && subscription.is_object())
            answer["subscription"] = part(subscriptionDetails(request, std::move(subscription)));
        // The header names the member who signed in, not the store's own address.
        const Json claims = AuthRoutes::bearerClaims(request);
        if (answer.value("profile", Json()).is_object() && claims.is_object() &&
            claims.value("sub", Json()).is_string())
            answer["profile"]["email"] = claims["sub"];
        return Answer::envelope(answer);
    });
    backend.serve(get, QLatin1String(kCoreProfilePath), [this](const RecordedRequest& request) {
        if (supportProfile) {
            const Json claims = AuthRoutes::bearerClaims(request);
            if (claims.is_object() && claims.contains("IsImpersonating")) return supportProfile(request);
        }
        if (coreProfile) return Answer::envelope(coreProfile(request));
        return Answer::envelope(bundleFor(request).value("profile", Json(nullptr)));
    });
    backend.serve(get, QLatin1String(kPermissionsPath), [this, answerPart](const RecordedRequest& request) {
        if (permissions && AuthRoutes::isDemoMerchant(request)) return Answer::envelope(permissions(request));
        return answerPart("permissions", &demoPermissions)(request);
    });
    // The older profile call answers with the record itself, no envelope.
    backend.serve(get, QLatin1String(kStoreProfilePath), [this](const RecordedRequest& request) {
        if (storeProfile)
            if (Json kept = storeProfile(request); !kept.is_null()) return Answer::json(kept);
        return Answer::json(AuthRoutes::isDemoMerchant(request) ? demoStore()
                                                                : partValue(bundleFor(request), "store"));
    });
    backend.serve(get, QLatin1String(kSubscriptionPath), [this](const RecordedRequest& request) {
        Json subscription = AuthRoutes::isDemoMerchant(request)
                                ? demoSubscription()
                                : partValue(bundleFor(request), "subscription");
        if (subscriptionDetails) subscription = subscriptionDetails(request, std::move(subscription));
        return Answer::envelope(subscription);
    });
    backend.serve(get, QLatin1String(kPlanPath), [this, answerPart](const RecordedRequest& request) {
        if (messagingPlan) return Answer::envelope(messagingPlan(request));
        return answerPart("messagingPlan", &demoPlan)(request);
    });
    backend.serve(get, QLatin1String(kSetupStatusPath), [this](const RecordedRequest& request) {
        return Answer::envelope(partValue(bundleFor(request), "setupStatus"));
    });
    backend.serve(get, QLatin1String(kNotificationsPath), [this](const RecordedRequest& request) {
        if (notificationPage) return notificationPage(request);
        const Json count = partValue(bundleFor(request), "unreadNotifications");
        return Answer::envelope(
            Json{{"unreadCount", count.is_number() ? count : Json(0)}, {"notifications", Json::array()}});
    });

    backend.serve(post, QLatin1String(kStartWizardPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        const QString country = textOf(body, "CountryCode");
        const QString city = textOf(body, "CityCode");
        const QString domain = textOf(body, "TrailingDomain").trimmed().toLower();
        const Json currencyId = body.is_object() ? body.value("CurrencyID", Json()) : Json();
        const std::optional<Json> currency = currencyId.is_number_integer()
                                                 ? LocationRoutes::currency(currencyId.get<qint64>())
                                                 : std::nullopt;
        if (!LocationRoutes::hasCity(country, city))
            return wizardRefusal(request, "Choose the city your store ships from",
                                 "اختر المدينة التي يشحن منها متجرك");
        if (!currency) return wizardRefusal(request, "Choose the store's currency", "اختر عملة المتجر");
        static const QRegularExpression domainRule(QStringLiteral("^[a-z0-9][a-z0-9-]{2,30}$"));
        if (!domainRule.match(domain).hasMatch())
            return wizardRefusal(
                request, "The sub-domain may hold only Latin letters, digits and dashes (3 to 31)",
                "لا يقبل النطاق الفرعي إلا الحروف اللاتينية والأرقام والشرطات (من 3 إلى 31)");
        if (domain == QLatin1String("muscatperfumes"))
            return wizardRefusal(request, "This sub-domain is taken by another store",
                                 "هذا النطاق الفرعي محجوز لمتجر آخر");
        Json& store = bundleFor(request);
        completeSetup(store, country, *currency, textOf(body, "PhoneNo"), domain);
        Json& profile = store["profile"];
        profile["primaryLanguage"] = body.value("PrimaryLanguage", Json("ar"));
        profile["secondaryLanguage"] = body.value("SecondaryLanguage", Json());
        return Answer::envelope(true);
    });
    backend.serve(post, QLatin1String(kInitialSetupPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        const QString country = textOf(body, "CountryCode");
        const Json currencyId = body.is_object() ? body.value("CurrencyId", Json()) : Json();
        const std::optional<Json> currency = currencyId.is_number_integer()
                                                 ? LocationRoutes::currency(currencyId.get<qint64>())
                                                 : std::nullopt;
        if (LocationRoutes::cities(country, false).empty())
            return wizardRefusal(request, "Choose your store's country", "اختر دولة متجرك");
        if (!currency) return wizardRefusal(request, "Choose the store's currency", "اختر عملة المتجر");
        completeSetup(bundleFor(request), country, *currency, textOf(body, "PhoneNo"), {});
        return Answer::envelope(true);
    });
}

} // namespace velmora::testbackend
