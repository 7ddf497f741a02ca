#include "subscription_routes.h"

#include "auth_routes.h"
#include "payment_routes.h"
#include "test_backend.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace velmora::testbackend {

namespace subscription_seed {

constexpr qint64 kYearly = 2;
constexpr qint64 kMonthly = 1;
constexpr qint64 kMaxExtra = 100;

Json addition(qint64 typeId, const char* en, const char* ar, qint64 included, qint64 paid,
              double monthlyPrice, bool canBuy, Json inUse = nullptr, qint64 minimum = 0) {
    return Json{{"typeId", typeId}, {"nameEn", en},      {"nameAr", ar},   {"included", included},
                {"paid", paid},     {"renewal", paid},   {"inUse", inUse}, {"monthlyPrice", monthlyPrice},
                {"canBuy", canBuy}, {"minimum", minimum}};
}

Json page(const char* service, qint64 periodId, const QDateTime& endsAt, double baseFee, Json additions) {
    return Json{{"service", service},
                {"periodId", periodId},
                {"periodEndsAt", endsAt.toString(Qt::ISODate).toStdString()},
                {"currencyCode", "OMR"},
                {"currencyDecimals", 3},
                {"baseFee", baseFee},
                {"paymentOpenMinutes", 0},
                {"additions", std::move(additions)}};
}

double rounded(double amount) {
    return std::round(amount * 1000) / 1000;
}

QDateTime endOf(const Json& page) {
    const Json text = page.value("periodEndsAt", Json());
    if (!text.is_string()) return {};
    return QDateTime::fromString(QString::fromStdString(text.get<std::string>()), Qt::ISODate);
}

bool live(const Json& page) {
    const QDateTime end = endOf(page);
    return end.isValid() && end > QDateTime::currentDateTimeUtc();
}

// The calendar months left of the period while it runs, a month begun counting whole: from 30 December
// to 30 November, 11; a day more, 12; a few days, 1.
int monthsLeft(const Json& page) {
    if (!live(page)) return 0;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime end = endOf(page);
    int months = 1;
    while (now.addMonths(months) < end)
        ++months;
    return months;
}

Json* findAddition(Json& page, qint64 typeId) {
    for (Json& addition : page["additions"])
        if (addition.value("typeId", Json()) == Json(typeId)) return &addition;
    return nullptr;
}

double number(const Json& object, const char* key) {
    const Json value = object.value(key, Json());
    return value.is_number() ? value.get<double>() : 0;
}

qint64 whole(const Json& object, const char* key) {
    const Json value = object.value(key, Json());
    return value.is_number_integer() ? value.get<qint64>() : 0;
}

} // namespace subscription_seed

KeptLists SubscriptionRoutes::keptLists() {
    return {heldList("subscriptions.stores", stores)};
}

Json SubscriptionRoutes::demoRecord() {
    using namespace subscription_seed;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return Json{
        {"services",
         Json{{"ecommerce",
               page("ecommerce", kYearly, now.addDays(335), 120,
                    Json::array({addition(1, "Inventories", "المخازن", 4, 0, 1.5, true, 3),
                                 addition(2, "Branches", "الفروع", 2, 1, 2.0, true, 3, 1),
                                 addition(3, "Team members", "أعضاء الفريق", 3, 1, 1.0, true, 4, 1),
                                 addition(4, "Points of sale", "نقاط البيع", 3, 0, 0, false, 3)}))},
              {"messaging",
               page("messaging", kMonthly, now.addDays(18), 9,
                    Json::array({addition(11, "Team members", "أعضاء الفريق", 3, 0, 3.0, true, 2),
                                 addition(12, "WhatsApp numbers", "أرقام واتساب", 1, 2, 5.0, true, 3)}))}}},
        {"charged", Json::array()}};
}

Json SubscriptionRoutes::trialRecord() {
    using namespace subscription_seed;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return Json{
        {"services",
         Json{{"ecommerce",
               page("ecommerce", kMonthly, now.addDays(14), 0,
                    Json::array({addition(1, "Inventories", "المخازن", 1, 0, 1.5, true, 0),
                                 addition(3, "Team members", "أعضاء الفريق", 1, 0, 1.0, true, 1)}))},
              {"messaging",
               page("messaging", kMonthly, now.addDays(14), 0,
                    Json::array({addition(11, "Team members", "أعضاء الفريق", 1, 0, 3.0, true, 1)}))}}},
        {"charged", Json::array()}};
}

qint64 SubscriptionRoutes::merchantOf(const RecordedRequest& request) {
    return AuthRoutes::merchantOf(request).value_or(AuthRoutes::kDemoMerchantId);
}

Json SubscriptionRoutes::walletOf(const RecordedRequest& request) {
    const qint64 merchant = merchantOf(request);
    const Json currency = payments.walletCurrency(merchant);
    return Json{{"walletAvailable", payments.walletAvailable(merchant)},
                {"walletCurrencyCode", currency.value("currencyCode", Json("OMR"))},
                {"walletCurrencyDecimals", currency.value("decimalPlaces", Json(3))}};
}

Json& SubscriptionRoutes::recordOf(const RecordedRequest& request) {
    const qint64 merchant = merchantOf(request);
    const std::string key = std::to_string(merchant);
    if (!stores.contains(key) || !stores[key].is_object())
        stores[key] = merchant == AuthRoutes::kDemoMerchantId ? demoRecord() : trialRecord();
    return stores[key];
}

Json SubscriptionRoutes::currentPage(const RecordedRequest& request, const QString& service) {
    using namespace subscription_seed;
    Json page = recordOf(request)["services"][service.toStdString()];
    if (!page.is_object()) return page;
    const auto& includes = service == QLatin1String("ecommerce") ? planIncludes : messagingPlanIncludes;
    for (Json& addition : page["additions"]) {
        const qint64 typeId = whole(addition, "typeId");
        const std::optional<qint64> included = includes ? includes(request, typeId) : std::nullopt;
        const std::optional<qint64> used = unitsInUse ? unitsInUse(request, typeId) : std::nullopt;
        if (included) addition["included"] = *included;
        if (used) addition["inUse"] = *used;
        if ((included || used) && addition.value("inUse", Json()).is_number_integer())
            addition["minimum"] = std::max<qint64>(0, whole(addition, "inUse") - whole(addition, "included"));
    }
    return page;
}

int SubscriptionRoutes::allowed(const RecordedRequest& request, const QString& service, qint64 typeId) {
    Json page = currentPage(request, service);
    const Json* addition = page.is_object() ? subscription_seed::findAddition(page, typeId) : nullptr;
    if (!addition) return 0;
    return int(subscription_seed::whole(*addition, "included") + subscription_seed::whole(*addition, "paid"));
}

Json SubscriptionRoutes::quoteOf(const RecordedRequest& request, const Json& page, const Json& changes) {
    using namespace subscription_seed;
    const int months = monthsLeft(page);
    const double periodMonths = whole(page, "periodId") == kYearly ? 12 : 1;
    double payNow = 0;
    double renewal = number(page, "baseFee");
    for (const Json& addition : page.value("additions", Json::array())) {
        qint64 quantity = whole(addition, "renewal");
        for (const Json& change : changes)
            if (change.value("typeId", Json()) == addition.value("typeId", Json()))
                quantity = whole(change, "quantity");
        const double price = number(addition, "monthlyPrice");
        payNow += double(std::max<qint64>(0, quantity - whole(addition, "paid"))) * price * months;
        renewal += double(quantity) * price * periodMonths;
    }
    Json quote = walletOf(request);
    quote["payNow"] = rounded(payNow);
    quote["nextRenewalTotal"] = rounded(renewal);
    return quote;
}

SubscriptionRoutes::SubscriptionRoutes(TestBackend& backend, PaymentRoutes& payments)
    : payments(payments) {
    serveService(backend, QStringLiteral("ecommerce"), kGetPath, kQuotePath, kSavePath);
    serveService(backend, QStringLiteral("messaging"), kMessagingGetPath, kMessagingQuotePath,
                 kMessagingSavePath);
}

void SubscriptionRoutes::serveService(TestBackend& backend, const QString& service, const char* get,
                                      const char* quote, const char* save) {
    using namespace subscription_seed;
    const Write edit{service == QLatin1String("messaging") ? "messaging.subscription"
                                                           : "ecommerce.subscription"};
    const std::string key = service.toStdString();
    // The page as the dashboard reads it: the stored one with what follows from it today.
    const auto pageOf = [this, service](const RecordedRequest& request) {
        Json page = currentPage(request, service);
        page["periodLive"] = live(page);
        page.update(quoteOf(request, page, Json::array()));
        page.erase("payNow");
        page.erase("baseFee");
        return page;
    };
    // The first change the page does not allow, in the language asked for; empty when all are allowed.
    const auto problemOf = [](const RecordedRequest& request, Json& page, const Json& changes) {
        if (!changes.is_array() || changes.empty())
            return request.inLanguage(QStringLiteral("Nothing to change"),
                                      QStringLiteral("لا يوجد ما يتغير"));
        for (const Json& change : changes) {
            Json* addition = change.is_object() ? findAddition(page, whole(change, "typeId")) : nullptr;
            if (!addition)
                return request.inLanguage(QStringLiteral("This addition is not offered"),
                                          QStringLiteral("هذه الإضافة غير متاحة"));
            const qint64 quantity = whole(change, "quantity");
            const bool raise = quantity > whole(*addition, "renewal");
            const bool sold = addition->value("canBuy", false) == true;
            if (quantity < whole(*addition, "minimum") || quantity < 0 || quantity > kMaxExtra ||
                (raise && (!sold || !live(page))))
                return request.inLanguage(QStringLiteral("This number is not allowed for %1")
                                              .arg(QString::fromStdString(addition->value("nameEn", ""))),
                                          QStringLiteral("هذا العدد غير مسموح لـ %1")
                                              .arg(QString::fromStdString(addition->value("nameAr", ""))));
        }
        return QString();
    };
    backend.serve(QStringLiteral("GET"), QLatin1String(get),
                  [pageOf](const RecordedRequest& request) { return Answer::envelope(pageOf(request)); });
    backend.serve(QStringLiteral("POST"), QLatin1String(quote),
                  [this, key, service, pageOf, problemOf](const RecordedRequest& request) {
                      const Json body = request.json();
                      const Json changes = body.is_object() ? body.value("changes", Json()) : Json();
                      Json page = pageOf(request);
                      if (const QString problem = problemOf(request, page, changes); !problem.isEmpty())
                          return Answer::envelope(nullptr, false, problem);
                      return Answer::envelope(quoteOf(request, recordOf(request)["services"][key], changes));
                  });
    backend.serve(
        edit, QLatin1String(save), [this, key, service, pageOf, problemOf](const RecordedRequest& request) {
            const Json body = request.json();
            const Json id = body.is_object() ? body.value("requestId", Json()) : Json();
            static const QRegularExpression idRule(QStringLiteral("^[0-9a-f]{16}$"));
            if (!id.is_string() || !idRule.match(QString::fromStdString(id.get<std::string>())).hasMatch())
                return Answer::envelope(nullptr, false, QStringLiteral("requestId is required"));
            Json& record = recordOf(request);
            // A request id already charged is answered as it was, and charges nothing more.
            for (const Json& charged : record["charged"])
                if (charged == id) return Answer::envelope(nullptr);
            const Json changes = body.value("changes", Json());
            Json page = pageOf(request);
            if (const QString problem = problemOf(request, page, changes); !problem.isEmpty())
                return Answer::envelope(nullptr, false, problem);
            const Json price = quoteOf(request, record["services"][key], changes);
            const double payNow = number(price, "payNow");
            if (payNow > number(body, "maxTotal") + 1e-9)
                return Answer::envelope(
                    price, false,
                    request.inLanguage(QStringLiteral("The price changed. Check it and press again."),
                                       QStringLiteral("تغيّر السعر. راجعه ثم اضغط مرة أخرى.")),
                    int(kNewPriceErrorCode));
            const std::string what =
                service == QLatin1String("messaging") ? "Messaging plan additions" : "Store plan additions";
            if (!payments.charge(merchantOf(request), payNow, 1, 16, what))
                return Answer::envelope(
                    nullptr, false,
                    request.inLanguage(QStringLiteral("Your wallet doesn't hold enough for this"),
                                       QStringLiteral("رصيد محفظتك لا يكفي لهذا")));
            Json& stored = record["services"][key];
            for (const Json& change : changes) {
                Json* addition = findAddition(stored, whole(change, "typeId"));
                const qint64 quantity = whole(change, "quantity");
                (*addition)["renewal"] = quantity;
                if (quantity > whole(*addition, "paid")) (*addition)["paid"] = quantity;
            }
            record["charged"].push_back(id);
            return Answer::envelope(nullptr);
        });
}

} // namespace velmora::testbackend
