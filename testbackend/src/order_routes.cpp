#include "order_routes.h"

#include "auth_routes.h"
#include "catalog_routes.h"
#include "test_backend.h"
#include "typed_texts.h"

#include <QDateTime>
#include <QUrlQuery>

#include <cmath>

namespace velmora::testbackend {

namespace order_seed {

using typed::both;

// The server writes its times in UTC without a zone.
std::string stamp(double daysAgo) {
    const QDateTime at = QDateTime::currentDateTimeUtc().addSecs(-qint64(daysAgo * 86400));
    return at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
}

double money(double value) {
    return std::round(value * 1000) / 1000;
}

double cents(double value) {
    return std::round(value * 100) / 100;
}

struct StateName {
    int id;
    const char* en;
    const char* ar;
};
const StateName kOrderStates[] = {
    {1, "New", "جديد"},
    {2, "Cancelled", "ملغي"},
    {3, "Confirmed", "مؤكد"},
    {4, "Preparing", "قيد التجهيز"},
    {5, "Ready", "جاهز"},
    {6, "Ready to ship", "جاهز للشحن"},
    {7, "Shipped", "تم الشحن"},
    {8, "Completed", "مكتمل"},
    {9, "Rejected", "مرفوض"},
    {10, "Returned", "مرتجع"},
    {11, "In repair", "قيد الصيانة"},
    {12, "Pending", "معلق"},
    {13, "Awaiting review", "بانتظار المراجعة"},
};
const StateName kReturnStates[] = {
    {1, "Return requested", "طلب إرجاع"}, {2, "Processing", "قيد المعالجة"},
    {3, "Received", "تم الاستلام"},       {4, "Inspecting", "قيد الفحص"},
    {5, "Refunded", "تم الاسترداد"},      {9, "Return rejected", "رفض الإرجاع"},
};
// The server's order of the tabs.
const int kOrderStateOrder[] = {1, 8, 12, 2, 3, 4, 5, 6, 7, 13, 9, 10, 11};

Json state(int id, bool sales) {
    const StateName* name = sales ? &kOrderStates[id - 1] : &kReturnStates[0];
    if (!sales)
        for (const StateName& each : kReturnStates)
            if (each.id == id) name = &each;
    return Json{{"id", id}, {"stateNameEn", name->en}, {"stateNameAr", name->ar}, {"isOrderState", sales}};
}

Json member() {
    return Json{
        {"userID", 501}, {"firstName", both("Maha", "مها")}, {"lastName", both("Al-Lawati", "اللواتية")}};
}

// The states an order passed through to reach `current`.
QList<int> pathTo(int current) {
    switch (current) {
    case 2:
        return {1, 2};
    case 9:
        return {1, 9};
    case 11:
        return {1, 3, 11};
    case 12:
        return {12};
    case 13:
        return {1, 3, 4, 13};
    case 10:
        return {1, 3, 4, 5, 6, 7, 8, 10};
    default:
        break;
    }
    QList<int> path;
    for (const int s : {1, 3, 4, 5, 6, 7, 8})
        if (s <= current) path.append(s);
    return path;
}

Json logOf(const QList<int>& states, bool sales, double daysAgo) {
    Json log = Json::array();
    double at = daysAgo;
    for (const int s : states) {
        Json entry{
            {"stateID", s}, {"state", state(s, sales)}, {"addedBy", member()}, {"dateCreated", stamp(at)}};
        if (s == 2) entry["comment"] = both("The customer asked to cancel", "طلب العميل الإلغاء");
        log.push_back(entry);
        at = std::max(0.01, at - 0.15);
    }
    return log;
}

Json city(const char* en, const char* ar) {
    return Json{{"cityNameEn", en}, {"cityNameAr", ar}};
}

Json customer(int which) {
    switch (which) {
    case 1:
        return Json{{"userID", 301},
                    {"firstName", both("Salim", "سالم")},
                    {"lastName", both("Al-Harthy", "الحارثي")},
                    {"city", city("Muscat", "مسقط")},
                    {"district", both("Al Khuwair", "الخوير")},
                    {"streetName", both("Way 3011", "طريق 3011")},
                    {"address", both("Building 12", "مبنى 12")},
                    {"countryCode", "om"},
                    {"email", "salim@example.om"}};
    case 2:
        return Json{{"userID", 302},
                    {"firstName", both("Fatma", "فاطمة")},
                    {"lastName", both("Al-Balushi", "البلوشي")},
                    {"city", city("Sohar", "صحار")},
                    {"district", both("Al Hambar", "الحمبار")},
                    {"streetName", both("Street 7", "شارع 7")},
                    {"countryCode", "om"},
                    {"email", "fatma@example.om"}};
    case 3: // no city record: the address starts with the country code
        return Json{{"userID", 303},
                    {"firstName", both("Ahmed", "أحمد")},
                    {"lastName", both("Al-Rawahi", "الرواحي")},
                    {"district", both("Al Amerat", "العامرات")},
                    {"address", both("Villa 5", "فيلا 5")},
                    {"countryCode", "om"},
                    {"email", "ahmed@example.om"}};
    case 4:
        return Json{{"userID", 304},
                    {"firstName", both("Noura", "نورة")},
                    {"lastName", both("Al-Saadi", "السعدي")},
                    {"city", city("Nizwa", "نزوى")},
                    {"streetName", both("Souq Road", "طريق السوق")},
                    {"countryCode", "om"},
                    {"email", "noura@example.om"}};
    default: // the buying company's contact
        return Json{{"userID", 305},
                    {"firstName", both("Khalid", "خالد")},
                    {"lastName", both("Al-Maskari", "المسكري")},
                    {"isCompany", true},
                    {"email", "orders@oasis-trading.example"}};
    }
}

Json company() {
    return Json{{"companyName", both("Oasis Trading LLC", "شركة الواحة للتجارة")},
                {"countryCode", "om"},
                {"city", city("Muscat", "مسقط")},
                {"citySubdivionName", both("Ruwi", "روي")},
                {"streetName", both("Markaz Mutrah St", "شارع مركز مطرح")},
                {"buildingNumber", "44"},
                {"postalZone", "112"}};
}

const char* phoneOf(int which) {
    const char* phones[] = {
        "", "+96891234567", "+96892345678", "+96893456789", "+96894567890", "+96824123456"};
    return phones[which];
}

Json product(int which) {
    struct P {
        int id;
        const char *en, *ar, *barcode;
    };
    const P products[] = {{11, "Oud Royale 100 ml", "عود رويال 100 مل", "6291100000113"},
                          {12, "Amber Musk 50 ml", "مسك العنبر 50 مل", "6291100000120"},
                          {13, "Rose Attar 12 ml", "عطر الورد 12 مل", ""},
                          {14, "Gift Box", "علبة هدايا", "0036000291452"}};
    const P& p = products[which - 1];
    // The catalogue's own pictures of the same products; the gift box has none.
    const char* pictures[] = {"oud-royale.png", "amber-musk.png", "rose-attar.png", nullptr};
    Json photos = Json::array();
    if (const char* picture = pictures[which - 1])
        photos.push_back(Json{{"photoID", p.id * 10},
                              {"imageURLString", std::string("/demo/images/") + picture},
                              {"mediaType", 1}});
    Json record{{"id", p.id},
                {"productNameEn", p.en},
                {"productNameAr", p.ar},
                {"externalBarcode", p.barcode},
                {"productPhotoDTOs", photos}};
    if (which == 3) record["internalBarcode"] = "RA-12"; // only the store's own code
    return record;
}

const double kPrices[] = {0, 45.0, 22.5, 9.75, 15.0};

// One line of `qty` items.
Json line(int id, int which, int qty, double discount = 0, double coupon = 0) {
    const double price = kPrices[which];
    Json l{{"id", id},
           {"productID", product(which)["id"]},
           {"product", product(which)},
           {"pricePerUnit", price},
           {"discountPerUnit", discount},
           {"couponDiscountPerUnit", coupon},
           {"taxPerUnit", money((price - discount - coupon) * 0.05)},
           {"options", Json::array()}};
    l["qty"] = qty;
    // The main store serves every line.
    l["orderItemInventories"] = Json::array(
        {Json{{"id", id * 10},
              {"orderItemID", id},
              {"inventoryID", 21},
              {"qty", qty},
              {"unpreserveQTY", 0},
              {"inventory", Json{{"id", 21}, {"title", both("Muscat warehouse", "مستودع مسقط")}}}}});
    return l;
}

// The line with one more chosen option: the option's price difference (less its discount, once per chosen
// quantity) is part of what each unit costs, so the line's price, its tax and the order's total charge it.
Json withOption(Json l, const Json& option) {
    const double delta =
        (option.value("priceDelta", 0.0) - option.value("discountDelta", 0.0)) * option.value("qty", 1);
    const double price = l["pricePerUnit"].get<double>() + delta;
    l["pricePerUnit"] = price;
    l["taxPerUnit"] =
        money((price - l["discountPerUnit"].get<double>() - l["couponDiscountPerUnit"].get<double>()) * 0.05);
    l["options"].push_back(option);
    return l;
}

Json currency(const char* code, int decimals) {
    return Json{{"currencyCode", code}, {"decimalPlaces", decimals}};
}

Json paymentMean(int id) {
    switch (id) {
    case 1:
        return Json{{"id", 1}, {"titleEn", "Cash on Delivery"}, {"titleAr", "الدفع عند الاستلام"}};
    case 2:
        return Json{{"id", 2}, {"titleEn", "Bank Transfer"}, {"titleAr", "تحويل بنكي"}};
    case 4:
        return Json{{"id", 4}, {"titleEn", "Pay in 3"}, {"titleAr", "ادفع على 3 دفعات"}};
    case 6:
        return Json{{"id", 6}, {"titleEn", "Apple Pay"}, {"titleAr", "Apple Pay"}};
    default:
        return Json{{"id", 8}, {"titleEn", "Card"}, {"titleAr", "بطاقة"}};
    }
}

Json gateway(int mean) {
    if (mean == 4)
        return Json{{"id", 4},
                    {"getwayNameEn", "Tamara"},
                    {"getwayNameAr", "تمارا"},
                    {"photoURLString", "/files/logos/tamara.png"}};
    if (mean == 8)
        return Json{{"id", 3},
                    {"getwayNameEn", "Thawani"},
                    {"getwayNameAr", "ثواني"},
                    {"photoURLString", "/files/logos/thawani.png"}};
    return nullptr;
}

Json paymentStatus(int id) {
    struct S {
        int id;
        const char *en, *ar;
    };
    const S statuses[] = {{2, "Paid", "مدفوع"},
                          {5, "Authorized", "مصرح به"},
                          {6, "Captured", "تم التحصيل"},
                          {3, "Failed", "فشل"}};
    for (const S& s : statuses)
        if (s.id == id) return Json{{"id", s.id}, {"statusEn", s.en}, {"statusAr", s.ar}};
    return Json{{"id", id}};
}

Json payment(int id, int mean, int status, double amount, Json currencyOf, double daysAgo) {
    Json p{{"id", id},
           {"paymentMeanID", mean},
           {"paymentMean", paymentMean(mean)},
           {"statusID", status},
           {"status", paymentStatus(status)},
           {"amountPaid", amount},
           {"currency", std::move(currencyOf)},
           {"dateCreated", stamp(daysAgo)},
           {"invoices", Json::array()}};
    if (const Json g = gateway(mean); !g.is_null()) {
        p["getwayID"] = g["id"];
        p["paymentGetway"] = g;
    }
    return p;
}

Json invoice(int id, int orderId, double daysAgo) {
    return Json{{"id", id},
                {"orderID", orderId},
                {"issueDateTime", stamp(daysAgo)},
                {"statusID", 2},
                {"status", paymentStatus(2)},
                {"link", "/files/invoice-" + std::to_string(id) + ".pdf"}};
}

Json waybill(int id, const char* awb, int carrier, double daysAgo) {
    Json company = carrier == 2 ? Json{{"id", 2},
                                       {"companyNameEn", "Aramex"},
                                       {"companyNameAr", "أرامكس"},
                                       {"imageURLString", "/files/logos/aramex.png"}}
                                : Json{{"id", 1},
                                       {"companyNameEn", "Local courier"},
                                       {"companyNameAr", "مندوب محلي"},
                                       {"imageURLString", "/files/logos/courier.png"}};
    return Json{{"id", id},
                {"awbNo", awb},
                {"deliveryCompanyID", carrier},
                {"deliveryCompany", company},
                {"deliveryOrderDate", stamp(daysAgo)},
                {"numberOfPieces", 1}};
}

// What a line costs the customer per unit, its tax included.
double unitPrice(const Json& line) {
    return line.value("pricePerUnit", 0.0) - line.value("discountPerUnit", 0.0) -
           line.value("couponDiscountPerUnit", 0.0) + line.value("taxPerUnit", 0.0);
}

// A return of `qty` units of one line; it refunds what those units cost, as a return made in the dashboard
// does, so its amount agrees with the lines the return page sums.
Json returnOf(int id, int orderId, int returnState, const Json& lines, int lineIndex, int qty,
              double deliveryRefund, double daysAgo) {
    Json returned = lines[size_t(lineIndex)];
    Json log = Json::array();
    for (int s = 1; s <= returnState; ++s)
        log.push_back(Json{{"stateID", s},
                           {"state", state(s, false)},
                           {"addedBy", member()},
                           {"dateCreated", stamp(std::max(0.01, daysAgo - 0.1 * (s - 1)))}});
    return Json{
        {"id", id},
        {"orderID", orderId},
        {"addedBy", member()},
        {"dateCreated", stamp(daysAgo)},
        {"logs", log},
        {"returnOrderStateID", returnState},
        {"returnOrderState", state(returnState, false)},
        {"returnAmount", money(unitPrice(returned) * qty)},
        {"deliveryRefundAmount", deliveryRefund},
        {"returnReason", both("The bottle arrived damaged", "وصلت الزجاجة تالفة")},
        {"items",
         Json::array({Json{
             {"id", id * 10 + 1}, {"orderItemID", returned["id"]}, {"qty", qty}, {"orderItem", returned}}})},
        {"returnPayments", Json::array()}};
}

struct Seed {
    int id;
    int who; // 0: a guest without an account
    int state;
    int mean;
    Json lines;
};

Json order(const Seed& seed) {
    const double daysAgo = (1207 - seed.id) * 0.8 + 0.1;
    Json o{{"id", seed.id},
           {"orderDate", stamp(daysAgo)},
           {"orderPhoneNumber", phoneOf(seed.who)},
           {"notes", ""},
           {"vatEnabled", true},
           {"orderLevelTaxPercentage", 5},
           {"deliveryPrice", 2.0},
           {"items", seed.lines},
           {"paymentMeanID", seed.mean},
           {"paymentMean", paymentMean(seed.mean)},
           {"payments", Json::array()},
           {"returnOrders", Json::array()},
           {"deliveryOrders", Json::array()},
           {"attachments", Json::array()},
           {"isCompany", seed.who == 5},
           {"orderStateID", seed.state},
           {"orderState", state(seed.state, true)},
           {"stateLog", logOf(pathTo(seed.state), true, daysAgo)},
           {"posid", 1},
           {"pos",
            Json{{"id", 1}, {"title", both("Muscat Main", "فرع مسقط الرئيسي")}, {"merchantBranchID", 1}}}};
    if (const Json g = gateway(seed.mean); !g.is_null()) {
        o["paymentGetwayID"] = g["id"];
        o["paymentGetway"] = g;
    }
    if (seed.who > 0) {
        o["userID"] = customer(seed.who)["userID"];
        o["orderUser"] = customer(seed.who);
    }
    if (seed.who == 5) o["company"] = company();
    return o;
}

// The order's total as the store charges it (lines, their tax, delivery with its tax).
double totalOf(const Json& o) {
    double total =
        (o.contains("deliveryPrice") && o["deliveryPrice"].is_number() ? o["deliveryPrice"].get<double>()
                                                                       : 0.0) *
        1.05;
    for (const Json& l : o.contains("items") && o["items"].is_array() ? o["items"] : Json::array()) {
        const int qty = l.value("qty", 1);
        total += (l.value("pricePerUnit", 0.0) - l.value("discountPerUnit", 0.0) -
                  l.value("couponDiscountPerUnit", 0.0) + l.value("taxPerUnit", 0.0)) *
                 qty;
    }
    return money(total);
}

Json lines(std::initializer_list<Json> list) {
    Json out = Json::array();
    for (const Json& l : list)
        out.push_back(l);
    return out;
}

// What the store holds may be changed by a test to any shape: every read below takes what it finds
// and treats a missing or mistyped entry as absent.
const Json& field(const Json& record, const char* key) {
    static const Json absent;
    if (!record.is_object()) return absent;
    const auto it = record.find(key);
    return it == record.end() ? absent : *it;
}

// The list under the key, to change in place; an empty list when the key holds none (nothing is added to
// the record).
Json& listIn(Json& record, const char* key) {
    static Json none;
    none = Json::array();
    if (!record.is_object() || !record.contains(key) || !record[key].is_array()) return none;
    return record[key];
}

// The list under the key; an empty one when the key holds no list.
const Json& listOf(const Json& record, const char* key) {
    static const Json none = Json::array();
    const Json& value = field(record, key);
    return value.is_array() ? value : none;
}

std::optional<qint64> integerOf(const Json& record, const char* key) {
    const Json& value = field(record, key);
    if (!value.is_number_integer()) return std::nullopt;
    return value.get<qint64>();
}

// The stored files' addresses are kept as paths; an answer gives them on the backend's own address.
Json withAddresses(Json value, const QUrl& base) {
    if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>());
        // The catalogue's pictures ("/catalog/…") are the order lines' products': the lines name them as the
        // catalogue keeps them, without the origin the dashboard loads them from.
        if (!text.startsWith(QLatin1String("/files/")) && !text.startsWith(QLatin1String("/demo/images/")) &&
            !text.startsWith(QLatin1String("/catalog/")))
            return value;
        QUrl address = base;
        address.setPath(text);
        return address.toString().toStdString();
    }
    if (value.is_structured())
        for (Json& item : value)
            item = withAddresses(std::move(item), base);
    return value;
}

// The order lines (and the returned lines) refer to their products by "productID": the names, barcodes
// and pictures they show are the catalogue's as they are now.
void joinProducts(Json& value, const CatalogRoutes& catalog) {
    if (value.is_array()) {
        for (Json& item : value)
            joinProducts(item, catalog);
        return;
    }
    if (!value.is_object()) return;
    if (value.contains("product") && value["product"].is_object())
        if (const Json* product = catalog.productById(value.value("productID", Json())))
            for (const char* key :
                 {"productNameEn", "productNameAr", "externalBarcode", "internalBarcode", "productPhotoDTOs"})
                if (product->contains(key)) value["product"][key] = (*product)[key];
    for (auto& [key, member] : value.items())
        if (key != "product") joinProducts(member, catalog);
}

std::optional<int> currentState(const Json& logs) {
    if (!logs.is_array() || logs.empty()) return std::nullopt;
    const std::optional<qint64> state = integerOf(logs.back(), "stateID");
    if (!state) return std::nullopt;
    return int(*state);
}

bool containsText(const Json& value, const QString& needle) {
    for (const bool arabic : {false, true}) {
        const Json text = inLanguage(value, arabic);
        if (text.is_string() &&
            QString::fromStdString(text.get<std::string>()).contains(needle, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool matches(const Json& o, const QString& search) {
    if (search.isEmpty()) return true;
    if (const std::optional<qint64> id = integerOf(o, "id"); id && QString::number(*id).contains(search))
        return true;
    if (containsText(field(o, "orderPhoneNumber"), search)) return true;
    if (const Json& user = field(o, "orderUser"); user.is_object()) {
        for (const char* key : {"firstName", "lastName", "email"})
            if (containsText(field(user, key), search)) return true;
        const auto text = [](const Json& value) {
            return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
        };
        for (const bool arabic : {false, true}) {
            const Json name = inLanguage(user, arabic);
            const QString full = text(field(name, "firstName")) + u' ' + text(field(name, "lastName"));
            if (full.contains(search, Qt::CaseInsensitive)) return true;
        }
    }
    return containsText(field(field(o, "company"), "companyName"), search);
}

} // namespace order_seed

Json OrderRoutes::searchHits(const RecordedRequest& request, const QString& text, int limit) const {
    using namespace order_seed;
    const bool arabic = request.asksArabic();
    const auto shown = [arabic](const Json& value) {
        const Json v = inLanguage(value, arabic);
        return v.is_string() ? v.get<std::string>() : std::string();
    };
    Json hits = Json::array();
    for (const Json& o : orders) {
        if (int(hits.size()) >= limit) break;
        if (!matches(o, text)) continue;
        std::string customer = shown(field(field(o, "company"), "companyName"));
        if (const Json& user = field(o, "orderUser"); customer.empty() && user.is_object())
            customer = shown(field(user, "firstName")) + ' ' + shown(field(user, "lastName"));
        if (customer.empty()) customer = shown(field(o, "orderPhoneNumber"));
        const Json& state = field(o, "orderState");
        hits.push_back(Json{{"id", field(o, "id")},
                            {"customerName", customer},
                            {"orderStateEn", shown(field(state, "stateNameEn"))},
                            {"orderStateAr", shown(field(state, "stateNameAr"))}});
    }
    return hits;
}

KeptLists OrderRoutes::keptLists() {
    return {heldList("orders.orders", orders),
            heldList("orders.lastShipment", lastShipment),
            {QStringLiteral("orders.ratings"),
             [this] {
                 Json all = Json::object();
                 for (auto it = ratings.cbegin(); it != ratings.cend(); ++it)
                     all[std::to_string(it.key())] = *it;
                 return all;
             },
             [this](const Json& kept) {
                 if (!kept.is_object()) return;
                 for (const auto& [order, rating] : kept.items())
                     ratings.insert(QString::fromStdString(order).toLongLong(), rating);
             },
             [this](const Json& written) { return sameById(ratings, written); }}};
}

Json OrderRoutes::demoOrders() {
    using namespace order_seed;
    const Json omr = currency("OMR", 3);
    const Json sar = currency("SAR", 2);
    const Json usd = currency("USD", 2);
    Json list = Json::array();
    const auto add = [&list](Json o) {
        list.push_back(std::move(o));
        return &list.back();
    };

    add(order({1207, 1, 1, 1,
               lines({line(1, 1, 1), withOption(line(2, 3, 2), Json{{"productOptionID", 5},
                                                                    {"productOptionValueID", 51},
                                                                    {"qty", 1},
                                                                    {"optionNameEn", "Wrapping"},
                                                                    {"optionNameAr", "التغليف"},
                                                                    {"valueNameEn", "Gift wrap"},
                                                                    {"valueNameAr", "تغليف هدية"},
                                                                    {"priceDelta", 1.5},
                                                                    {"discountDelta", 0}})})}));
    {
        Json* o = add(order({1206, 0, 1, 6, lines({line(3, 2, 1)})}));
        (*o)["nationalAddress"] = "MZN-2281";
        (*o)["orderPhoneNumber"] = "+96895551234";
        (*o)["payments"].push_back(payment(1, 6, 2, totalOf(*o), omr, 7.0));
        (*o)["payments"][0]["invoices"].push_back(invoice(1, 1206, 6.9));
    }
    add(order({1205, 2, 12, 2, lines({line(4, 4, 2), line(5, 3, 1)})}));
    {
        Json* o = add(order({1204, 5, 3, 2, lines({line(6, 1, 4, 0, 4.5), line(7, 4, 4, 0, 1.5)})}));
        (*o)["couponID"] = 7;
        (*o)["couponCode"] = "EID10";
        (*o)["notes"] = both("Deliver to the loading bay", "التسليم عند رصيف التحميل");
    }
    // A line without a quantity counts once.
    add(order({1203, 3, 4, 1, lines({line(8, 2, 1), line(9, 3, 3)})}));
    {
        Json* o = add(order({1202, 4, 13, 4, lines({line(10, 1, 2)})}));
        (*o)["payments"].push_back(payment(2, 4, 5, totalOf(*o), omr, 4.0));
    }
    {
        Json* o = add(order({1201, 1, 5, 8, lines({line(11, 2, 2, 2.5)})}));
        (*o)["payments"].push_back(payment(3, 8, 2, totalOf(*o), omr, 4.8));
    }
    add(order({1200, 2, 6, 1, lines({line(12, 3, 1), line(13, 4, 1)})}));
    {
        Json* o = add(order({1199, 5, 6, 8, lines({line(14, 1, 2)})}));
        (*o)["exchangeRateUsed"] = 9.75;
        (*o)["payments"].push_back(payment(4, 8, 2, cents(totalOf(*o) * 9.75), sar, 6.2));
        (*o)["deliveryOrders"].push_back(waybill(1, "44123456780", 2, 6.0));
    }
    {
        Json* o = add(order({1198, 4, 7, 4, lines({line(15, 2, 1), line(16, 3, 1)})}));
        (*o)["payments"].push_back(payment(5, 4, 5, totalOf(*o), omr, 7.2));
        (*o)["payments"].push_back(payment(6, 4, 2, totalOf(*o), omr, 7.0));
        (*o)["deliveryOrders"].push_back(waybill(2, "44123456791", 2, 6.9));
        Json back = returnOf(36, 1198, 3, (*o)["items"], 1, 1, 0, 2.0);
        back["returnPayments"].push_back(Json{{"id", 2},
                                              {"dateCreated", stamp(1.5)},
                                              {"amountReturned", back["returnAmount"]},
                                              {"currency", omr},
                                              {"invoices", Json::array({invoice(4, 1198, 1.5)})}});
        (*o)["returnOrders"].push_back(back);
    }
    {
        Json* o = add(order({1197, 3, 7, 1, lines({line(17, 4, 3)})}));
        (*o)["deliveryOrders"].push_back(waybill(3, "LC-2291", 1, 7.8));
    }
    {
        // Paid partly in dollars and partly in riyals: the paid-aside text counts only the riyals.
        Json* o = add(order({1196, 1, 8, 8, lines({line(18, 1, 2), line(19, 2, 1)})}));
        (*o)["exchangeRateUsed"] = 9.75;
        (*o)["payments"].push_back(payment(7, 8, 2, 50.0, usd, 8.9));
        (*o)["payments"].push_back(payment(8, 8, 2, 100.0, sar, 8.8));
        (*o)["payments"].push_back(payment(9, 8, 2, 884.25, sar, 8.7));
        (*o)["payments"][0]["invoices"].push_back(invoice(2, 1196, 8.8));
        (*o)["payments"][0]["invoices"].push_back(invoice(3, 1196, 2.2));
        (*o)["attachments"].push_back(Json{{"id", 1},
                                           {"attachmentURLString", "/files/invoice-2.pdf"},
                                           {"nameEn", "Invoice 2"},
                                           {"nameAr", "الفاتورة 2"},
                                           {"isHiddenFromCustomer", false},
                                           {"uploadDate", stamp(8.8)},
                                           {"typeId", 1}});
        (*o)["attachments"].push_back(Json{{"id", 2},
                                           {"attachmentURLString", "/files/pictures/gift-note.png"},
                                           {"nameEn", "Gift note"},
                                           {"nameAr", "بطاقة الإهداء"},
                                           {"isHiddenFromCustomer", false},
                                           {"uploadDate", stamp(8.5)},
                                           {"typeId", 0}});
        (*o)["attachments"].push_back(Json{{"id", 3},
                                           {"attachmentURLString", "/files/waybill-1196.pdf"},
                                           {"nameEn", "Signed delivery note"},
                                           {"nameAr", "إشعار التسليم الموقع"},
                                           {"isHiddenFromCustomer", true},
                                           {"uploadDate", stamp(8.0)}});
        (*o)["deliveryOrders"].push_back(waybill(4, "44123456802", 2, 8.6));
        (*o)["deliveryOrders"].push_back(waybill(5, "44123456813", 2, 8.4));
        Json back = returnOf(31, 1196, 5, (*o)["items"], 1, 1, 0, 3.0);
        back["returnPayments"].push_back(Json{{"id", 1},
                                              {"dateCreated", stamp(2.5)},
                                              {"amountReturned", 230.34},
                                              {"currency", sar},
                                              {"invoices", Json::array()}});
        (*o)["returnOrders"].push_back(back);
    }
    {
        Json* o = add(order({1195, 2, 8, 1, lines({line(20, 3, 4), line(21, 2, 1)})}));
        (*o)["deliveryOrders"].push_back(waybill(6, "44123456824", 2, 9.4));
        (*o)["returnOrders"].push_back(returnOf(32, 1195, 1, (*o)["items"], 0, 2, 2.0, 2.0));
        (*o)["returnOrders"].push_back(returnOf(33, 1195, 3, (*o)["items"], 1, 1, 0, 1.5));
    }
    {
        Json* o = add(order({1194, 5, 10, 2, lines({line(22, 4, 6)})}));
        (*o)["deliveryOrders"].push_back(waybill(7, "44123456835", 2, 10.2));
        (*o)["returnOrders"].push_back(returnOf(34, 1194, 4, (*o)["items"], 0, 6, 2.0, 4.0));
    }
    add(order({1193, 4, 2, 4, lines({line(23, 1, 1)})}));
    add(order({1192, 1, 9, 2, lines({line(24, 3, 10)})}));
    {
        Json* o = add(order({1191, 3, 11, 1, lines({line(25, 1, 1)})}));
        (*o)["returnOrders"].push_back(returnOf(35, 1191, 2, (*o)["items"], 0, 1, 0, 5.0));
    }
    {
        Json* o = add(order({1190, 0, 8, 6, lines({line(26, 2, 2)})}));
        (*o)["nationalAddress"] = "SEB-0419";
        (*o)["orderPhoneNumber"] = "+96896661234";
        (*o)["payments"].push_back(payment(10, 6, 2, totalOf(*o), omr, 13.5));
    }
    add(order({1189, 2, 2, 1, lines({line(27, 4, 1)})}));
    {
        Json* o = add(order({1188, 4, 8, 8, lines({line(28, 1, 1, 0, 4.5)})}));
        (*o)["couponID"] = 9;
        (*o)["couponCode"] = "WELCOME";
        (*o)["exchangeRateUsed"] = 9.75;
        (*o)["payments"].push_back(payment(11, 8, 2, cents(totalOf(*o) * 9.75), sar, 15.1));
        (*o)["deliveryOrders"].push_back(waybill(8, "44123456846", 2, 14.8));
    }
    return list;
}

Json OrderRoutes::counts() const {
    using namespace order_seed;
    Json entries = Json::array();
    for (const int s : kOrderStateOrder) {
        int count = 0;
        for (const Json& o : orders)
            if (currentState(listOf(o, "stateLog")) == s) ++count;
        entries.push_back(
            Json{{"stateID", s}, {"orderState", state(s, true)}, {"count", count}, {"isOrderState", true}});
    }
    for (int s = 1; s <= 5; ++s) {
        int count = 0;
        for (const Json& o : orders)
            for (const Json& r : listOf(o, "returnOrders"))
                if (currentState(listOf(r, "logs")) == s) ++count;
        entries.push_back(Json{{"stateID", s},
                               {"returnOrderState", state(s, false)},
                               {"count", count},
                               {"isOrderState", false}});
    }
    return entries;
}

Json OrderRoutes::page(const Json& body, bool arabic) const {
    using namespace order_seed;
    const QString search = body.is_object() && body.contains("SearchText") && body["SearchText"].is_string()
                               ? QString::fromStdString(body["SearchText"].get<std::string>()).trimmed()
                               : QString();
    const std::optional<qint64> stateId = integerOf(body, "StateID");
    const std::optional<qint64> returnStateId = integerOf(body, "ReturnStateID");
    const std::optional<qint64> customerId = integerOf(body, "CustomerID");
    const qint64 index = std::max<qint64>(0, integerOf(body, "PageIndex").value_or(0));
    const qint64 size = std::max<qint64>(1, integerOf(body, "PageSize").value_or(10));

    Json chosen = Json::array();
    for (const Json& o : orders) {
        if (!matches(o, search)) continue;
        if (stateId && currentState(listOf(o, "stateLog")) != *stateId) continue;
        if (customerId && integerOf(o, "userID") != *customerId) continue;
        if (returnStateId) {
            bool any = false;
            for (const Json& r : listOf(o, "returnOrders"))
                any = any || currentState(listOf(r, "logs")) == *returnStateId;
            if (!any) continue;
        }
        chosen.push_back(o);
    }
    Json out = Json::array();
    // A page beyond the end is empty (and index × size is not computed where it would not fit).
    const qint64 total = qint64(chosen.size());
    const qint64 start = index > 0 && size > total / index ? total : index * size;
    for (qint64 i = start; i < total && qint64(out.size()) < size; ++i)
        out.push_back(inLanguage(chosen[size_t(i)], arabic));
    return out;
}

Json OrderRoutes::details(qint64 orderId, bool arabic) const {
    for (const Json& o : orders)
        if (order_seed::integerOf(o, "id") == orderId) return inLanguage(o, arabic);
    return nullptr;
}

Json OrderRoutes::availableActions(qint64 orderId) const {
    using namespace order_seed;
    const Json o = details(orderId, false);
    if (o.is_null()) return Json::array();
    QList<int> next;
    switch (currentState(listOf(o, "stateLog")).value_or(0)) {
    case 1:
        next = {3, 2};
        break;
    case 3:
        next = {4, 2};
        break;
    case 4:
        next = {5};
        break;
    case 5:
        next = {6};
        break;
    case 6:
        next = {7};
        break;
    case 7:
        next = {8};
        break;
    case 8:
        next = {10};
        break;
    case 12:
        next = {1, 2};
        break;
    case 13:
        next = {5};
        break;
    default:
        break;
    }
    Json states = Json::array();
    for (const int s : next)
        states.push_back(state(s, true));
    return states;
}

namespace order_seed {

Json* orderWithId(Json& orders, std::optional<qint64> id) {
    if (!id || !orders.is_array()) return nullptr;
    for (Json& o : orders)
        if (integerOf(o, "id") == *id) return &o;
    return nullptr;
}

// The number of the next invoice: order and return invoices are numbered in one series from 100, past
// every invoice the store holds (kept ones included), so that no two documents share a number.
qint64 nextInvoiceNumber(const Json& orders) {
    return std::max({qint64(100), highestIdAt(orders, {"payments", "invoices"}) + 1,
                     highestIdAt(orders, {"returnOrders", "returnPayments", "invoices"}) + 1});
}

// Gives every "addedBy" under the record the names its member has now, where `signatureOf` knows them.
void renameSigners(Json& record, const RecordedRequest& request,
                   const std::function<Json(const RecordedRequest&, const Json&)>& signatureOf) {
    if (!signatureOf || !record.is_structured()) return;
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (record.is_object() && it.key() == "addedBy" && it->is_object()) {
            const Json now = signatureOf(request, it->value("userID", Json()));
            if (now.is_object()) *it = now;
            continue;
        }
        renameSigners(*it, request, signatureOf);
    }
}

} // namespace order_seed

Json OrderRoutes::signedBy(const RecordedRequest& request) const {
    const Json who = signer ? signer(request) : Json();
    return who.is_object() ? who : order_seed::member();
}

Answer OrderRoutes::changeState(const RecordedRequest& request) {
    using namespace order_seed;
    const Json body = request.json();
    Json* o = orderWithId(orders, integerOf(body, "EntityID"));
    if (!o || !o->is_object()) return Answer::envelope(nullptr, false, QStringLiteral("Order not found"));
    const std::optional<qint64> next = integerOf(body, "newStateID");
    bool offered = false;
    for (const Json& s : availableActions(integerOf(*o, "id").value_or(0)))
        offered = offered || (next && integerOf(s, "id") == *next);
    if (!offered)
        return Answer::envelope(nullptr, false, QStringLiteral("The order cannot move to this state"));
    const int to = int(*next);
    Json entry{{"stateID", to},
               {"state", state(to, true)},
               {"addedBy", signedBy(request)},
               {"dateCreated", stamp(0)}};
    if (const Json& comment = field(body, "comment");
        comment.is_string() && !comment.get<std::string>().empty())
        entry["comment"] = comment;
    if (!(*o)["stateLog"].is_array()) (*o)["stateLog"] = Json::array();
    (*o)["stateLog"].push_back(entry);
    (*o)["orderStateID"] = to;
    (*o)["orderState"] = state(to, true);
    return Answer::envelope(true);
}

Answer OrderRoutes::confirmPayment(const RecordedRequest& request) {
    using namespace order_seed;
    const Json body = request.json();
    Json* o = orderWithId(orders, integerOf(body, "OrderID"));
    if (!o || !o->is_object()) return Answer::envelope(nullptr, false, QStringLiteral("Order not found"));
    const std::optional<qint64> mean = integerOf(*o, "paymentMeanID");
    if (!mean || (*mean != 1 && *mean != 2) || integerOf(body, "PaymentMeanID") != mean)
        return Answer::envelope(nullptr, false,
                                QStringLiteral("Only cash and transfer payments are confirmed here"));
    if (!listOf(*o, "payments").empty())
        return Answer::envelope(nullptr, false, QStringLiteral("The order already has a payment"));
    const qint64 id = std::max<qint64>(100, highestIdAt(orders, {"payments"}) + 1);
    Json paid = payment(int(id), int(*mean), 2, totalOf(*o), currency("OMR", 3), 0);
    paid["invoices"].push_back(
        invoice(int(nextInvoiceNumber(orders)), int(integerOf(*o, "id").value_or(0)), 0));
    if (const Json& comment = field(body, "Comment"); comment.is_string()) paid["comment"] = comment;
    (*o)["payments"] = Json::array({paid});
    return Answer::envelope(true);
}

Json OrderRoutes::ratingInfo(qint64 orderId) const {
    using namespace order_seed;
    if (const auto kept = ratings.find(orderId); kept != ratings.end()) return *kept;
    Json o;
    for (const Json& each : orders)
        if (integerOf(each, "id") == orderId) o = each;
    if (!o.is_object()) return nullptr;
    // New orders are not asked for a rating; completed ones were rated.
    const qint64 state = integerOf(o, "orderStateID").value_or(0);
    Json info{{"showButton", state != 1},
              {"canSend", state != 8},
              {"sentCount", 0},
              {"maxSends", 3},
              {"link", "https://rate.velmora.test/o/" + std::to_string(orderId)},
              {"customerPhone", field(o, "orderPhoneNumber")},
              {"customerName", "Salim"}};
    if (state == 8) {
        info["reason"] = "Rated";
        info["rating"] = Json{{"stars", 5}};
        info["sentCount"] = 1;
        info["lastChannelID"] = 1;
        info["lastSentDate"] = stamp(1);
    }
    return info;
}

Answer OrderRoutes::logRating(const RecordedRequest& request) {
    using namespace order_seed;
    const Json body = request.json();
    const std::optional<qint64> id = integerOf(body, "OrderID");
    Json info = id ? ratingInfo(*id) : Json();
    if (!info.is_object() || info["canSend"] != true)
        return Answer::envelope(nullptr, false, QStringLiteral("The rating link cannot be sent"));
    const qint64 sent = integerOf(info, "sentCount").value_or(0) + 1;
    info["sentCount"] = sent;
    info["lastChannelID"] = integerOf(body, "ChannelID").value_or(4);
    info["lastSentDate"] = stamp(0);
    if (sent >= integerOf(info, "maxSends").value_or(3)) {
        info["canSend"] = false;
        info["reason"] = "Limit";
    }
    ratings.insert(*id, info);
    return Answer::envelope(info);
}

Answer OrderRoutes::generateInvoice(const RecordedRequest& request) {
    using namespace order_seed;
    const Json body = request.json();
    const std::optional<qint64> id = integerOf(body, "ID");
    if (!field(body, "BoolValue").is_boolean())
        return Answer::envelope(nullptr, false, QStringLiteral("Choose the invoice format"));
    const qint64 next = nextInvoiceNumber(orders);
    Json* found = nullptr;
    qint64 orderId = 0;
    for (Json& o : orders)
        for (Json& p : listIn(o, "payments"))
            if (id && integerOf(p, "id") == *id) {
                found = &p;
                orderId = integerOf(o, "id").value_or(0);
            }
    if (!found) return Answer::envelope(nullptr, false, QStringLiteral("Payment not found"));
    if (!listOf(*found, "invoices").empty())
        return Answer::envelope(nullptr, false, QStringLiteral("The payment already has an invoice"));
    Json issued = invoice(int(next), int(orderId), 0);
    issued["isThermal"] = body["BoolValue"];
    (*found)["invoices"] = Json::array({issued});
    return Answer::envelope(true);
}

Answer OrderRoutes::generateReturnInvoice(const RecordedRequest& request) {
    using namespace order_seed;
    const Json body = request.json();
    const std::optional<qint64> id = integerOf(body, "ID");
    if (!field(body, "BoolValue").is_boolean())
        return Answer::envelope(nullptr, false, QStringLiteral("Choose the invoice format"));
    for (Json& o : orders)
        for (Json& r : listIn(o, "returnOrders"))
            for (Json& p : listIn(r, "returnPayments"))
                if (id && integerOf(p, "id") == *id) {
                    if (!listOf(p, "invoices").empty())
                        return Answer::envelope(nullptr, false,
                                                QStringLiteral("The refund already has an invoice"));
                    Json issued =
                        invoice(int(nextInvoiceNumber(orders)), int(integerOf(o, "id").value_or(0)), 0);
                    issued["isThermal"] = body["BoolValue"];
                    p["invoices"] = Json::array({issued});
                    return Answer::envelope(true);
                }
    return Answer::envelope(nullptr, false, QStringLiteral("Refund not found"));
}

Answer OrderRoutes::regenerateInvoice(const RecordedRequest& request) {
    using namespace order_seed;
    const Json body = request.json();
    const std::optional<qint64> id = integerOf(body, "ID");
    if (!field(body, "BoolValue").is_boolean())
        return Answer::envelope(nullptr, false, QStringLiteral("Choose the invoice format"));
    const auto reissue = [&](Json& payments) {
        for (Json& p : payments)
            for (Json& i : listIn(p, "invoices"))
                if (id && integerOf(i, "id") == *id) {
                    i["issueDateTime"] = stamp(0);
                    i["isThermal"] = body["BoolValue"];
                    return true;
                }
        return false;
    };
    for (Json& o : orders) {
        if (reissue(listIn(o, "payments"))) return Answer::envelope(true);
        for (Json& r : listIn(o, "returnOrders"))
            if (reissue(listIn(r, "returnPayments"))) return Answer::envelope(true);
    }
    return Answer::envelope(nullptr, false, QStringLiteral("Invoice not found"));
}

namespace order_seed {

// The attachment with the id, and its order's attachments list; null when there is none.
std::pair<Json*, Json*> attachmentWithId(Json& orders, std::optional<qint64> id) {
    if (!id || !orders.is_array()) return {nullptr, nullptr};
    for (Json& o : orders) {
        if (!o.is_object() || !o.contains("attachments") || !o["attachments"].is_array()) continue;
        for (Json& a : o["attachments"])
            if (integerOf(a, "id") == *id) return {&a, &o["attachments"]};
    }
    return {nullptr, nullptr};
}

} // namespace order_seed

Answer OrderRoutes::uploadAttachment(const RecordedRequest& request, LastIds& ids) {
    using namespace order_seed;
    QMap<QString, QString> fields;
    std::optional<FormPart> file;
    for (const FormPart& part : request.formParts()) {
        if (part.fileName)
            file = part;
        else
            fields.insert(part.name, QString::fromUtf8(part.body));
    }
    Json* o = orderWithId(orders, fields.value(QStringLiteral("orderid")).toLongLong());
    if (!o || !o->is_object()) return Answer::envelope(nullptr, false, QStringLiteral("Order not found"));
    const QString name = file && file->name == QLatin1String("File") ? *file->fileName : QString();
    const QString kind = name.section(u'.', -1).toLower();
    if (name.isEmpty() || !QStringList{"png", "jpg", "jpeg", "pdf"}.contains(kind))
        return Answer::envelope(nullptr, false,
                                QStringLiteral("Only pictures and PDF files can be attached"));
    // Its file is named by its id: a deleted attachment's id is not given again.
    const qint64 next = ids.next("orderAttachment", orders, {"attachments"});
    const QString stored = QStringLiteral("attachment-%1.%2").arg(next).arg(kind);
    const QString address =
        storeFile ? storeFile(stored, file->body, file->contentType) : QStringLiteral("/files/") + stored;
    if (!(*o)["attachments"].is_array()) (*o)["attachments"] = Json::array();
    (*o)["attachments"].push_back(
        Json{{"id", next},
             {"attachmentURLString", address.toStdString()},
             {"nameEn", fields.value(QStringLiteral("NameEn")).toStdString()},
             {"nameAr", fields.value(QStringLiteral("NameAr")).toStdString()},
             {"isHiddenFromCustomer", fields.value(QStringLiteral("IsHiddenFromCustomer")) != "false"},
             {"uploadDate", stamp(0)},
             {"typeId", 0}});
    return Answer::envelope(true);
}

Answer OrderRoutes::showAttachment(const RecordedRequest& request) {
    using namespace order_seed;
    const Json body = request.json();
    auto [attachment, list] = attachmentWithId(orders, integerOf(body, "ID"));
    if (!attachment) return Answer::envelope(nullptr, false, QStringLiteral("Attachment not found"));
    if (integerOf(*attachment, "typeId").value_or(0) != 0 || !field(body, "IsActive").is_boolean())
        return Answer::envelope(nullptr, false, QStringLiteral("This file cannot be changed"));
    (*attachment)["isHiddenFromCustomer"] = !body["IsActive"].get<bool>();
    return Answer::envelope(true);
}

Answer OrderRoutes::deleteAttachment(const RecordedRequest& request) {
    using namespace order_seed;
    auto [attachment, list] = attachmentWithId(orders, integerOf(request.json(), "ID"));
    if (!attachment) return Answer::envelope(nullptr, false, QStringLiteral("Attachment not found"));
    if (integerOf(*attachment, "typeId").value_or(0) != 0)
        return Answer::envelope(nullptr, false, QStringLiteral("This file cannot be changed"));
    for (auto it = list->begin(); it != list->end(); ++it)
        if (&*it == attachment) {
            list->erase(it);
            break;
        }
    return Answer::envelope(true);
}

namespace order_seed {

// The return with the id, and the order that holds it; null when there is none.
std::pair<Json*, Json*> returnWithId(Json& orders, std::optional<qint64> id) {
    if (!id || !orders.is_array()) return {nullptr, nullptr};
    for (Json& o : orders) {
        if (!o.is_object() || !o.contains("returnOrders") || !o["returnOrders"].is_array()) continue;
        for (Json& r : listIn(o, "returnOrders"))
            if (integerOf(r, "id") == *id) return {&r, &o};
    }
    return {nullptr, nullptr};
}

} // namespace order_seed

Json OrderRoutes::returnActions(qint64 returnOrderId) {
    using namespace order_seed;
    auto [returned, order] = returnWithId(orders, returnOrderId);
    if (!returned) return Json::array();
    QList<int> next;
    switch (currentState(listOf(*returned, "logs")).value_or(0)) {
    case 1:
        next = {2, 9};
        break;
    case 2:
        next = {3, 9};
        break;
    case 3:
        next = {4, 9};
        break;
    case 4:
        next = {5, 9};
        break;
    default:
        break;
    }
    Json states = Json::array();
    for (const int s : next)
        states.push_back(state(s, false));
    return states;
}

Answer OrderRoutes::createReturn(const RecordedRequest& request) {
    using namespace order_seed;
    const Json body = request.json();
    Json* o = orderWithId(orders, integerOf(body, "OrderID"));
    if (!o || !o->is_object()) return Answer::envelope(nullptr, false, QStringLiteral("Order not found"));
    QMap<qint64, qint64> returnedBefore;
    double refundedBefore = 0;
    const qint64 next = highestIdAt(orders, {"returnOrders"}) + 1;
    for (const Json& r : listOf(*o, "returnOrders")) {
        refundedBefore +=
            field(r, "deliveryRefundAmount").is_number() ? r["deliveryRefundAmount"].get<double>() : 0;
        for (const Json& item : listOf(r, "items"))
            if (const auto line = integerOf(item, "orderItemID"))
                returnedBefore[*line] += integerOf(item, "qty").value_or(0);
    }
    const Json& chosen = listOf(body, "Items");
    if (chosen.empty())
        return Answer::envelope(nullptr, false, QStringLiteral("Choose the products to return"));
    Json items = Json::array();
    double amount = 0;
    for (const Json& pick : chosen) {
        const std::optional<qint64> lineId = integerOf(pick, "orderItemID");
        const qint64 qty = integerOf(pick, "qTY").value_or(0);
        const Json* line = nullptr;
        for (const Json& l : listOf(*o, "items"))
            if (lineId && integerOf(l, "id") == *lineId) line = &l;
        if (!line || qty < 1 || qty + returnedBefore.value(*lineId, 0) > integerOf(*line, "qty").value_or(0))
            return Answer::envelope(
                nullptr, false,
                request.inLanguage(QStringLiteral("More items than the order has left to return"),
                                   QStringLiteral("الكمية أكبر مما تبقى للإرجاع")));
        amount += unitPrice(*line) * double(qty);
        items.push_back(Json{{"id", next * 10 + qint64(items.size()) + 1},
                             {"orderItemID", *lineId},
                             {"qty", qty},
                             {"orderItem", *line}});
    }
    const double refund =
        field(body, "DeliveryRefundAmount").is_number() ? body["DeliveryRefundAmount"].get<double>() : 0;
    if (refund < 0 || refund > o->value("deliveryPrice", 0.0) - refundedBefore + 1e-9)
        return Answer::envelope(nullptr, false, QStringLiteral("The delivery refund is more than is left"));
    const Json& reason = field(body, "ReturnReason");
    const Json by = signedBy(request);
    (*o)["returnOrders"].push_back(Json{
        {"id", next},
        {"orderID", integerOf(*o, "id").value_or(0)},
        {"addedBy", by},
        {"dateCreated", stamp(0)},
        {"logs",
         Json::array(
             {Json{{"stateID", 1}, {"state", state(1, false)}, {"addedBy", by}, {"dateCreated", stamp(0)}}})},
        {"returnOrderStateID", 1},
        {"returnOrderState", state(1, false)},
        {"returnAmount", money(amount)},
        {"deliveryRefundAmount", refund},
        {"returnReason", reason.is_string() ? reason : Json("")},
        {"items", items},
        {"returnPayments", Json::array()}});
    return Answer::envelope(true);
}

Answer OrderRoutes::changeReturnState(const RecordedRequest& request) {
    using namespace order_seed;
    const Json body = request.json();
    const Json& target = field(body, "ReturnOrder");
    const Json& move = field(body, "NewState");
    auto [returned, order] = returnWithId(orders, integerOf(target, "ID"));
    if (!returned) return Answer::envelope(nullptr, false, QStringLiteral("Return not found"));
    const std::optional<qint64> to = integerOf(move, "newStateID");
    bool offered = false;
    for (const Json& s : returnActions(integerOf(*returned, "id").value_or(0)))
        offered = offered || (to && integerOf(s, "id") == *to);
    if (!offered)
        return Answer::envelope(nullptr, false, QStringLiteral("The return cannot move to this state"));
    // Leaving inspection books every returned line back into an inventory.
    if (currentState(listOf(*returned, "logs")) == 4 && *to != 9) {
        const Json& booked = listOf(target, "Items");
        for (Json& item : (*returned)["items"]) {
            bool named = false;
            for (const Json& entry : booked)
                if (integerOf(entry, "Id") == integerOf(item, "id") && integerOf(entry, "ToInventoryID")) {
                    item["toInventoryID"] = entry["ToInventoryID"];
                    named = true;
                }
            if (!named)
                return Answer::envelope(nullptr, false,
                                        QStringLiteral("Choose an inventory for every product"));
        }
        if (returnedToStock)
            for (const Json& item : listOf(*returned, "items"))
                returnedToStock(request, integerOf(item, "toInventoryID").value_or(0),
                                integerOf(field(item, "orderItem"), "productID").value_or(0),
                                integerOf(item, "qty").value_or(0), integerOf(*returned, "id").value_or(0),
                                integerOf(*returned, "orderID").value_or(0));
    }
    Json entry{{"stateID", *to},
               {"state", state(int(*to), false)},
               {"addedBy", signedBy(request)},
               {"dateCreated", stamp(0)}};
    if (const Json& comment = field(move, "comment");
        comment.is_string() && !comment.get<std::string>().empty())
        entry["comment"] = comment;
    (*returned)["logs"].push_back(entry);
    (*returned)["returnOrderStateID"] = *to;
    (*returned)["returnOrderState"] = state(int(*to), false);
    return Answer::envelope(true);
}

Answer OrderRoutes::confirmRefund(const RecordedRequest& request) {
    using namespace order_seed;
    auto [returned, order] = returnWithId(orders, integerOf(request.json(), "ReturnOrderID"));
    if (!returned) return Answer::envelope(nullptr, false, QStringLiteral("Return not found"));
    if (!listOf(*returned, "returnPayments").empty())
        return Answer::envelope(nullptr, false, QStringLiteral("The refund is already recorded"));
    const qint64 next = highestIdAt(orders, {"returnOrders", "returnPayments"}) + 1;
    const qint64 nextInvoice = nextInvoiceNumber(orders);
    const double refund = returned->value("deliveryRefundAmount", 0.0);
    const int orderId = int(integerOf(*order, "id").value_or(0));
    Json paid{{"id", next},
              {"returnOrderID", integerOf(*returned, "id").value_or(0)},
              {"dateCreated", stamp(0)},
              {"amountReturned", money(returned->value("returnAmount", 0.0) + refund * 1.05)},
              {"currency", currency("OMR", 3)},
              {"invoices", Json::array({invoice(int(nextInvoice), orderId, 0)})}};
    const Json body = request.json();
    if (const Json& comment = field(body, "Comment"); comment.is_string()) paid["comment"] = comment;
    (*returned)["returnPayments"].push_back(paid);
    return Answer::envelope(true);
}

Answer OrderRoutes::refundThroughGateway(const RecordedRequest& request) {
    using namespace order_seed;
    auto [returned, order] = returnWithId(orders, integerOf(request.json(), "ReturnOrderID"));
    if (!returned) return Answer::envelope(nullptr, false, QStringLiteral("Return not found"));
    bool gateway = false;
    for (const Json& p : listOf(*order, "payments"))
        gateway = gateway || integerOf(p, "getwayID") == 4;
    if (!gateway || listOf(*returned, "returnPayments").empty())
        return Answer::envelope(nullptr, false,
                                QStringLiteral("This return cannot be refunded through the gateway"));
    for (Json& p : (*returned)["returnPayments"]) {
        if (field(p, "gatewayRefundID").is_string()) continue;
        const qint64 id = integerOf(p, "id").value_or(0);
        p["gatewayRefundID"] = "PENDING-" + std::to_string(id);
        // The gateway settles it after the next look at the order.
        pendingRefunds.insert(id, 1);
    }
    return Answer::envelope(true);
}

void OrderRoutes::settleRefunds() {
    if (pendingRefunds.isEmpty()) return;
    for (Json& o : orders) {
        if (!o.is_object() || !o.contains("returnOrders") || !o["returnOrders"].is_array()) continue;
        for (Json& r : order_seed::listIn(o, "returnOrders")) {
            if (!r.is_object() || !r.contains("returnPayments") || !r["returnPayments"].is_array()) continue;
            for (Json& p : order_seed::listIn(r, "returnPayments")) {
                const qint64 id = order_seed::integerOf(p, "id").value_or(0);
                const auto it = pendingRefunds.find(id);
                if (it == pendingRefunds.end()) continue;
                if (it.value()-- > 0) continue;
                p["gatewayRefundID"] = "TMR-R" + std::to_string(id);
                pendingRefunds.erase(it);
            }
        }
    }
}

Answer OrderRoutes::createShipment(const RecordedRequest& request) {
    using namespace order_seed;
    const Json body = request.json();
    Json* o = orderWithId(orders, integerOf(body, "orderId"));
    if (!o || !o->is_object()) return Answer::envelope(nullptr, false, QStringLiteral("Order not found"));
    for (const char* key : {"shipperPersonName", "shipperPhoneNumber", "shipperAddressDescription"}) {
        const Json& text = field(body, key);
        if (!text.is_string() || QString::fromStdString(text.get<std::string>()).trimmed().isEmpty())
            return Answer::envelope(
                nullptr, false,
                request.inLanguage(QStringLiteral("The sender and pickup address are required"),
                                   QStringLiteral("المرسل وعنوان الاستلام مطلوبان")));
    }
    if (!walletCanPay)
        return Answer::envelope(
            nullptr, false,
            request.inLanguage(QStringLiteral("Your wallet balance is not enough for this shipment"),
                               QStringLiteral("رصيد محفظتك لا يكفي لهذه الشحنة")),
            201);
    if (!listOf(*o, "deliveryOrders").empty() && field(body, "confirmRecreate") != true)
        return Answer::envelope(nullptr, false, QStringLiteral("The order already has a waybill"));
    const qint64 next = highestIdAt(orders, {"deliveryOrders"}) + 1;
    Json booked = waybill(int(next), ("4412399" + std::to_string(1000 + next)).c_str(), 2, 0);
    if (const std::optional<qint64> pieces = integerOf(body, "numberOfPieces"))
        booked["numberOfPieces"] = *pieces;
    if (!(*o)["deliveryOrders"].is_array()) (*o)["deliveryOrders"] = Json::array();
    (*o)["deliveryOrders"].push_back(booked);
    lastShipment = body;
    return Answer::envelope(true);
}

Json OrderRoutes::trackingUpdates(const QString& waybillNumber, bool arabic) const {
    using namespace order_seed;
    bool known = false;
    double shippedDaysAgo = 1;
    for (const Json& o : orders)
        for (const Json& w : listOf(o, "deliveryOrders"))
            if (field(w, "awbNo") == waybillNumber.toStdString() && integerOf(w, "deliveryCompanyID") == 2) {
                known = true;
                const Json& date = field(w, "deliveryOrderDate");
                const QDateTime at =
                    date.is_string()
                        ? QDateTime::fromString(QString::fromStdString(date.get<std::string>()), Qt::ISODate)
                        : QDateTime();
                if (at.isValid())
                    shippedDaysAgo = std::max(0.2, at.secsTo(QDateTime::currentDateTimeUtc()) / 86400.0);
            }
    Json updates = Json::array();
    if (!known) return updates;
    struct Step {
        const char* code;
        const char* description;
        const char* location;
        const char* commentEn;
        const char* commentAr;
        double share; // how far from the booking to now
    };
    const Step steps[] = {
        {"SH047", "Out for Delivery", "Muscat", "With the courier since the morning", "مع المندوب منذ الصباح",
         0.9},
        {"SH003", "Received at Operations Facility", "Muscat", "", "", 0.6},
        {"SH014", "Record created", "Seeb", "Picked up from the store", "تم الاستلام من المتجر", 0.1},
    };
    for (const Step& step : steps) {
        const QDateTime at =
            QDateTime::currentDateTimeUtc().addSecs(-qint64(shippedDaysAgo * (1 - step.share) * 86400));
        updates.push_back(
            Json{{"waybillNumber", waybillNumber.toStdString()},
                 {"updateCode", step.code},
                 {"updateDescription", step.description},
                 {"updateDateTime", at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString()},
                 {"updateLocation", step.location},
                 {"comments", arabic ? step.commentAr : step.commentEn},
                 {"problemCode", nullptr},
                 {"grossWeight", "1.2"},
                 {"chargeableWeight", "1.5"},
                 {"weightUnit", "KG"},
                 {"updateTimeZone", "+04:00"}});
    }
    return updates;
}

OrderRoutes::OrderRoutes(TestBackend& backend)
    : orders(demoOrders())
    , lastShipment(Json{{"branchId", 11},
                        {"shipperLat", 23.5880},
                        {"shipperLong", 58.3829},
                        {"shipperPobox", "112"},
                        {"shipperAddressDescription", "Al Khuwair, Way 3011, Building 12"},
                        {"shipperPersonName", "Maha Al-Lawati"},
                        {"shipperPhoneNumber", "+96891234567"},
                        {"shipperEmail", "store@velmora.test"},
                        {"readyTime", QDateTime(QDate(2024, 3, 5), QTime(9, 30)).toMSecsSinceEpoch()},
                        {"lastPickupTime", QDateTime(QDate(2024, 3, 5), QTime(17, 0)).toMSecsSinceEpoch()},
                        {"isDomestic", true}}) {
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const Write edit{kArea};
    backend.serve(get, QLatin1String(kCountsPath),
                  [this](const RecordedRequest&) { return Answer::envelope(counts()); });
    backend.serve(post, QLatin1String(kOrdersPath), [this, &backend](const RecordedRequest& request) {
        Json orders = page(request.json(), request.asksArabic());
        if (catalog) order_seed::joinProducts(orders, *catalog);
        return Answer::envelope(order_seed::withAddresses(std::move(orders), backend.baseUrl()));
    });
    backend.serve(get, QLatin1String(kDetailsPath), [this, &backend](const RecordedRequest& request) {
        settleRefunds();
        const qint64 id = QUrlQuery(request.query).queryItemValue(QStringLiteral("orderID")).toLongLong();
        Json order = details(id, request.asksArabic());
        if (order.is_null()) return Answer::envelope(nullptr, false, QStringLiteral("Order not found"));
        order_seed::renameSigners(order, request, signatureOf);
        if (catalog) order_seed::joinProducts(order, *catalog);
        return Answer::envelope(order_seed::withAddresses(std::move(order), backend.baseUrl()));
    });
    backend.serve(get, QLatin1String(kActionsPath), [this](const RecordedRequest& request) {
        const qint64 id = QUrlQuery(request.query).queryItemValue(QStringLiteral("orderid")).toLongLong();
        return Answer::envelope(availableActions(id));
    });
    backend.serve(edit, QLatin1String(kChangeStatePath),
                  [this](const RecordedRequest& request) { return changeState(request); });
    backend.serve(edit, QLatin1String(kPaymentPath),
                  [this](const RecordedRequest& request) { return confirmPayment(request); });
    backend.serve(get, QLatin1String(kRatingInfoPath), [this](const RecordedRequest& request) {
        const Json info =
            ratingInfo(QUrlQuery(request.query).queryItemValue(QStringLiteral("orderID")).toLongLong());
        return info.is_object() ? Answer::envelope(info)
                                : Answer::envelope(nullptr, false, QStringLiteral("Order not found"));
    });
    backend.serve(edit, QLatin1String(kRatingLogPath),
                  [this](const RecordedRequest& request) { return logRating(request); });
    backend.serve(edit, QLatin1String(kGenerateInvoicePath),
                  [this](const RecordedRequest& request) { return generateInvoice(request); });
    backend.serve(edit, QLatin1String(kRegenerateInvoicePath),
                  [this](const RecordedRequest& request) { return regenerateInvoice(request); });
    backend.serve(edit, QLatin1String(kCreateReturnPath),
                  [this](const RecordedRequest& request) { return createReturn(request); });
    backend.serve(get, QLatin1String(kReturnActionsPath), [this](const RecordedRequest& request) {
        return Answer::envelope(returnActions(
            QUrlQuery(request.query).queryItemValue(QStringLiteral("returnOrderID")).toLongLong()));
    });
    backend.serve(edit, QLatin1String(kChangeReturnStatePath),
                  [this](const RecordedRequest& request) { return changeReturnState(request); });
    backend.serve(edit, QLatin1String(kReturnRefundPath),
                  [this](const RecordedRequest& request) { return confirmRefund(request); });
    backend.serve(edit, QLatin1String(kGatewayRefundPath),
                  [this](const RecordedRequest& request) { return refundThroughGateway(request); });
    backend.serve(edit, QLatin1String(kReturnInvoicePath),
                  [this](const RecordedRequest& request) { return generateReturnInvoice(request); });
    backend.serve(get, QLatin1String(kLastShipmentPath), [this](const RecordedRequest&) {
        return lastShipment.is_object() ? Answer::envelope(lastShipment)
                                        : Answer::envelope(nullptr, false, QStringLiteral("No shipment yet"));
    });
    backend.serve(edit, QLatin1String(kCreateShipmentPath),
                  [this](const RecordedRequest& request) { return createShipment(request); });
    backend.serve(edit, QLatin1String(kUploadPath),
                  [this, &ids = backend.lastIds()](const RecordedRequest& request) {
                      return uploadAttachment(request, ids);
                  });
    backend.serve(edit, QLatin1String(kVisibilityPath),
                  [this](const RecordedRequest& request) { return showAttachment(request); });
    backend.serve(edit, QLatin1String(kDeleteAttachmentPath),
                  [this](const RecordedRequest& request) { return deleteAttachment(request); });
    backend.serve(post, QLatin1String(kStatusesPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        const Json& number = order_seed::field(body, "Text");
        return Answer::envelope(trackingUpdates(
            number.is_string() ? QString::fromStdString(number.get<std::string>()) : QString(),
            request.asksArabic()));
    });
    backend.serve(post, QLatin1String(kNotesPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        const std::optional<qint64> id = order_seed::integerOf(body, "ID");
        for (Json& o : orders)
            if (id && order_seed::integerOf(o, "id") == *id) {
                const Json& text = order_seed::field(body, "Text");
                o["notes"] = text.is_string() ? text : Json("");
                return Answer::envelope(true);
            }
        return Answer::envelope(nullptr, false, QStringLiteral("Order not found"));
    });
}

} // namespace velmora::testbackend
