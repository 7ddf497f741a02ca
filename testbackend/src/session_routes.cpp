#include "session_routes.h"

#include "test_backend.h"

#include <QDateTime>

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

} // namespace

Json SessionRoutes::demoProfile() {
    return Json{{"id", 1042},
                {"nameEn", "Muscat Perfumes"},
                {"nameAr", "عطور مسقط"},
                {"email", "owner@muscat-perfumes.example"},
                {"userId", 501},
                {"currencyCode", "OMR"},
                {"currencyDecimals", 3},
                {"countryCode", "OM"},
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

SessionRoutes::SessionRoutes(TestBackend& backend)
    : bundle(Json{{"profile", demoProfile()},
                  {"permissions", part(demoPermissions())},
                  {"setupStatus", part(demoSetupStatus())},
                  {"unreadNotifications", part(3)},
                  {"store", part(demoStore())},
                  {"subscription", part(demoSubscription())},
                  {"messagingPlan", part(demoPlan())}}) {
    const QString get = QStringLiteral("GET");
    backend.setHandler(get, QLatin1String(kStartPath),
                       [this](const RecordedRequest&) { return Answer::envelope(bundle); });
    backend.setHandler(get, QLatin1String(kCoreProfilePath), [this](const RecordedRequest&) {
        return Answer::envelope(bundle.value("profile", Json(nullptr)));
    });
    backend.setHandler(get, QLatin1String(kPermissionsPath),
                       [](const RecordedRequest&) { return Answer::envelope(demoPermissions()); });
    // The older profile call answers with the record itself, no envelope.
    backend.setHandler(get, QLatin1String(kStoreProfilePath),
                       [](const RecordedRequest&) { return Answer::json(demoStore()); });
    backend.setHandler(get, QLatin1String(kSubscriptionPath),
                       [](const RecordedRequest&) { return Answer::envelope(demoSubscription()); });
    backend.setHandler(get, QLatin1String(kPlanPath),
                       [](const RecordedRequest&) { return Answer::envelope(demoPlan()); });
    backend.setHandler(get, QLatin1String(kNotificationsPath), [this](const RecordedRequest&) {
        const Json count = partValue(bundle, "unreadNotifications");
        return Answer::envelope(
            Json{{"unreadCount", count.is_number() ? count : Json(0)}, {"notifications", Json::array()}});
    });
}

} // namespace velmora::testbackend
