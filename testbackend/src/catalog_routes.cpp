#include "catalog_routes.h"

#include "auth_routes.h"
#include "media_routes.h"
#include "test_backend.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QUrlQuery>

#include <cmath>

namespace velmora::testbackend {

namespace catalog_seed {

struct Classification {
    qint64 id;
    const char* en;
    const char* ar;
    int tax;
    QRgb colour;
    const char* unitEn; // the sizes of its products
    const char* unitAr;
    double basePrice;
    const char* picture; // a file of the demo images
};

const Classification kClassifications[] = {
    {21, "Oud", "العود", 5, 0x6B3E26, "g", "غ", 38, "oud-royale.png"},
    {22, "Musk", "المسك", 5, 0xB5838D, "ml", "مل", 14, "amber-musk.png"},
    {23, "Attar", "العطور الزيتية", 5, 0xC9A227, "ml", "مل", 16, "rose-attar.png"},
    {24, "Gift sets", "مجموعات الهدايا", 5, 0x7B2CBF, "", "", 45, "gift-set.png"},
    {25, "Perfumes", "عطور", 5, 0xE76F51, "ml", "مل", 24, "amber-musk.png"},
    {26, "Bakhoor", "بخور", 5, 0x8D5524, "g", "غ", 9, "oud-royale.png"},
    {27, "Home fragrance", "معطرات المنزل", 5, 0x2A9D8F, "ml", "مل", 6, "rose-attar.png"},
    {28, "Burners", "مباخر", 0, 0x495057, "", "", 14, "gift-set.png"},
};

struct Name {
    const char* en;
    const char* ar;
};

// Six product lines per classification, in the classifications' order.
const Name kLines[8][6] = {
    {{"Royal Oud", "عود ملكي"},
     {"Cambodian Oud", "عود كمبودي"},
     {"Hindi Oud", "عود هندي"},
     {"Oud Muattar", "عود معطر"},
     {"Merouke Oud", "عود مروكي"},
     {"Black Oud", "عود أسود"}},
    {{"Musk Al Tahara", "مسك الطهارة"},
     {"White Musk", "المسك الأبيض"},
     {"Musk Rose", "مسك الورد"},
     {"Black Musk", "المسك الأسود"},
     {"Musk Body Lotion", "لوشن المسك"},
     {"Musk Deodorant", "مزيل عرق بالمسك"}},
    {{"Dhan Al Oud", "دهن العود"},
     {"Rose Attar", "عطر الورد"},
     {"Amber Oil", "زيت العنبر"},
     {"Saffron Attar", "عطر الزعفران"},
     {"Frankincense Oil", "زيت اللبان"},
     {"Jasmine Attar", "عطر الياسمين"}},
    {{"Eid Gift Box", "صندوق هدايا العيد"},
     {"Wedding Set", "طقم العرس"},
     {"Ramadan Collection", "مجموعة رمضان"},
     {"Discovery Set", "طقم الاكتشاف"},
     {"Majlis Set", "طقم المجلس"},
     {"Travel Trio", "ثلاثي السفر"}},
    {{"Taifi Rose", "ورد طائفي"},
     {"Amber Nights", "ليالي العنبر"},
     {"Jasmine Dew", "ندى الياسمين"},
     {"Saffron Gold", "زعفران ذهبي"},
     {"Sandal Breeze", "نسيم الصندل"},
     {"Oud Mystique", "عود الغموض"}},
    {{"Bakhoor Al Arais", "بخور العرائس"},
     {"Mabthooth", "مبثوث"},
     {"Royal Dukhoon", "دخون ملكي"},
     {"Frankincense Bakhoor", "بخور اللبان"},
     {"Muattar Chips", "معمول معطر"},
     {"Bakhoor Sultan", "بخور السلطان"}},
    {{"Oud Room Spray", "معطر غرف بالعود"},
     {"Fabric Mist", "رذاذ الأقمشة"},
     {"Reed Diffuser", "فواحة أعواد"},
     {"Scented Candle", "شمعة معطرة"},
     {"Car Freshener", "معطر سيارة"},
     {"Majlis Spray", "بخاخ المجلس"}},
    {{"Electric Burner", "مبخرة كهربائية"},
     {"Brass Mabkhara", "مبخرة نحاسية"},
     {"Wooden Mabkhara", "مبخرة خشبية"},
     {"Ceramic Burner", "مبخرة خزفية"},
     {"Travel Burner", "مبخرة سفر"},
     {"Charcoal Discs", "أقراص فحم البخور"}},
};

// The sizes of a product line: by amount where the classification has a unit, else by finish.
const int kAmounts[3] = {25, 50, 100};
const Name kFinishes[3] = {{"Classic", "كلاسيك"}, {"Deluxe", "فاخر"}, {"Mini", "صغير"}};
const Name kEditions[2] = {{"", ""}, {"Limited Edition", "إصدار محدود"}};

const Name kBrands[4] = {
    {"Al Sahra", "الصحراء"}, {"Qasr Al Oud", "قصر العود"}, {"Layali", "ليالي"}, {"Dhofar Gold", "ذهب ظفار"}};

// The stock routes' inventories: two in the first branch, one in the second.
const qint64 kInventories[3] = {21, 22, 23};

Json classification(const Classification& c, qint64 displayOrder) {
    return Json{{"id", c.id},
                {"classificationNameEn", c.en},
                {"classificationNameAr", c.ar},
                {"isActive", true},
                {"taxPercentage", c.tax},
                {"displayOrder", displayOrder},
                {"photoUrlstring", std::string(CatalogRoutes::kImagesPrefix) + c.picture}};
}

// An EAN-13 of the store's range: "629100", the id in six digits and the check digit.
std::string barcode(qint64 id) {
    const QString digits = QStringLiteral("629100%1").arg(id, 6, 10, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += digits[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    return (digits + QString::number((10 - sum % 10) % 10)).toStdString();
}

std::string stamp(qint64 id) {
    const QDateTime at = QDateTime(QDate(2026, 11, 30), QTime(9, 0), Qt::UTC).addSecs(-id * 5321);
    return at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
}

double money(double value) {
    return std::round(value * 4) / 4; // prices end in .000, .250, .500 or .750
}

std::string joined(const char* a, const char* b, const char* c) {
    std::string out = a;
    for (const char* part : {b, c})
        if (*part) {
            out += ' ';
            out += part;
        }
    return out;
}

Json product(qint64 id, const Classification& c, const Name& line, int size, const Name& edition,
             qint64 displayOrder) {
    const bool amounts = *c.unitEn != '\0';
    const QString amount = QString::number(kAmounts[size]);
    const std::string sizeEn =
        amounts ? (amount + u' ' + QLatin1String(c.unitEn)).toStdString() : std::string(kFinishes[size].en);
    const std::string sizeAr = amounts ? (amount + u' ' + QString::fromUtf8(c.unitAr)).toStdString()
                                       : std::string(kFinishes[size].ar);
    const Name& brand = kBrands[id % 4];
    const double price = money(c.basePrice * (amounts ? kAmounts[size] / 40.0 : 1.0 + 0.4 * size) *
                               (*edition.en ? 1.6 : 1.0) * (1.0 + 0.07 * double(id % 6)));
    const bool tracked = id % 17 != 0;
    Json quantities = Json::array();
    for (int k = 0; k < 3; ++k) {
        if (k == 2 && id % 2 == 1) continue; // the second branch stocks only some products
        qint64 qty = (id * (k == 0 ? 37 : k == 1 ? 11 : 7)) % (k == 0 ? 23 : k == 1 ? 9 : 5);
        if (id % 9 == 4) qty = 0; // sold out everywhere
        quantities.push_back(Json{{"id", id * 10 + k},
                                  {"inventoryID", kInventories[k]},
                                  {"productID", id},
                                  {"qty", qty},
                                  {"reservedQTY", qty > 2 ? 1 : 0},
                                  {"unReservedQTY", qty > 2 ? qty - 1 : qty}});
    }
    Json photos = Json::array();
    if (id % 19 != 0)
        for (int k = 0; k < 2; ++k)
            photos.push_back(Json{{"photoID", id * 10 + k},
                                  {"imageURLString", QStringLiteral("%1%2.png")
                                                         .arg(QLatin1String(CatalogRoutes::kPicturesPrefix))
                                                         .arg(id * 10 + k)
                                                         .toStdString()},
                                  {"mediaType", 1},
                                  {"isOuterMedia", false},
                                  {"originalFileName", "photo.png"}});
    return Json{
        {"id", id},
        {"classificationID", c.id},
        {"classification", classification(c, c.id - 20)},
        {"productTypeID", 1},
        {"productType", Json{{"id", 1}, {"typeNameEn", "Physical product"}, {"typeNameAr", "منتج ملموس"}}},
        {"brandID", id % 4 + 1},
        {"brand",
         Json{{"id", id % 4 + 1}, {"nameEn", brand.en}, {"nameAr", brand.ar}, {"imageURLString", ""}}},
        {"productNameEn", joined(line.en, sizeEn.c_str(), edition.en)},
        {"productNameAr", joined(line.ar, sizeAr.c_str(), edition.ar)},
        {"sellingPrice", price},
        {"weight", amounts ? kAmounts[size] / 1000.0 + 0.2 : 0.6 + 0.3 * size},
        {"descriptionEn", std::string("<p>") + line.en + " by " + brand.en + ", blended in Muscat.</p>"},
        {"descriptionAr", std::string("<p>") + line.ar + " من " + brand.ar + "، مُركّب في مسقط.</p>"},
        {"shortDescriptionEn", std::string(line.en) + " from the " + c.en + " collection"},
        {"shortDescriptionAr", std::string(line.ar) + " من مجموعة " + c.ar},
        {"displayOrder", displayOrder},
        {"isActive", id % 13 != 0},
        {"externalBarcode", barcode(id)},
        {"internalBarcode", QStringLiteral("MP-%1").arg(id, 4, 10, QLatin1Char('0')).toStdString()},
        {"productPhotoDTOs", photos},
        {"inventoryQTYs", quantities},
        {"enableInventoryTracking", tracked},
        {"lastModifiedDate", stamp(id)},
    };
}

QString textOf(const Json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

std::optional<qint64> idOf(const Json& body, const char* key) {
    if (!body.is_object() || !body.contains(key) || !body[key].is_number_integer()) return std::nullopt;
    return body[key].get<qint64>();
}

bool flagOf(const Json& body, const char* key, bool absent) {
    return body.is_object() && body.contains(key) && body[key].is_boolean() ? body[key].get<bool>() : absent;
}

bool matches(const Json& p, const QString& search) {
    if (search.isEmpty()) return true;
    QStringList texts{
        textOf(p.value("productNameEn", Json())),      textOf(p.value("productNameAr", Json())),
        textOf(p.value("externalBarcode", Json())),    textOf(p.value("internalBarcode", Json())),
        textOf(p.value("descriptionEn", Json())),      textOf(p.value("descriptionAr", Json())),
        textOf(p.value("shortDescriptionEn", Json())), textOf(p.value("shortDescriptionAr", Json()))};
    if (p.contains("brand") && p["brand"].is_object())
        texts << textOf(p["brand"].value("nameEn", Json())) << textOf(p["brand"].value("nameAr", Json()));
    if (p.contains("sellingPrice") && p["sellingPrice"].is_number()) {
        const double price = p["sellingPrice"].get<double>();
        texts << QString::number(price) << QString::number(price, 'f', 3);
    }
    for (const QString& text : texts)
        if (text.contains(search, Qt::CaseInsensitive)) return true;
    return false;
}

// The stock of the product in the inventories asked for (all of them without a list).
qint64 stockIn(const Json& p, const Json& inventoryIds) {
    qint64 total = 0;
    for (const Json& q : p.value("inventoryQTYs", Json::array())) {
        if (inventoryIds.is_array() && !inventoryIds.empty()) {
            bool listed = false;
            for (const Json& id : inventoryIds)
                listed = listed || id == q.value("inventoryID", Json());
            if (!listed) continue;
        }
        total += q.value("qty", qint64(0));
    }
    return total;
}

qsizetype indexOfId(const Json& list, qint64 id) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].value("id", Json()) == Json(id)) return qsizetype(i);
    return -1;
}

// A photo for the catalogue: the classification's colour, a bottle or a box, and the number on it.
QByteArray paintPicture(QRgb colour, qint64 number) {
    QImage image(400, 400, QImage::Format_RGB32);
    const QColor base(colour);
    image.fill(base.lighter(175));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const int variant = int(number % 3);
        painter.setPen(Qt::NoPen);
        painter.setBrush(base);
        QPainterPath shape;
        if (variant == 0) { // a bottle
            shape.addRoundedRect(QRectF(120, 150, 160, 200), 36, 36);
            shape.addRect(QRectF(175, 95, 50, 60));
            painter.drawPath(shape);
            painter.setBrush(base.darker(160));
            painter.drawRoundedRect(QRectF(160, 60, 80, 45), 10, 10);
        } else if (variant == 1) { // a box with a ribbon
            painter.drawRoundedRect(QRectF(90, 130, 220, 200), 14, 14);
            painter.setBrush(base.lighter(140));
            painter.drawRect(QRectF(185, 130, 30, 200));
            painter.drawRect(QRectF(90, 215, 220, 30));
        } else { // a round jar
            painter.drawEllipse(QRectF(100, 140, 200, 200));
            painter.setBrush(base.darker(150));
            painter.drawRoundedRect(QRectF(130, 100, 140, 55), 12, 12);
        }
        painter.setPen(QColor(Qt::white));
        QFont font = painter.font();
        font.setPixelSize(34);
        font.setBold(true);
        painter.setFont(font);
        if (number > 0)
            painter.drawText(QRectF(0, 200, 400, 80), Qt::AlignCenter, QString::number(number / 10));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The same photo, painted and encoded once per program: painting them was a twentieth of a journey's time.
QByteArray drawPicture(QRgb colour, qint64 number) {
    return MediaRoutes::drawnOnce(QStringLiteral("catalogue photo %1 %2").arg(colour).arg(number),
                                  [colour, number] { return paintPicture(colour, number); });
}

// A path of this backend at the origin; any other value as it is.
void atOrigin(Json& value, const std::string& origin) {
    if (value.is_string() && value.get<std::string>().starts_with('/'))
        value = origin + value.get<std::string>();
}

} // namespace catalog_seed

KeptLists CatalogRoutes::keptLists() {
    return {heldList("catalog.products", products), heldList("catalog.classifications", classifications)};
}

Json CatalogRoutes::classificationsAt(const QString& origin) {
    Json list = Json::array();
    for (const auto& c : catalog_seed::kClassifications) {
        Json shown = catalog_seed::classification(c, c.id - 20);
        catalog_seed::atOrigin(shown["photoUrlstring"], origin.toStdString());
        list.push_back(shown);
    }
    return list;
}

Json CatalogRoutes::demoProducts() {
    // Made once: every test's backend starts with the same catalogue, and a copy costs a fraction of
    // building its texts again.
    static const Json seeded = [] {
        using namespace catalog_seed;
        Json list = Json::array();
        qint64 id = 1;
        // Interleaved the way a store adds its range over time: one size of every line, then the next size.
        for (const Name& edition : kEditions)
            for (int size = 0; size < 3; ++size)
                for (int k = 0; k < 8; ++k)
                    for (const Name& line : kLines[k]) {
                        list.push_back(product(id, kClassifications[k], line, size, edition, id));
                        ++id;
                    }
        return list;
    }();
    return seeded;
}

Json CatalogRoutes::demoPaymentMeans() {
    const auto mean = [](qint64 id, const char* titleEn, const char* titleAr, qint64 gatewayId,
                         const char* gatewayEn, const char* gatewayAr, bool restricted) {
        return Json{{"id", id},
                    {"isRestricted", restricted},
                    {"paymentMean", Json{{"id", id}, {"titleEn", titleEn}, {"titleAr", titleAr}}},
                    {"getwayMean", Json{{"id", gatewayId},
                                        {"paymentGetwayId", gatewayId},
                                        {"paymentGetway", Json{{"id", gatewayId},
                                                               {"getwayNameEn", gatewayEn},
                                                               {"getwayNameAr", gatewayAr}}}}}};
    };
    return Json::array({mean(1, "Cash on delivery", "الدفع عند الاستلام", 1, "Store", "المتجر", false),
                        mean(2, "Card", "بطاقة", 3, "Thawani", "ثواني", false),
                        mean(3, "Instalments", "تقسيط", 4, "Tamara", "تمارا", true)});
}

Json CatalogRoutes::search(const RecordedRequest& request, const QString& text, int perType) const {
    const QString origin = request.origin();
    using namespace catalog_seed;
    const QString needle = text.trimmed();
    Json products = Json::array();
    Json orders = Json::array();
    Json customers = Json::array();
    Json classifications = Json::array();
    Json discounts = Json::array();
    const auto room = [perType](const Json& list) { return int(list.size()) < perType; };
    if (!needle.isEmpty()) {
        for (const Json& p : this->products) {
            const QString en = textOf(p.value("productNameEn", Json()));
            const QString ar = textOf(p.value("productNameAr", Json()));
            if (!room(products) || !(en.contains(needle, Qt::CaseInsensitive) || ar.contains(needle)))
                continue;
            Json hit{
                {"id", p.value("id", Json())}, {"nameEn", en.toStdString()}, {"nameAr", ar.toStdString()}};
            const Json photos = p.value("productPhotoDTOs", Json::array());
            Json photo =
                photos.is_array() && !photos.empty() ? photos[0].value("imageURLString", Json()) : Json();
            atOrigin(photo, origin.toStdString());
            hit["photoUrl"] = photo;
            products.push_back(std::move(hit));
        }
        if (orderHits) orders = orderHits(request, needle, perType);
        if (customerHits) customers = customerHits(request, needle, perType);
        for (const Json& c : this->classifications) {
            const QString en = textOf(c.value("classificationNameEn", Json()));
            const QString ar = textOf(c.value("classificationNameAr", Json()));
            if (!room(classifications) || !(en.contains(needle, Qt::CaseInsensitive) || ar.contains(needle)))
                continue;
            Json photo = c.value("photoUrlstring", Json());
            atOrigin(photo, origin.toStdString());
            classifications.push_back(Json{{"id", c.value("id", Json())},
                                           {"nameEn", en.toStdString()},
                                           {"nameAr", ar.toStdString()},
                                           {"photoUrl", photo}});
        }
        if (discountHits) discounts = discountHits(request, needle, perType);
    }
    return Json{{"products", products},
                {"orders", orders},
                {"customers", customers},
                {"classifications", classifications},
                {"discounts", discounts}};
}

CatalogRoutes::CatalogRoutes(TestBackend& backend)
    : classifications(classificationsAt(QString()))
    , products(demoProducts())
    , paymentMeans(demoPaymentMeans()) {
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const Write edit{kArea};
    backend.serve(get, QLatin1String(kClassificationsPath), [this](const RecordedRequest& request) {
        if (!AuthRoutes::isDemoMerchant(request)) return Answer::envelope(Json::array());
        Json list = classifications;
        for (Json& c : list)
            if (c.is_object() && c.contains("photoUrlstring"))
                catalog_seed::atOrigin(c["photoUrlstring"], request.origin().toStdString());
        return Answer::envelope(list);
    });
    backend.serve(post, QLatin1String(kSearchPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        const Json text = body.is_object() ? body.value("Text", Json()) : Json();
        const Json limit = body.is_object() ? body.value("PerTypeLimit", Json(6)) : Json(6);
        if (!text.is_string())
            return Answer::envelope(nullptr, false,
                                    request.inLanguage(QStringLiteral("Type something to search for"),
                                                       QStringLiteral("اكتب ما تريد البحث عنه")));
        const int perType = limit.is_number_integer() ? qBound(1, limit.get<int>(), 50) : 6;
        const QString needle =
            AuthRoutes::isDemoMerchant(request) ? QString::fromStdString(text.get<std::string>()) : QString();
        return Answer::envelope(search(request, needle, perType));
    });
    backend.serve(get, QLatin1String(kPaymentMeansPath), [this](const RecordedRequest& request) {
        const bool restrictedOnly =
            QUrlQuery(request.query).queryItemValue(QStringLiteral("restrictedOnly")) == u"true";
        Json list = Json::array();
        for (const Json& mean : paymentMeans)
            if (!restrictedOnly || mean.value("isRestricted", false)) list.push_back(mean);
        return Answer::envelope(list);
    });
    backend.serve(post, QLatin1String(kProductsPath), [this](const RecordedRequest& request) {
        if (!AuthRoutes::isDemoMerchant(request)) return Answer::envelope(Json::array());
        return Answer::envelope(page(request.json(), request.origin()));
    });
    backend.serve(edit, QLatin1String(kDisplayOrderPath),
                  [this](const RecordedRequest& request) { return moveProducts(request.json()); });
    backend.serve(edit, QLatin1String(kDeleteProductPath), [this](const RecordedRequest& request) {
        bool ok = false;
        const qint64 id =
            QUrlQuery(request.query).queryItemValue(QStringLiteral("productID")).toLongLong(&ok);
        const qsizetype at = ok ? catalog_seed::indexOfId(products, id) : -1;
        if (at < 0) return Answer::envelope(nullptr, false, QStringLiteral("Product not found"));
        if (const qint64 reserved = reservedOf(products[size_t(at)]); reserved > 0)
            return Answer::envelope(
                nullptr, false,
                request.inLanguage(QStringLiteral("Has %1 reserved in pending orders").arg(reserved),
                                   QStringLiteral("يحتوي على %1 محجوزة في طلبات قيد التنفيذ").arg(reserved)));
        products.erase(products.begin() + at);
        return Answer::envelope(nullptr);
    });
    backend.serve(edit, QLatin1String(kUpdateProductPath),
                  [this](const RecordedRequest& request) { return updateProduct(request); });
    backend.setPrefixHandler(get, QLatin1String(kImagesPrefix), [](const RecordedRequest& request) {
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
    backend.setPrefixHandler(get, QLatin1String(kPicturesPrefix), [this](const RecordedRequest& request) {
        const QByteArray bytes = picture(request.path.mid(qsizetype(qstrlen(kPicturesPrefix))));
        if (bytes.isEmpty()) return Answer::withStatus(404);
        Answer answer;
        answer.headers = {{"Content-Type", "image/png"}, {"Cache-Control", "max-age=86400"}};
        answer.body = bytes;
        return answer;
    });
}

Json CatalogRoutes::page(const Json& body, const QString& origin) const {
    using namespace catalog_seed;
    const qint64 index = std::max<qint64>(0, idOf(body, "pageIndex").value_or(0));
    const qint64 size = std::max<qint64>(1, idOf(body, "pageSize").value_or(20));
    const std::optional<qint64> classificationId = idOf(body, "classificationID");
    const bool showZeros = flagOf(body, "showZeros", true);
    const bool showInactive = flagOf(body, "showInactive", true);
    const QString search = body.is_object() ? textOf(body.value("search", Json())).trimmed() : QString();
    const Json inventoryIds = body.is_object() ? body.value("inventoryIDs", Json()) : Json();

    Json out = Json::array();
    qint64 skipped = 0;
    for (const Json& p : products) {
        if (classificationId && p.value("classificationID", Json()) != Json(*classificationId)) continue;
        if (!showInactive && !p.value("isActive", true)) continue;
        if (!showZeros && p.value("enableInventoryTracking", true) && stockIn(p, inventoryIds) == 0) continue;
        if (!search.isEmpty() && !matches(shown(p, {}), search)) continue;
        if (skipped++ < index * size) continue;
        Json answer = shown(p, origin);
        // The stock side moves the quantities; what is free follows them.
        for (Json& row : answer["inventoryQTYs"])
            row["unReservedQTY"] = row.value("qty", qint64(0)) - row.value("reservedQTY", qint64(0));
        if (allowedMeansOf)
            answer["allowedMerchantPaymentMeanIDs"] = allowedMeansOf(answer.value("id", qint64(0)));
        out.push_back(std::move(answer));
        if (qint64(out.size()) == size) break;
    }
    return out;
}

namespace catalog_seed {
const Json* byId(const Json* list, const Json& id) {
    if (!list || !list->is_array() || id.is_null()) return nullptr;
    for (const Json& record : *list)
        if (record.is_object() && record.value("id", Json()) == id) return &record;
    return nullptr;
}
} // namespace catalog_seed

const Json* CatalogRoutes::productById(const Json& id) const {
    return catalog_seed::byId(&products, id);
}

qint64 CatalogRoutes::reservedOf(const Json& product) {
    qint64 reserved = 0;
    for (const Json& line : product.value("inventoryQTYs", Json::array()))
        if (line.is_object() && line.value("reservedQTY", Json()).is_number())
            reserved += line["reservedQTY"].get<qint64>();
    return reserved;
}

Json CatalogRoutes::shown(Json product, const QString& origin) const {
    using catalog_seed::atOrigin;
    if (!product.is_object()) return product;
    const std::string base = origin.toStdString();
    const auto join = [&product](const char* key, const Json* record,
                                 std::initializer_list<const char*> keys) {
        if (!record) return;
        Json& shown = product[key];
        if (!shown.is_object()) shown = Json{{"id", (*record)["id"]}};
        for (const char* k : keys)
            if (record->contains(k)) shown[k] = (*record)[k];
    };
    join("classification", catalog_seed::byId(&classifications, product.value("classificationID", Json())),
         {"classificationNameEn", "classificationNameAr", "photoUrlstring", "isActive", "taxPercentage"});
    join("brand", catalog_seed::byId(brands, product.value("brandID", Json())),
         {"nameEn", "nameAr", "imageURLString"});
    if (product.contains("productPhotoDTOs") && product["productPhotoDTOs"].is_array())
        for (Json& photo : product["productPhotoDTOs"])
            if (photo.contains("imageURLString")) atOrigin(photo["imageURLString"], base);
    if (product.contains("classification") && product["classification"].is_object())
        atOrigin(product["classification"]["photoUrlstring"], base);
    if (product.contains("brand") && product["brand"].is_object())
        atOrigin(product["brand"]["imageURLString"], base);
    return product;
}

Answer CatalogRoutes::moveProducts(const Json& body) {
    using namespace catalog_seed;
    const std::optional<qint64> target = idOf(body, "TargetProductId");
    if (!target || indexOfId(products, *target) < 0 || !body.contains("ProductIdsToMove") ||
        !body["ProductIdsToMove"].is_array())
        return Answer::envelope(nullptr, false, QStringLiteral("Product not found"));
    Json moved = Json::array();
    for (const Json& id : body["ProductIdsToMove"]) {
        if (!id.is_number_integer() || id.get<qint64>() == *target)
            return Answer::envelope(nullptr, false, QStringLiteral("A product cannot move before itself"));
        const qsizetype at = indexOfId(products, id.get<qint64>());
        if (at < 0) continue;
        moved.push_back(products[size_t(at)]);
        products.erase(products.begin() + at);
    }
    const qsizetype before = indexOfId(products, *target);
    products.insert(products.begin() + before, moved.begin(), moved.end());
    qint64 order = 1;
    for (Json& p : products)
        p["displayOrder"] = order++;
    return Answer::envelope(nullptr);
}

void CatalogRoutes::applyProductKeys(Json& p, const Json& body) {
    static const std::pair<const char*, const char*> keys[] = {
        {"ProductNameEn", "productNameEn"},
        {"ProductNameAr", "productNameAr"},
        {"DescriptionEn", "descriptionEn"},
        {"DescriptionAr", "descriptionAr"},
        {"ShortDescriptionEn", "shortDescriptionEn"},
        {"ShortDescriptionAr", "shortDescriptionAr"},
        {"IsActive", "isActive"},
        {"SellingPrice", "sellingPrice"},
        {"InternalBarcode", "internalBarcode"},
        {"ExternalBarcode", "externalBarcode"},
        {"EnableInventoryTracking", "enableInventoryTracking"},
        {"Weight", "weight"},
        {"Length", "length"},
        {"Width", "width"},
        {"Height", "height"},
        {"IsDangerousGoods", "isDangerousGoods"},
    };
    for (const auto& [from, to] : keys)
        if (body.contains(from) && !body[from].is_null()) p[to] = body[from];
    p["lastModifiedDate"] =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
}

Answer CatalogRoutes::updateProduct(const RecordedRequest& request) {
    using namespace catalog_seed;
    const Json body = request.json();
    const std::optional<qint64> id = idOf(body, "Id");
    const qsizetype at = id ? indexOfId(products, *id) : -1;
    if (at < 0)
        return Answer::envelope(
            nullptr, false,
            request.inLanguage(QStringLiteral("Product not found"), QStringLiteral("المنتج غير موجود")));
    Json& p = products[size_t(at)];
    applyProductKeys(p, body);
    if (updateDetails) updateDetails(p, body, request);
    return Answer::envelope(nullptr);
}

QByteArray CatalogRoutes::picture(const QString& name) {
    if (auto found = m_pictures.constFind(name); found != m_pictures.cend()) return *found;
    bool ok = false;
    const qint64 photoId = name.endsWith(QLatin1String(".png")) ? name.chopped(4).toLongLong(&ok) : 0;
    const qsizetype at = ok ? catalog_seed::indexOfId(products, photoId / 10) : -1;
    if (at < 0) return {};
    QRgb colour = 0;
    const Json classificationId = products[size_t(at)].value("classificationID", Json());
    for (const auto& c : catalog_seed::kClassifications)
        if (classificationId == Json(c.id)) colour = c.colour;
    if (colour == 0) return {};
    const QByteArray bytes = catalog_seed::drawPicture(colour, photoId);
    m_pictures.insert(name, bytes);
    return bytes;
}

} // namespace velmora::testbackend
