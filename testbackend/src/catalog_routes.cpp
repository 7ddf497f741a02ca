#include "catalog_routes.h"

#include "auth_routes.h"
#include "test_backend.h"

#include <QFile>

namespace velmora::testbackend {

namespace {

struct Product {
    qint64 id;
    const char* nameEn;
    const char* nameAr;
    const char* picture;
};

constexpr Product kProducts[] = {
    {11, "Oud Royale 100 ml", "عود رويال 100 مل", "oud-royale.png"},
    {12, "Amber Musk 50 ml", "مسك العنبر 50 مل", "amber-musk.png"},
    {13, "Rose Attar 12 ml", "عطر الورد 12 مل", "rose-attar.png"},
    {14, "Oud and Rose gift set", "مجموعة هدايا العود والورد", "gift-set.png"},
    {15, "White Musk 30 ml", "المسك الأبيض 30 مل", "amber-musk.png"},
};

struct Classification {
    qint64 id;
    const char* nameEn;
    const char* nameAr;
    const char* picture;
};

constexpr Classification kClassifications[] = {
    {21, "Oud", "العود", "oud-royale.png"},
    {22, "Musk", "المسك", "amber-musk.png"},
    {23, "Attar", "العطور الزيتية", "rose-attar.png"},
    {24, "Gift sets", "مجموعات الهدايا", "gift-set.png"},
};

struct Order {
    qint64 id;
    const char* customer;
    const char* stateEn;
    const char* stateAr;
};

constexpr Order kOrders[] = {
    {1207, "Salim Al Harthy", "New", "جديد"},
    {1206, "Maryam Al Balushi", "Being prepared", "قيد التجهيز"},
    {1199, "Fatma Al Rawahi", "Delivered", "تم التوصيل"},
};

struct Customer {
    qint64 id;
    const char* firstName;
    const char* lastName;
    const char* phone;
    const char* email;
    const char* company; // a company customer's name, else null
};

constexpr Customer kCustomers[] = {
    {301, "Salim", "Al Harthy", "+96891234567", "salim@example.com", nullptr},
    {302, "Maryam", "Al Balushi", "+96899887766", "maryam@example.com", nullptr},
    {303, "فاطمة", "الرواحي", "+96892223344", "fatma@example.com", nullptr},
    {304, "", "", "+96824556677", "orders@grandhotel.example", "Grand Hotel Muscat"},
};

struct Discount {
    qint64 id;
    const char* name;
    const char* coupon; // a coupon's code, else null
};

constexpr Discount kDiscounts[] = {
    {401, "National Day 20%", "OMAN20"},
    {402, "Oud week", nullptr},
};

bool matches(const QString& text, std::initializer_list<const char*> fields) {
    for (const char* field : fields)
        if (field && QString::fromUtf8(field).contains(text, Qt::CaseInsensitive)) return true;
    return false;
}

QString pictureAddress(const QString& origin, const char* picture) {
    return origin + QLatin1String(CatalogRoutes::kImagesPrefix) + QLatin1String(picture);
}

} // namespace

Json CatalogRoutes::classifications() {
    Json out = Json::array();
    int order = 0;
    for (const Classification& c : kClassifications)
        out.push_back(Json{{"id", c.id},
                           {"classificationNameEn", c.nameEn},
                           {"classificationNameAr", c.nameAr},
                           {"isActive", true},
                           {"displayOrder", ++order}});
    return out;
}

Json CatalogRoutes::search(const QString& text, int perType, const QString& origin) {
    const QString needle = text.trimmed();
    Json products = Json::array();
    Json orders = Json::array();
    Json customers = Json::array();
    Json classifications = Json::array();
    Json discounts = Json::array();
    const auto room = [perType](const Json& list) { return int(list.size()) < perType; };
    if (!needle.isEmpty()) {
        for (const Product& p : kProducts)
            if (room(products) && matches(needle, {p.nameEn, p.nameAr}))
                products.push_back(Json{{"id", p.id},
                                        {"nameEn", p.nameEn},
                                        {"nameAr", p.nameAr},
                                        {"photoUrl", pictureAddress(origin, p.picture).toStdString()}});
        for (const Order& o : kOrders)
            if (room(orders) && (matches(needle, {o.customer}) || QString::number(o.id).contains(needle)))
                orders.push_back(Json{{"id", o.id},
                                      {"customerName", o.customer},
                                      {"orderStateEn", o.stateEn},
                                      {"orderStateAr", o.stateAr}});
        for (const Customer& c : kCustomers) {
            if (!room(customers) || !matches(needle, {c.firstName, c.lastName, c.phone, c.email, c.company}))
                continue;
            Json hit{{"id", c.id},
                     {"firstName", c.firstName},
                     {"lastName", c.lastName},
                     {"phoneNumber", c.phone},
                     {"email", c.email},
                     {"isCompany", c.company != nullptr}};
            hit["companyName"] = c.company ? Json(c.company) : Json();
            customers.push_back(hit);
        }
        for (const Classification& c : kClassifications)
            if (room(classifications) && matches(needle, {c.nameEn, c.nameAr}))
                classifications.push_back(
                    Json{{"id", c.id},
                         {"nameEn", c.nameEn},
                         {"nameAr", c.nameAr},
                         {"photoUrl", pictureAddress(origin, c.picture).toStdString()}});
        for (const Discount& d : kDiscounts)
            if (room(discounts) && matches(needle, {d.name, d.coupon})) {
                Json hit{{"id", d.id},
                         {"name", d.name},
                         {"isCoupon", d.coupon != nullptr},
                         {"isAffiliate", false}};
                hit["couponCode"] = d.coupon ? Json(d.coupon) : Json();
                discounts.push_back(hit);
            }
    }
    return Json{{"products", products},
                {"orders", orders},
                {"customers", customers},
                {"classifications", classifications},
                {"discounts", discounts}};
}

CatalogRoutes::CatalogRoutes(TestBackend& backend) {
    backend.setHandler(
        QStringLiteral("GET"), QLatin1String(kClassificationsPath), [](const RecordedRequest& request) {
            return Answer::envelope(AuthRoutes::isDemoMerchant(request) ? classifications() : Json::array());
        });
    backend.setHandler(
        QStringLiteral("POST"), QLatin1String(kSearchPath), [](const RecordedRequest& request) {
            const Json body = request.json();
            const Json text = body.is_object() ? body.value("Text", Json()) : Json();
            const Json limit = body.is_object() ? body.value("PerTypeLimit", Json(6)) : Json(6);
            if (!text.is_string())
                return Answer::envelope(nullptr, false,
                                        request.inLanguage(QStringLiteral("Type something to search for"),
                                                           QStringLiteral("اكتب ما تريد البحث عنه")));
            const int perType = limit.is_number_integer() ? qBound(1, limit.get<int>(), 50) : 6;
            const QString needle = AuthRoutes::isDemoMerchant(request)
                                       ? QString::fromStdString(text.get<std::string>())
                                       : QString();
            return Answer::envelope(search(needle, perType, request.origin()));
        });
    backend.setPrefixHandler(
        QStringLiteral("GET"), QLatin1String(kImagesPrefix), [](const RecordedRequest& request) {
            const QString name = request.path.mid(qsizetype(qstrlen(kImagesPrefix)));
            // Only a plain file name of the pictures' folder.
            if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
                return Answer::withStatus(404);
            QFile file(QStringLiteral(":/data/demo/images/") + name);
            if (!file.open(QIODevice::ReadOnly)) return Answer::withStatus(404);
            Answer answer;
            answer.headers = {{"Content-Type", "image/png"}, {"Cache-Control", "max-age=86400"}};
            answer.body = file.readAll();
            return answer;
        });
}

} // namespace velmora::testbackend
