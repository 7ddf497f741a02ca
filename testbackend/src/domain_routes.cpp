#include "domain_routes.h"

#include "auth_routes.h"
#include "store_profile_routes.h"
#include "test_backend.h"

#include <QDateTime>
#include <QRegularExpression>

namespace velmora::testbackend {

namespace domain_seed {

constexpr const char* kNameserver1 = "ns1.velmora-dns.net";
constexpr const char* kNameserver2 = "ns2.velmora-dns.net";

QString textIn(const RecordedRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("Text") || !body["Text"].is_string()) return {};
    return QString::fromStdString(body["Text"].get<std::string>());
}

// A date inside an Arabic sentence keeps its own order between left-to-right isolates.
QString leftToRight(const QString& text) {
    return QChar(0x2066) + text + QChar(0x2069);
}

Answer refusal(const RecordedRequest& request, const char* english, const char* arabic) {
    return Answer::envelope(nullptr, false,
                            request.inLanguage(QString::fromUtf8(english), QString::fromUtf8(arabic)));
}

} // namespace domain_seed

KeptLists DomainRoutes::keptLists() {
    return {heldList("domain.requests", requests)};
}

Json DomainRoutes::demoRequest() {
    return Json{{"domain", "muscat-perfumes.example"},
                {"stateId", 2},
                {"stateText", "Completed"},
                {"refuseReason", nullptr},
                {"nameserver1", domain_seed::kNameserver1},
                {"nameserver2", domain_seed::kNameserver2},
                {"zoneId", "7c1e5a93d04b"}};
}

DomainRoutes::DomainRoutes(TestBackend& backend, StoreProfileRoutes& profiles)
    : m_profiles(profiles) {
    const Write edit{kArea};
    requests[std::to_string(AuthRoutes::kDemoMerchantId)] = demoRequest();
    const QString post = QStringLiteral("POST");
    backend.serve(QStringLiteral("GET"), QLatin1String(kRequestPath), [this](const RecordedRequest& request) {
        const Json& kept = requestOf(request);
        return Answer::envelope(kept.is_object() ? kept : Json());
    });
    backend.serve(edit, QLatin1String(kTrailingDomainPath),
                  [this](const RecordedRequest& r) { return updateTrailingDomain(r); });
    backend.serve(edit, QLatin1String(kSendRequestPath),
                  [this](const RecordedRequest& r) { return sendRequest(r); });
    backend.serve(edit, QLatin1String(kCancelPath), [this](const RecordedRequest& r) { return cancel(r); });
    backend.serve(edit, QLatin1String(kDeletePath), [this](const RecordedRequest& r) { return remove(r); });
}

Json& DomainRoutes::requestOf(const RecordedRequest& request) {
    const qint64 merchant = AuthRoutes::merchantOf(request).value_or(AuthRoutes::kDemoMerchantId);
    return requests[std::to_string(merchant)];
}

Answer DomainRoutes::updateTrailingDomain(const RecordedRequest& request) {
    static const QRegularExpression rule(QStringLiteral("^[a-z0-9]{3,30}$"));
    const QString word = domain_seed::textIn(request);
    if (!rule.match(word).hasMatch())
        return domain_seed::refusal(request, "The sub-domain must be 3 to 30 small letters or digits",
                                    "يجب أن يكون النطاق الفرعي من 3 إلى 30 حرفاً إنجليزياً صغيراً أو رقماً");
    if (word == QLatin1String("lomaria") || word == QLatin1String("velmora"))
        return domain_seed::refusal(request, "This sub-domain is taken by another store",
                                    "هذا النطاق الفرعي مستخدم لمتجر آخر");
    Json& store = m_profiles.storeFor(request);
    if (store.value("trailingDomain", Json()) == Json(word.toStdString())) return Answer::envelope(nullptr);
    // Once a month, as the page warns: a month after the last change, not before.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const Json changed = store.value("trailingDomainDateUpdated", Json());
    const QDateTime last =
        changed.is_string()
            ? QDateTime::fromString(QString::fromStdString(changed.get<std::string>()), Qt::ISODate)
            : QDateTime();
    if (last.isValid() && now < last.addMonths(1)) {
        using domain_seed::leftToRight;
        const QString on = last.toString(QStringLiteral("yyyy-MM-dd"));
        const QString from = last.addMonths(1).toString(QStringLiteral("yyyy-MM-dd"));
        return Answer::envelope(
            nullptr, false,
            request.inLanguage(
                QStringLiteral("The sub-domain was changed on %1. It can be changed again from %2.")
                    .arg(on, from),
                QStringLiteral("تم تغيير النطاق الفرعي في %1، ويمكن تغييره مرة أخرى ابتداءً من %2.")
                    .arg(leftToRight(on), leftToRight(from))));
    }
    store["trailingDomain"] = word.toStdString();
    store["trailingDomainDateUpdated"] = now.toString(Qt::ISODate).toStdString();
    return Answer::envelope(nullptr);
}

Answer DomainRoutes::sendRequest(const RecordedRequest& request) {
    // The platform reads the domain without blanks and in small letters, "www." left out.
    static const QRegularExpression rule(QStringLiteral("^([a-z0-9]([a-z0-9-]*[a-z0-9])?\\.)+[a-z]{2,}$"));
    QString domain = domain_seed::textIn(request).trimmed().toLower();
    if (domain.startsWith(QLatin1String("www."))) domain = domain.mid(4);
    if (!rule.match(domain).hasMatch())
        return domain_seed::refusal(request, "Enter a domain such as mystore.com",
                                    "أدخل نطاقاً مثل mystore.com");
    Json& kept = requestOf(request);
    if (kept.is_object() && kept.value("stateId", Json()) != Json(3))
        return domain_seed::refusal(request, "The store already has a domain request",
                                    "لدى المتجر طلب نطاق قائم");
    kept = Json{{"domain", domain.toStdString()},
                {"stateId", 1},
                {"stateText", "Waiting for nameservers"},
                {"refuseReason", nullptr},
                {"nameserver1", domain_seed::kNameserver1},
                {"nameserver2", domain_seed::kNameserver2},
                {"zoneId", nullptr}};
    return Answer::envelope(kept);
}

Answer DomainRoutes::cancel(const RecordedRequest& request) {
    Json& kept = requestOf(request);
    if (!kept.is_object() || kept.value("stateId", Json()) == Json(2))
        return domain_seed::refusal(request, "There is no domain request to cancel",
                                    "لا يوجد طلب نطاق لإلغائه");
    kept = nullptr;
    return Answer::envelope(nullptr);
}

Answer DomainRoutes::remove(const RecordedRequest& request) {
    Json& kept = requestOf(request);
    if (!kept.is_object() || kept.value("stateId", Json()) != Json(2))
        return domain_seed::refusal(request, "The store has no connected domain",
                                    "لا يوجد نطاق مربوط بالمتجر");
    kept = nullptr;
    Json& store = m_profiles.storeFor(request);
    store.erase("fullDomain");
    store["isTrailingDomainActive"] = true;
    return Answer::envelope(nullptr);
}

} // namespace velmora::testbackend
