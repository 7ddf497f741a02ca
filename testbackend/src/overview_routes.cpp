#include "overview_routes.h"

#include "auth_routes.h"
#include "catalog_routes.h"
#include "order_routes.h"
#include "session_routes.h"
#include "test_backend.h"

#include <QDateTime>
#include <QTimeZone>
#include <QUrlQuery>

namespace velmora::testbackend {

namespace {

Json notification(int id, const char* titleEn, const char* titleAr, const char* descriptionEn,
                  const char* descriptionAr, const char* target, int hoursAgo, bool read) {
    const QDateTime at = QDateTime::currentDateTimeUtc().addSecs(-3600LL * hoursAgo);
    return Json{{"id", id},
                {"titleEn", titleEn},
                {"titleAr", titleAr},
                {"descriptionEn", descriptionEn},
                {"descriptionAr", descriptionAr},
                {"forwardToPage", target},
                {"createdAt", at.toString(Qt::ISODate).toStdString()},
                {"isRead", read},
                {"category", "store"}};
}

int unreadCount(const Json& list) {
    int count = 0;
    for (const Json& n : list)
        if (!n.value("isRead", false)) ++count;
    return count;
}

Json omr() {
    return Json{{"currencyCode", "OMR"}, {"decimalPlaces", 3}};
}

// A time the server wrote in UTC without a zone, in the merchant's local time.
QDateTime localTime(const Json& stamp, qint64 offsetMinutes) {
    if (!stamp.is_string()) return {};
    QDateTime at = QDateTime::fromString(QString::fromStdString(stamp.get<std::string>()), Qt::ISODate);
    if (!at.isValid()) return {};
    at.setTimeZone(QTimeZone::utc());
    return at.addSecs(offsetMinutes * 60);
}

// The merchant's offset from UTC in minutes, as the body gives it ("TzOffsetMinutes"); 0 when it does not.
qint64 offsetOf(const Json& requestBody) {
    const Json offset = requestBody.is_object() ? requestBody.value("TzOffsetMinutes", Json()) : Json();
    return offset.is_number_integer() ? offset.get<qint64>() : 0;
}

// The period {"FromDate", "ToDate"} of a statistics key (a map, or a list holding one); the merchant's
// current month when the body names none.
std::pair<QDate, QDate> periodOf(const Json& requestBody, const char* key) {
    Json period = requestBody.is_object() ? requestBody.value(key, Json()) : Json();
    if (period.is_array()) period = period.empty() ? Json() : period[0];
    const auto date = [&period](const char* field) {
        const Json value = period.is_object() ? period.value(field, Json()) : Json();
        return value.is_string()
                   ? QDate::fromString(QString::fromStdString(value.get<std::string>()), Qt::ISODate)
                   : QDate();
    };
    if (date("FromDate").isValid() && date("ToDate").isValid()) return {date("FromDate"), date("ToDate")};
    const QDate today = QDateTime::currentDateTimeUtc().addSecs(offsetOf(requestBody) * 60).date();
    const QDate first(today.year(), today.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

bool within(const QDateTime& at, const std::pair<QDate, QDate>& period) {
    return at.isValid() && period.first.isValid() && period.second.isValid() && at.date() >= period.first &&
           at.date() <= period.second;
}

Json money(double value) {
    return Json::array({Json{{"value", std::round(value * 1000) / 1000}, {"currency", omr()}}});
}

std::string textOf(const Json& record, const char* key) {
    const Json value = record.is_object() ? record.value(key, Json()) : Json();
    return value.is_string() ? value.get<std::string>() : std::string();
}

// How the sales rows name what they count: the catalogue's products and classifications as it names them
// now (a rename shows here too), the pictures at the origin ("http://host:port").
struct Naming {
    bool arabic = false;
    QString origin;
    const CatalogRoutes* catalog = nullptr;

    // A product's row; `seen` is the product as the record that sold it shows it (names, pictures), used
    // when the catalogue holds no product of that id.
    Json product(const Json& id, const Json& seen, double value) const {
        const Json* record = catalog ? catalog->productById(id) : nullptr;
        const Json& shown = record ? *record : seen;
        Json row{{"id", id},
                 {"name", textOf(shown, arabic ? "productNameAr" : "productNameEn")},
                 {"value", std::round(value * 1000) / 1000},
                 {"currency", omr()}};
        const Json photos =
            shown.is_object() ? shown.value("productPhotoDTOs", Json::array()) : Json::array();
        const std::string path =
            photos.is_array() && !photos.empty() ? textOf(photos[0], "imageURLString") : std::string();
        if (!origin.isEmpty() && !path.empty()) row["imageURLString"] = origin.toStdString() + path;
        return row;
    }
    Json classification(const Json& id, const char* en, const char* ar, double value) const {
        Json row{{"name", arabic ? ar : en}, {"value", std::round(value * 1000) / 1000}, {"currency", omr()}};
        if (catalog)
            for (const Json& c : catalog->classifications)
                if (c.value("id", Json()) == id)
                    row["name"] = textOf(c, arabic ? "classificationNameAr" : "classificationNameEn");
        return row;
    }
};

// The rows of the largest amounts first (of equal amounts, the one met first), at most `limit` of them.
Json largestFirst(std::vector<std::pair<double, Json>> rows, size_t limit) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    Json out = Json::array();
    for (auto& [value, row] : rows)
        if (out.size() < limit) out.push_back(std::move(row));
    return out;
}

} // namespace

KeptLists OverviewRoutes::keptLists() {
    return {heldList("overview.notifications", notifications),
            heldById("overview.otherNotifications", otherNotifications)};
}

Json OverviewRoutes::demoStatistics(const Json& requestBody, bool arabic, const QString& origin,
                                    const CatalogRoutes* catalog) {
    QDate month = QDate::currentDate();
    if (requestBody.is_object() && requestBody.contains("ordersCount")) {
        const QDate from = QDate::fromString(
            QString::fromStdString(requestBody["ordersCount"].value("FromDate", std::string())), Qt::ISODate);
        if (from.isValid()) month = from;
    }
    const QDate first(month.year(), month.month(), 1);
    Json conversion = Json::array();
    const double percentages[] = {1.8, 2.4, 2.1, 3.2, 2.7};
    const int orders[] = {41, 58, 52, 77, 64};
    for (int back = 4; back >= 0; --back) {
        const QDate start = first.addMonths(-back);
        const int i = 4 - back;
        conversion.push_back(Json{{"fromDate", start.toString(Qt::ISODate).toStdString() + "T00:00:00"},
                                  {"percentage", percentages[i]},
                                  {"count", orders[i]},
                                  {"value", double(orders[i]) * 100 / percentages[i]}});
    }
    // The best sellers and the classifications are the catalogue's records; without a catalogue, by the
    // names they are seeded with.
    const Naming naming{arabic, origin, catalog};
    const auto product = [&](int id, const char* en, const char* ar, double value, const char* picture) {
        const Json seen{{"productNameEn", en},
                        {"productNameAr", ar},
                        {"productPhotoDTOs", Json::array({Json{{"imageURLString", picture}}})}};
        return naming.product(Json(id), seen, value);
    };
    const auto classification = [&](int id, const char* en, const char* ar, double value) {
        return naming.classification(Json(id), en, ar, value);
    };
    return Json{
        {"ordersCount", Json{{"count", 64}}},
        {"returnOrdersCount", Json{{"count", 3}}},
        {"newVisitorsCount", Json{{"count", 1870}}},
        {"returnedVisitorsCount", Json{{"count", 512}}},
        {"grossSalesValue", money(4812.5)},
        {"salesAfterDiscountsValue", money(4390.25)},
        {"netSalesValue", money(4205.75)},
        {"conversionRate", conversion},
        {"topSalesByProducts",
         Json::array(
             {product(11, "Oud Royale 100 ml", "عود رويال 100 مل", 1640.0, "/demo/images/oud-royale.png"),
              product(12, "Amber Musk 50 ml", "مسك العنبر 50 مل", 1185.5, "/demo/images/amber-musk.png"),
              product(13, "Rose Attar 12 ml", "عطر الورد 12 مل", 740.0, "/demo/images/rose-attar.png")})},
        {"salesByClassifications",
         Json::array({classification(21, "Oud", "العود", 2150.0), classification(22, "Musk", "المسك", 1320.0),
                      classification(23, "Attar", "العطور الزيتية", 610.25),
                      classification(24, "Gift sets", "مجموعات الهدايا", 310.0)})}};
}

Json OverviewRoutes::newStoreStatistics() {
    Json zero = Json::array({Json{{"value", 0.0}, {"currency", omr()}}});
    return Json{{"ordersCount", Json{{"count", 0}}},
                {"returnOrdersCount", Json{{"count", 0}}},
                {"newVisitorsCount", Json{{"count", 0}}},
                {"returnedVisitorsCount", Json{{"count", 0}}},
                {"grossSalesValue", zero},
                {"salesAfterDiscountsValue", zero},
                {"netSalesValue", zero},
                {"conversionRate", Json::array()},
                {"topSalesByProducts", Json::array()},
                {"salesByClassifications", Json::array()}};
}

void OverviewRoutes::countOrders(Json& statistics, const Json& requestBody, const Json& orders, bool arabic,
                                 const QString& origin, const CatalogRoutes* catalog) {
    constexpr qint64 kCancelled = 2;
    constexpr qint64 kRefunded = 5;
    const qint64 minutes = offsetOf(requestBody);
    const auto placedIn = [&](const Json& o, const std::pair<QDate, QDate>& period) {
        return o.is_object() && o.value("orderStateID", Json()) != Json(kCancelled) &&
               within(localTime(o.value("orderDate", Json()), minutes), period);
    };
    const auto ordersIn = [&](const std::pair<QDate, QDate>& period) {
        qint64 count = 0;
        for (const Json& o : orders)
            if (placedIn(o, period)) ++count;
        return count;
    };
    const auto listIn = [](const Json& record, const char* key) {
        const Json list = record.is_object() ? record.value(key, Json::array()) : Json::array();
        return list.is_array() ? list : Json::array();
    };
    const auto amount = [](const Json& record, const char* key) {
        const Json value = record.is_object() ? record.value(key, Json()) : Json();
        return value.is_number() ? value.get<double>() : 0.0;
    };
    statistics["ordersCount"]["count"] = ordersIn(periodOf(requestBody, "ordersCount"));
    const auto returns = periodOf(requestBody, "returnOrdersCount");
    qint64 returned = 0;
    for (const Json& o : orders)
        for (const Json& r : listIn(o, "returnOrders"))
            if (within(localTime(r.is_object() ? r.value("dateCreated", Json()) : Json(), minutes), returns))
                ++returned;
    statistics["returnOrdersCount"]["count"] = returned;

    // What the period's orders sold: each line's units at the price before its discounts (with the tax on
    // that price) and at what the customer paid for them (discounts and coupons off, tax on); delivery is
    // no product and counts in neither.
    const auto sold = [&](const char* key, auto&& each) {
        const auto period = periodOf(requestBody, key);
        for (const Json& o : orders) {
            if (!placedIn(o, period)) continue;
            const double rate = o.value("vatEnabled", Json(false)) == Json(true)
                                    ? amount(o, "orderLevelTaxPercentage") / 100
                                    : 0;
            for (const Json& l : listIn(o, "items")) {
                if (!l.is_object()) continue;
                const Json qty = l.value("qty", Json(1));
                const double units = qty.is_number() ? qty.get<double>() : 1.0;
                const double off = amount(l, "discountPerUnit") + amount(l, "couponDiscountPerUnit");
                const double paid = amount(l, "pricePerUnit") - off + amount(l, "taxPerUnit");
                each(l, (paid + off * (1 + rate)) * units, paid * units);
            }
        }
    };
    double gross = 0, afterDiscounts = 0;
    sold("grossSalesValue", [&](const Json&, double before, double) { gross += before; });
    sold("salesAfterDiscountsValue", [&](const Json&, double, double paid) { afterDiscounts += paid; });
    // Net: the sales after discounts less the products' refunds of the returns completed in the period.
    double net = 0;
    sold("netSalesValue", [&](const Json&, double, double paid) { net += paid; });
    const auto netPeriod = periodOf(requestBody, "netSalesValue");
    for (const Json& o : orders)
        for (const Json& r : listIn(o, "returnOrders"))
            if (r.is_object() && r.value("returnOrderStateID", Json()) == Json(kRefunded))
                for (const Json& entry : listIn(r, "logs"))
                    if (entry.is_object() && entry.value("stateID", Json()) == Json(kRefunded) &&
                        within(localTime(entry.value("dateCreated", Json()), minutes), netPeriod)) {
                        net -= amount(r, "returnAmount");
                        break;
                    }
    statistics["grossSalesValue"] = money(gross);
    statistics["salesAfterDiscountsValue"] = money(afterDiscounts);
    statistics["netSalesValue"] = money(net);

    // The best sellers and the classifications, by what the customers paid for them.
    const Naming naming{arabic, origin, catalog};
    std::vector<std::pair<double, Json>> products;
    sold("topSalesByProducts", [&](const Json& l, double, double paid) {
        const Json id = l.value("productID", Json());
        for (auto& [value, row] : products)
            if (row["id"] == id) return void(value += paid);
        products.push_back({paid, naming.product(id, l.value("product", Json()), 0)});
    });
    for (auto& [value, row] : products)
        row["value"] = std::round(value * 1000) / 1000;
    statistics["topSalesByProducts"] = largestFirst(std::move(products), 3);
    std::vector<std::pair<double, Json>> classifications;
    sold("salesByClassifications", [&](const Json& l, double, double paid) {
        const Json* record = catalog ? catalog->productById(l.value("productID", Json())) : nullptr;
        if (!record) return;
        const Json id = record->value("classificationID", Json());
        for (auto& [value, row] : classifications)
            if (row["id"] == id) return void(value += paid);
        classifications.push_back({paid, Json{{"id", id}}});
    });
    for (auto& [value, row] : classifications)
        row = naming.classification(row["id"], "", "", value);
    statistics["salesByClassifications"] = largestFirst(std::move(classifications), SIZE_MAX);

    // The conversion line counts each month's orders against its seeded visitors, from the month of the
    // store's earliest order on; the months before it hold no records of the store and keep their
    // seeded figures.
    QDate earliest;
    for (const Json& o : orders)
        if (const QDateTime at = localTime(o.is_object() ? o.value("orderDate", Json()) : Json(), minutes);
            at.isValid() && (!earliest.isValid() || at.date() < earliest))
            earliest = at.date();
    for (Json& month : statistics["conversionRate"]) {
        const QDate first = QDate::fromString(
            QString::fromStdString(month.value("fromDate", std::string())).left(10), Qt::ISODate);
        const QDate last = first.addMonths(1).addDays(-1);
        if (!earliest.isValid() || last < earliest) continue;
        const qint64 count = ordersIn({first, last});
        const double visitors = month.value("value", 0.0);
        month["count"] = count;
        month["percentage"] = visitors > 0 ? std::round(double(count) * 1000 / visitors) / 10 : 0.0;
    }
}

Json OverviewRoutes::demoChecklist(bool arabic, const StoreFacts& facts) {
    const auto item = [arabic](const char* key, const char* titleEn, const char* titleAr,
                               const char* messageEn, const char* messageAr, const char* page, bool done) {
        Json out{{"key", key}, {"title", arabic ? titleAr : titleEn}, {"page", page}, {"done", done}};
        if (messageEn) out["message"] = arabic ? messageAr : messageEn;
        return out;
    };
    return Json{
        {"setup", false},
        {"items",
         Json::array(
             {item("delivery", "Add a delivery policy", "أضف سياسة توصيل",
                   "Customers outside Muscat cannot check out until a delivery policy covers their city.",
                   "لا يستطيع العملاء خارج مسقط إتمام الطلب حتى تغطي سياسة توصيل مدينتهم.",
                   "delivery_policies", facts.delivers),
              item("no_payment", "Turn on a payment method", "فعّل وسيلة دفع",
                   "Without one, customers can only pay on delivery.",
                   "بدونها لا يستطيع العملاء الدفع إلا عند الاستلام.", "payment_gateways",
                   facts.paysOtherThanOnDelivery),
              item("no_products", "Add products", "أضف منتجات", nullptr, nullptr, "products",
                   facts.hasProducts)})}};
}

Json OverviewRoutes::newStoreChecklist(bool arabic) {
    const auto item = [arabic](const char* key, const char* titleEn, const char* titleAr, const char* page) {
        return Json{{"key", key}, {"title", arabic ? titleAr : titleEn}, {"page", page}, {"done", false}};
    };
    return Json{
        {"setup", true},
        {"items",
         Json::array({item("no_products", "Add your first products", "أضف منتجاتك الأولى", "products"),
                      item("no_payment", "Turn on a payment method", "فعّل وسيلة دفع", "payment_gateways"),
                      item("delivery", "Add a delivery policy", "أضف سياسة توصيل", "delivery_policies")})}};
}

Json OverviewRoutes::demoBugLog() {
    return Json::array({Json{{"id", 3},
                             {"created", "2026-12-14T08:05:09Z"},
                             {"description", "Payment callback arrived twice"},
                             {"merchantId", 1042},
                             {"dep", "pay"}},
                        Json{{"id", 2},
                             {"created", "2026-12-08T11:20:31Z"},
                             {"description", "تعذّر إرسال رسالة التأكيد إلى العميل"},
                             {"merchantId", 1042},
                             {"dep", "msg"}},
                        Json{{"id", 1},
                             {"created", "2026-12-02T17:40:00Z"},
                             {"description", "Image upload timed out"},
                             {"merchantId", 1042}}});
}

OverviewRoutes::OverviewRoutes(TestBackend& backend, SessionRoutes* session)
    : notifications(Json::array(
          {notification(205, "New order #1207", "طلب جديد #1207",
                        "A customer ordered 2 items for 72.976 OMR.", "طلب عميل منتجين بقيمة 72.976 ر.ع.",
                        "OrderDetailsView2:1207", 1, false),
           notification(204, "Wallet balance is low", "رصيد المحفظة منخفض",
                        "Top up your wallet to keep sending messages.", "اشحن محفظتك لمواصلة إرسال الرسائل.",
                        "WalletView", 5, false),
           notification(203, "Template approved", "تمت الموافقة على القالب",
                        "Your template \"welcome_offer\" can now be sent.",
                        "يمكنك الآن إرسال القالب \"welcome_offer\".", "WhatsAppTemplatesView", 26, false),
           notification(206, "A fault was logged for your store", "سُجّل خطأ في متجرك",
                        "The payment callback of order #1199 arrived twice; see the fault log.",
                        "وصل إشعار الدفع للطلب #1199 مرتين؛ راجع سجل الأخطاء.", "bug-log", 50, true),
           notification(202, "Subscription renewed", "تم تجديد الاشتراك", "Your plan runs for another year.",
                        "يستمر اشتراكك لمدة عام آخر.", "SubscriptionView", 72, true),
           notification(201, "Welcome to your dashboard", "مرحبًا بك في لوحة التحكم",
                        "Start by adding your first products.", "ابدأ بإضافة منتجاتك الأولى.", "", 240,
                        true)})) {
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    if (session) {
        session->notificationPage = [this](const RecordedRequest& request) {
            return notificationPage(request);
        };
        session->unreadCount = [this](const RecordedRequest& request) {
            return unreadCount(notificationsFor(request));
        };
    } else
        backend.serve(get, QLatin1String(kNotificationsPath),
                      [this](const RecordedRequest& request) { return notificationPage(request); });
    backend.serve(post, QLatin1String(kMarkReadPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        const Json ids = body.is_object() ? body.value("IDs", Json::array()) : Json::array();
        for (Json& n : notificationsFor(request))
            for (const Json& id : ids)
                if (n["id"] == id) n["isRead"] = true;
        return Answer::envelope(Json::array());
    });
    backend.serve(post, QLatin1String(kMarkAllReadPath), [this](const RecordedRequest& request) {
        for (Json& n : notificationsFor(request))
            n["isRead"] = true;
        return Answer::envelope(true);
    });
    backend.serve(post, QLatin1String(kStatisticsPath), [this](const RecordedRequest& request) {
        if (!AuthRoutes::isDemoMerchant(request)) return Answer::envelope(newStoreStatistics());
        const Json body = request.json();
        Json statistics = demoStatistics(body, request.asksArabic(), request.origin(), catalog);
        if (orders)
            countOrders(statistics, body, orders->orders, request.asksArabic(), request.origin(), catalog);
        return Answer::envelope(statistics);
    });
    backend.serve(get, QLatin1String(kChecklistPath), [this](const RecordedRequest& request) {
        if (!AuthRoutes::isDemoMerchant(request))
            return Answer::envelope(newStoreChecklist(request.asksArabic()));
        return Answer::envelope(demoChecklist(request.asksArabic(), factsOf(request)));
    });
    // The bug log answers with the list itself.
    backend.serve(get, QLatin1String(kBugLogPath),
                  [](const RecordedRequest&) { return Answer::json(demoBugLog()); });
}

OverviewRoutes::StoreFacts OverviewRoutes::factsOf(const RecordedRequest& request) const {
    StoreFacts facts;
    if (activeMethods)
        for (const Json& method : activeMethods(request))
            if (method.value("paymentMeanId", Json()) != Json(kCashOnDeliveryMean))
                facts.paysOtherThanOnDelivery = true;
    // A country the store has switched on with a way to deliver there.
    if (deliveryCountries)
        for (const Json& country : deliveryCountries())
            if (country.is_object() && country.value("isActive", Json(true)) != Json(false) &&
                !country.value("options", Json::array()).empty())
                facts.delivers = true;
    if (catalog) facts.hasProducts = !catalog->products.empty();
    return facts;
}

Answer OverviewRoutes::notificationPage(const RecordedRequest& request) {
    const Json& notifications = notificationsFor(request);
    const QUrlQuery query(request.query);
    const int index = qMax(0, query.queryItemValue(QStringLiteral("pageIndex")).toInt());
    const int size = qMax(1, query.queryItemValue(QStringLiteral("pageSize")).toInt());
    Json page = Json::array();
    for (size_t i = size_t(index) * size_t(size); i < notifications.size() && page.size() < size_t(size); ++i)
        page.push_back(notifications[i]);
    // A notification of an order was written when the order was placed: it bears the order's time.
    static const QString kOrderPage = QStringLiteral("OrderDetailsView2:");
    for (Json& n : page) {
        const QString target = QString::fromStdString(n.value("forwardToPage", std::string()));
        if (!orders || !target.startsWith(kOrderPage)) continue;
        const Json order = orders->details(target.mid(kOrderPage.size()).toLongLong(), false);
        if (const QDateTime at =
                localTime(order.is_object() ? order.value("orderDate", Json()) : Json(), 0).toUTC();
            at.isValid())
            n["createdAt"] = at.toString(Qt::ISODate).toStdString();
    }
    return Answer::envelope(Json{{"unreadCount", unreadCount(notifications)}, {"notifications", page}});
}

Json& OverviewRoutes::notificationsFor(const RecordedRequest& request) {
    if (AuthRoutes::isDemoMerchant(request)) return notifications;
    const qint64 merchant = *AuthRoutes::merchantOf(request);
    auto it = otherNotifications.find(merchant);
    if (it == otherNotifications.end())
        it = otherNotifications.insert(
            merchant, Json::array({notification(1, "Welcome to your dashboard", "مرحبًا بك في لوحة التحكم",
                                                "Finish your store's set-up, then add your first products.",
                                                "أكمل إعداد متجرك، ثم أضف منتجاتك الأولى.", "", 0, false)}));
    return *it;
}

} // namespace velmora::testbackend
