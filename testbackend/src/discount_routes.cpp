#include "discount_routes.h"

#include "auth_routes.h"
#include "catalog_routes.h"
#include "test_backend.h"
#include "typed_texts.h"

#include <QDateTime>
#include <QUrlQuery>

#include <functional>

namespace velmora::testbackend {

namespace discount_seed {

using typed::both;

constexpr qint64 kTicksAtUnixEpoch = 621355968000000000LL;

// The ticks of a moment this many days (and hours) from now, on the hour.
qint64 ticksFromNow(int days, int hours = 0) {
    QDateTime at = QDateTime::currentDateTimeUtc().addDays(days).addSecs(qint64(hours) * 3600);
    at.setTime(QTime(at.time().hour(), 0));
    return at.toMSecsSinceEpoch() * 10000 + kTicksAtUnixEpoch;
}

Json products(std::initializer_list<std::pair<qint64, double>> rows, qint64 discountId) {
    Json out = Json::array();
    for (const auto& [product, amount] : rows)
        out.push_back(Json{{"discountId", discountId}, {"productId", product}, {"discountAmount", amount}});
    return out;
}

Json discount(qint64 id, Json name, qint64 type) {
    return Json{{"id", id},
                {"name", std::move(name)},
                {"discountTypeID", type},
                {"discountType", type},
                {"isCoupon", false},
                {"isActive", true},
                {"isAffiliate", false},
                {"oneUsePerCustomer", false},
                {"currentUses", 0},
                {"allProducts", false},
                {"gatewayMeanIds", Json::array()},
                {"products", Json::array()}};
}

Json seeded() {
    Json out = Json::array();
    Json d = discount(401, both("National Day 20%", "اليوم الوطني 20%"), 2);
    d["discountPercentage"] = 20;
    d["isCoupon"] = true;
    d["couponCode"] = "OMAN20";
    d["maximumUses"] = 200;
    d["currentUses"] = 57;
    d["minimumOrderAmount"] = 5;
    d["startingDateTicks"] = ticksFromNow(-10);
    d["endDateTicks"] = ticksFromNow(20);
    d["products"] = products({{1, 0}, {2, 0}, {3, 0}, {4, 0}}, 401);
    out.push_back(d);

    d = discount(402, both("Oud week", "أسبوع العود"), 2);
    d["discountPercentage"] = 12.5;
    d["startingDateTicks"] = ticksFromNow(-3, 9);
    d["endDateTicks"] = ticksFromNow(4, 23);
    d["products"] = products({{5, 0}, {6, 0}, {7, 0}}, 402);
    out.push_back(d);

    d = discount(403, both("Welcome gift 2 OMR", "هدية الترحيب 2 ر.ع"), 1);
    d["discountAmount"] = 2;
    d["isCoupon"] = true;
    d["isAffiliate"] = true;
    d["couponCode"] = "WELCOME2";
    d["oneUsePerCustomer"] = true;
    d["currentUses"] = 14;
    d["startingDateTicks"] = ticksFromNow(-30);
    d["products"] = products({{8, 0}, {9, 0}}, 403);
    out.push_back(d);

    d = discount(404, both("Card payments 5% off", "خصم 5% للدفع بالبطاقة"), 9);
    d["discountPercentage"] = 5;
    d["gatewayMeanId"] = 2;
    d["allProducts"] = true;
    out.push_back(d);

    d = discount(405, both("Musk target prices", "أسعار المسك المستهدفة"), 8);
    d["startingDateTicks"] = ticksFromNow(-1);
    d["products"] = products({{10, 1.5}, {11, 2}}, 405);
    out.push_back(d);

    d = discount(406, both("Wholesale boxes", "صناديق الجملة"), 3);
    d["isActive"] = false;
    d["products"] = products({{12, 0}}, 406);
    out.push_back(d);

    d = discount(407, both("Eid gift", "هدية العيد"), 1);
    d["discountAmount"] = 3;
    d["isCoupon"] = true;
    d["couponCode"] = "EID3";
    d["maximumUses"] = 50;
    d["currentUses"] = 50;
    d["isActive"] = false;
    d["minimumOrderAmount"] = 15;
    d["gatewayMeanIds"] = Json::array({1, 6}); // 6 is a method the store has switched off since
    d["startingDateTicks"] = ticksFromNow(-40);
    d["endDateTicks"] = ticksFromNow(-5);
    d["products"] = products({{13, 0}, {14, 0}, {15, 0}}, 407);
    out.push_back(d);
    return out;
}

Json types() {
    const auto type = [](qint64 id, const char* en, const char* ar) {
        return Json{{"id", id}, {"discountTypeEn", en}, {"discountTypeAr", ar}};
    };
    return Json::array({type(1, "Fixed amount", "مبلغ ثابت"), type(2, "Percentage", "نسبة مئوية"),
                        type(3, "Wholesale discount", "خصم الجملة"),
                        type(8, "Target price", "السعر المستهدف"),
                        type(9, "Payment method discount", "خصم طريقة الدفع")});
}

std::optional<qint64> queryId(const RecordedRequest& request, const char* key) {
    bool ok = false;
    const qint64 id = QUrlQuery(request.query).queryItemValue(QLatin1String(key)).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

Answer refusal(const RecordedRequest& request, const char* english, const char* arabic) {
    return Answer::envelope(nullptr, false,
                            request.inLanguage(QString::fromUtf8(english), QString::fromUtf8(arabic)));
}

} // namespace discount_seed

KeptLists DiscountRoutes::keptLists() {
    return {heldList("discounts.discounts", discounts)};
}

Json DiscountRoutes::searchHits(const RecordedRequest& request, const QString& text, int limit) const {
    const auto contains = [&text](const Json& value) {
        return value.is_string() &&
               QString::fromStdString(value.get<std::string>()).contains(text, Qt::CaseInsensitive);
    };
    Json hits = Json::array();
    for (const Json& stored : discounts) {
        if (int(hits.size()) >= limit) break;
        const Json code = stored.value("couponCode", Json());
        if (!contains(inLanguage(stored.value("name", Json()), false)) &&
            !contains(inLanguage(stored.value("name", Json()), true)) && !contains(code))
            continue;
        const bool coupon = stored.value("isCoupon", false) == true;
        hits.push_back(Json{{"id", stored.value("id", Json())},
                            {"name", inLanguage(stored.value("name", Json()), request.asksArabic())},
                            {"isCoupon", coupon},
                            {"isAffiliate", stored.value("isAffiliate", false)},
                            {"couponCode", coupon ? code : Json()}});
    }
    return hits;
}

Json DiscountRoutes::demoDiscounts() {
    return discount_seed::seeded();
}

Json DiscountRoutes::demoPaymentMethods() {
    const auto method = [](qint64 id, qint64 gatewayId, const char* gatewayEn, const char* gatewayAr,
                           qint64 meanId, const char* titleEn, const char* titleAr) {
        return Json{{"id", id},
                    {"paymentGetwayId", gatewayId},
                    {"paymentMeanId", meanId},
                    {"paymentGetway",
                     Json{{"id", gatewayId}, {"getwayNameEn", gatewayEn}, {"getwayNameAr", gatewayAr}}},
                    {"paymentMean", Json{{"id", meanId}, {"titleEn", titleEn}, {"titleAr", titleAr}}}};
    };
    return Json::array({method(1, 1, "Store", "المتجر", 1, "Cash on delivery", "الدفع عند الاستلام"),
                        method(2, 3, "Thawani", "ثواني", 2, "Card", "بطاقة"),
                        method(3, 4, "Tamara", "تمارا", 3, "Instalments", "تقسيط")});
}

Json DiscountRoutes::productsOf(const Json& discount, const QString& origin) const {
    Json wanted = Json::array();
    for (const Json& row : discount.value("products", Json::array()))
        wanted.push_back(row.value("productId", Json()));
    Json out = Json::array();
    for (const Json& product : m_catalog.page(Json{{"pageIndex", 0}, {"pageSize", 100000}}, origin))
        if (std::find(wanted.begin(), wanted.end(), product.value("id", Json())) != wanted.end())
            out.push_back(product);
    return out;
}

Answer DiscountRoutes::save(const RecordedRequest& request, bool update) {
    const Json body = request.json();
    if (!body.is_object()) return Answer::withStatus(400);
    const Json name = body.value("Name", Json());
    if (!name.is_string())
        return discount_seed::refusal(request, "The discount needs a name", "الخصم يحتاج إلى اسم");
    const qint64 type = body.value("DiscountTypeID", qint64(0));
    qsizetype at = -1;
    qint64 id = 0;
    if (update) {
        const Json wanted = body.value("Id", Json());
        for (qsizetype i = 0; i < qsizetype(discounts.size()); ++i)
            if (discounts[size_t(i)].value("id", Json()) == wanted) at = i;
        if (at < 0) return discount_seed::refusal(request, "Discount not found", "الخصم غير موجود");
        id = wanted.get<qint64>();
    } else {
        id = m_ids.next("discount", discounts);
    }
    // The editor shows and sends the name in the language of its screen: an edit renames that language's
    // name only.
    Json record = discount_seed::discount(
        id,
        at >= 0 ? typed::renamed(discounts[size_t(at)].value("name", Json()), name, request.asksArabic())
                : name,
        type);
    if (at >= 0) record["currentUses"] = discounts[size_t(at)].value("currentUses", 0);
    if (body.contains("DiscountAmount")) record["discountAmount"] = body["DiscountAmount"];
    if (body.contains("DiscountPercentage")) record["discountPercentage"] = body["DiscountPercentage"];
    record["isCoupon"] = body.value("IsCoupon", false);
    record["isAffiliate"] = body.value("IsAffiliate", false);
    record["oneUsePerCustomer"] = body.value("OneUsePerCustomer", false);
    record["isActive"] = body.value("IsActive", false);
    record["allProducts"] = body.value("AllProducts", false);
    for (const auto& [from, to] : {std::pair{"CouponCode", "couponCode"},
                                   {"MaximumUses", "maximumUses"},
                                   {"StartingDateTicks", "startingDateTicks"},
                                   {"EndDateTicks", "endDateTicks"},
                                   {"MinimumOrderAmount", "minimumOrderAmount"}})
        if (body.contains(from) && !body[from].is_null()) record[to] = body[from];
    if (body.contains("GatewayMeanIds") && body["GatewayMeanIds"].is_array())
        record["gatewayMeanIds"] = body["GatewayMeanIds"];
    Json rows = Json::array();
    for (const Json& p : body.value("Products", Json::array()))
        rows.push_back(Json{{"discountId", id},
                            {"productId", p.value("productId", Json())},
                            {"discountAmount", p.value("discountAmount", 0.0)}});
    record["products"] = rows;
    if (at >= 0)
        discounts[size_t(at)] = record;
    else
        discounts.push_back(record);
    return Answer::envelope(true);
}

Answer DiscountRoutes::remove(const RecordedRequest& request) {
    const std::optional<qint64> id = discount_seed::queryId(request, "ConfiguredDiscountID");
    for (auto it = discounts.begin(); it != discounts.end(); ++it)
        if (id && it->value("id", Json()) == Json(*id)) {
            discounts.erase(it);
            return Answer::envelope(true);
        }
    return discount_seed::refusal(request, "Discount not found", "الخصم غير موجود");
}

DiscountRoutes::DiscountRoutes(TestBackend& backend, const CatalogRoutes& catalog)
    : discounts(demoDiscounts())
    , paymentMethods(demoPaymentMethods())
    , m_catalog(catalog)
    , m_ids(backend.lastIds()) {
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const Write edit{kArea};
    backend.serve(get, QLatin1String(kListPath), [this](const RecordedRequest& request) {
        return Answer::envelope(inLanguage(discounts, request.asksArabic()));
    });
    backend.serve(get, QLatin1String(kByIdPath), [this](const RecordedRequest& request) {
        const std::optional<qint64> id = discount_seed::queryId(request, "configuredDiscountID");
        for (const Json& d : discounts)
            if (id && d.value("id", Json()) == Json(*id))
                return Answer::envelope(inLanguage(d, request.asksArabic()));
        return Answer::envelope(nullptr);
    });
    backend.serve(get, QLatin1String(kProductsPath), [this](const RecordedRequest& request) {
        const std::optional<qint64> id = discount_seed::queryId(request, "ConfiguredDiscountID");
        for (const Json& d : discounts)
            if (id && d.value("id", Json()) == Json(*id))
                return Answer::envelope(productsOf(d, request.origin()));
        return Answer::envelope(Json::array());
    });
    backend.serve(get, QLatin1String(kTypesPath),
                  [](const RecordedRequest&) { return Answer::json(discount_seed::types()); });
    backend.serve(get, QLatin1String(kPaymentMethodsPath), [this](const RecordedRequest& r) {
        return Answer::envelope(activeMethods ? activeMethods(r) : paymentMethods);
    });
    backend.serve(edit, QLatin1String(kAddPath), [this](const RecordedRequest& r) { return save(r, false); });
    backend.serve(edit, QLatin1String(kUpdatePath),
                  [this](const RecordedRequest& r) { return save(r, true); });
    backend.serve(edit, QLatin1String(kDeletePath), [this](const RecordedRequest& r) { return remove(r); });
}

} // namespace velmora::testbackend
