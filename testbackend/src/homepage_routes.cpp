#include "homepage_routes.h"

#include "auth_routes.h"
#include "catalog_routes.h"
#include "kept_files.h"
#include "test_backend.h"

#include <QDateTime>

namespace velmora::testbackend {

namespace homepage_seed {

struct Pair {
    const char* en;
    const char* ar;
};

Json tool(qint64 type, const char* key, Pair name) {
    return Json{{"typeID", type}, {"keyName", key}, {"nameEn", name.en}, {"nameAr", name.ar}};
}
Json toggle(const char* key, Pair name, bool on) {
    Json out = tool(1, key, name);
    out["toggleDefaultValue"] = on;
    return out;
}
Json number(const char* key, Pair name, qint64 value) {
    Json out = tool(2, key, name);
    out["numberDefaultValue"] = value;
    return out;
}
Json color(const char* key, Pair name, const char* value) {
    Json out = tool(3, key, name);
    out["colorDefaultValue"] = value;
    return out;
}
Json text(const char* key, Pair name, Pair value, const char* options = nullptr) {
    Json out = tool(8, key, name);
    out["textValueEn"] = value.en;
    out["textValueAr"] = value.ar;
    if (options) out["options"] = options;
    return out;
}
// A hidden tool in which a block keeps a value of its own.
Json holder(const char* key, const char* marker) {
    return text(key, {key, key}, {"", ""}, marker);
}
Json section(const char* id, Pair name, bool main, const char* table, qint64 styleID, Json tools,
             Json sections = nullptr) {
    return Json{{"sectionID", id},           {"sectionNameEn", name.en},       {"sectionNameAr", name.ar},
                {"isMainSection", main},     {"sectionTable", table},          {"styleID", styleID},
                {"tools", std::move(tools)}, {"sections", std::move(sections)}};
}

const char* const kAccents[] = {"#8b1e3fff", "#1f4e79ff", "#2e7d32ff"};

const char* accentOf(qint64 style) {
    return kAccents[size_t(std::clamp<qint64>(style, 1, 3) - 1)];
}

// The buttons of a block, a reference to the store's button styles.
Json buttons(qint64 style) {
    return section("buttons", {"Buttons", "الأزرار"}, false, "Themingbuttons", style, nullptr,
                   Json::array({section(
                       "buttonsMain", {"Buttons", "الأزرار"}, true, "Themingbuttons", style,
                       Json::array({color("ButtonColor", {"Button colour", "لون الزر"}, accentOf(style)),
                                    number("ButtonRadius", {"Corner roundness", "استدارة الزوايا"},
                                           style == 2 ? 0 : 6)}))}));
}

struct Department {
    const char* table;
    Pair name;
    int styles;
};
const Department kDepartments[] = {
    {"Themingcarousel", {"Carousel", "الشرائح المتحركة"}, 2},
    {"Themingadvertise", {"Pictures", "الصور"}, 3},
    {"Themingclassification", {"Classifications", "التصنيفات"}, 2},
    {"Themingratings", {"Customer ratings", "تقييمات العملاء"}, 2},
    {"Themingfaq", {"Questions", "الأسئلة الشائعة"}, 2},
};

Json mainTools(const QString& table, qint64 style) {
    if (table == u"Themingcarousel")
        return Json::array(
            {toggle("Autoplay", {"Move by itself", "تحرك تلقائي"}, true),
             number("SlideSeconds", {"Seconds per slide", "ثوانٍ لكل شريحة"}, style == 1 ? 5 : 7),
             toggle("ShowDots", {"Slide dots", "نقاط الشرائح"}, style == 1),
             number("maxWidth", {"Width", "العرض"}, 1400),
             number("maxHeight", {"Height", "الارتفاع"}, style == 1 ? 450 : 520)});
    if (table == u"Themingadvertise")
        return Json::array(
            {number("maxWidth", {"Width", "العرض"}, 1200), number("maxHeight", {"Height", "الارتفاع"}, 400),
             number("gappingAmount", {"Gap between pictures", "المسافة بين الصور"}, style == 3 ? 0 : 20),
             number("CornerRadius", {"Corner roundness", "استدارة الزوايا"}, style == 2 ? 0 : 12),
             toggle("ShowTitles", {"Picture titles", "عناوين الصور"}, style != 3)});
    if (table == u"Themingclassification")
        return Json::array(
            {number("ItemsPerRow", {"Classifications per row", "تصنيفات في الصف"}, style == 1 ? 6 : 4),
             toggle("ShowNames", {"Show names", "عرض الأسماء"}, true),
             color("CircleColor", {"Circle colour", "لون الدائرة"}, accentOf(style)),
             holder("selectedClassifications_Text", "d_ClassificationPicker")});
    if (table == u"Themingratings")
        return Json::array(
            {number("RatingsCount", {"Ratings shown", "عدد التقييمات"}, style == 1 ? 6 : 9),
             color("StarColor", {"Star colour", "لون النجوم"}, "#f5a623ff"),
             toggle("ShowDate", {"Rating date", "تاريخ التقييم"}, style == 1),
             text("RatingsTitle", {"Title", "العنوان"}, {"What our customers say", "آراء عملائنا"}, "max_60"),
             holder("selectedRatings_Text", "d_RatingsPicker")});
    if (table == u"Themingfaq")
        return Json::array({text("FaqTitle", {"Title", "العنوان"},
                                 {"Frequently asked questions", "الأسئلة الشائعة"}, "max_60"),
                            toggle("OpenFirst", {"First question open", "فتح السؤال الأول"}, style == 1),
                            color("FaqAccent", {"Accent colour", "اللون المميز"}, accentOf(style)),
                            holder("faqItems_Text", "d_FaqEditor")});
    return Json::array();
}

const Department* departmentOf(const QString& table) {
    for (const Department& d : kDepartments)
        if (table == QLatin1String(d.table)) return &d;
    return nullptr;
}

// A saved section list as the dashboard writes it: the main section's values, and the buttons' style.
std::string saved(const char* table, qint64 style, Json tools,
                  std::optional<qint64> buttonStyle = std::nullopt) {
    Json sections = Json::array({Json{{"sectionID", "main"},
                                      {"sectionNameEn", nullptr},
                                      {"sectionNameAr", nullptr},
                                      {"isMainSection", true},
                                      {"sectionTable", table},
                                      {"styleID", style},
                                      {"tools", std::move(tools)}}});
    if (buttonStyle)
        sections.push_back(Json{{"sectionID", "buttons"},
                                {"sectionNameEn", "Buttons"},
                                {"sectionNameAr", "الأزرار"},
                                {"isMainSection", false},
                                {"sectionTable", "Themingbuttons"},
                                {"styleID", *buttonStyle},
                                {"tools", Json::object()}});
    return sections.dump();
}

Json block(qint64 id, qint64 type, std::optional<qint64> style, std::optional<std::string> parameters,
           qint64 index) {
    return Json{{"id", id},
                {"typeID", type},
                {"menuListID", nullptr},
                {"advertiseID", nullptr},
                {"isActive", true},
                {"index", index},
                {"styleID", style ? Json(*style) : Json()},
                {"styleParameters", parameters ? Json(*parameters) : Json()}};
}

Json picture(qint64 id, const char* image, Pair title, const char* link, qint64 order) {
    return Json{{"id", id},
                {"imageURLString", std::string(CatalogRoutes::kImagesPrefix) + image},
                {"link", link},
                {"titleEn", title.en},
                {"titleAr", title.ar},
                {"descriptionEn", nullptr},
                {"descriptionAr", nullptr},
                {"productsIDs", nullptr},
                {"typeID", nullptr},
                {"sortBy", nullptr},
                {"displayOrder", order}};
}

QString nowText() {
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// The extension an uploaded picture is kept under: the file type the editor sent ("png", "JPG"), or "png"
// for a type that names no picture.
QString pictureExtension(const QByteArray& fileType) {
    const QString type = QString::fromUtf8(fileType).trimmed().toLower();
    for (const char* known : {"png", "jpg", "jpeg", "gif", "webp", "bmp"})
        if (type == QLatin1String(known)) return type;
    return QStringLiteral("png");
}

// ---- a ZIP file of one stored entry ----

quint32 crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put16(QByteArray& out, quint32 v) {
    out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}
void put32(QByteArray& out, quint32 v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
quint32 get16(const QByteArray& in, qsizetype at) {
    return quint8(in[at]) | (quint32(quint8(in[at + 1])) << 8);
}
quint32 get32(const QByteArray& in, qsizetype at) {
    return get16(in, at) | (get16(in, at + 2) << 16);
}

QByteArray zipOf(const QByteArray& name, const QByteArray& data) {
    const quint32 crc = crc32(data);
    QByteArray out;
    put32(out, 0x04034b50);
    put16(out, 20);
    put16(out, 0);
    put16(out, 0); // stored
    put16(out, 0);
    put16(out, 0x21);
    put32(out, crc);
    put32(out, quint32(data.size()));
    put32(out, quint32(data.size()));
    put16(out, quint32(name.size()));
    put16(out, 0);
    out += name + data;
    const qsizetype central = out.size();
    put32(out, 0x02014b50);
    put16(out, 20);
    put16(out, 20);
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    put16(out, 0x21);
    put32(out, crc);
    put32(out, quint32(data.size()));
    put32(out, quint32(data.size()));
    put16(out, quint32(name.size()));
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    put32(out, 0);
    put32(out, 0);
    out += name;
    const qsizetype centralSize = out.size() - central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    put32(out, quint32(centralSize));
    put32(out, quint32(central));
    put16(out, 0);
    return out;
}

// The first entry of a ZIP file written as zipOf writes it; none for anything else.
std::optional<QByteArray> firstEntry(const QByteArray& zip) {
    if (zip.size() < 30 || get32(zip, 0) != 0x04034b50 || get16(zip, 8) != 0) return std::nullopt;
    const quint32 size = get32(zip, 18);
    const qsizetype start = 30 + qsizetype(get16(zip, 26)) + qsizetype(get16(zip, 28));
    if (start + qsizetype(size) > zip.size()) return std::nullopt;
    const QByteArray data = zip.mid(start, size);
    if (crc32(data) != get32(zip, 14)) return std::nullopt;
    return data;
}

constexpr auto kStructureEntry = "homepage-structure.json";

} // namespace homepage_seed

using namespace homepage_seed;

KeptLists HomepageRoutes::keptLists() {
    return {heldList("homepage.homepages", homepages)};
}

QStringList HomepageRoutes::blockDepartments() {
    QStringList out;
    for (const Department& d : kDepartments)
        out << QLatin1String(d.table);
    return out;
}

int HomepageRoutes::styleCount(const QString& table) {
    const Department* d = departmentOf(table);
    return d ? d->styles : 0;
}

Json HomepageRoutes::sectionsOf(const QString& table, qint64 style) {
    const Department* d = departmentOf(table);
    if (!d) return Json::array();
    Json sections = Json::array({section("main", d->name, true, d->table, style, mainTools(table, style))});
    if (table == u"Themingcarousel" || table == u"Themingratings") sections.push_back(buttons(style));
    return sections;
}

Json HomepageRoutes::demoHomepage() {
    Json components = Json::array();
    Json carousel =
        block(1, 4, 1, saved("Themingcarousel", 1, Json{{"SlideSeconds", 6}, {"ShowDots", true}}, 2), 0);
    carousel["advertiseID"] = 11;
    components.push_back(carousel);
    Json menu = block(2, 1, 2, saved("Themingmenulist", 2, Json{{"ItemsPerRow", 4}}), 1);
    menu["menuListID"] = 21;
    components.push_back(menu);
    components.push_back(
        block(3, 2, 1,
              saved("Themingclassification", 1,
                    Json{{"ItemsPerRow", 5},
                         {"selectedClassifications_Text", Json{{"en", "21,26"}, {"ar", "21,26"}}}}),
              2));
    Json mosaic = block(
        4, 7, 1,
        saved("Themingadvertise", 1, Json{{"maxWidth", 1200}, {"maxHeight", 400}, {"gappingAmount", 20}}), 3);
    mosaic["advertiseID"] = 12;
    components.push_back(mosaic);
    components.push_back(block(5, 3, std::nullopt, std::nullopt, 4));
    components.push_back(block(6, 11, 1, saved("Themingratings", 1, Json{{"RatingsCount", 8}}, 1), 5));
    const Json questions = Json::array(
        {Json{{"questionEn", "How long does delivery take?"},
              {"questionAr", "كم يستغرق التوصيل؟"},
              {"answerEn", "Orders inside Muscat arrive the next day; the rest of Oman within three days."},
              {"answerAr", "تصل الطلبات داخل مسقط في اليوم التالي، وباقي محافظات عُمان خلال ثلاثة أيام."}},
         Json{{"questionEn", "Can I return a perfume?"},
              {"questionAr", "هل يمكنني إرجاع العطر؟"},
              {"answerEn", "Unopened bottles can be returned within 14 days of delivery."},
              {"answerAr", "يمكن إرجاع العبوات غير المفتوحة خلال 14 يوماً من التوصيل."}}});
    const std::string faqText = questions.dump();
    components.push_back(
        block(7, 12, 1,
              saved("Themingfaq", 1, Json{{"faqItems_Text", Json{{"en", faqText}, {"ar", faqText}}}}), 6));

    const Json products = CatalogRoutes::demoProducts();
    Json listIds = Json::array();
    for (size_t i = 0; i < std::min<size_t>(4, products.size()); ++i)
        listIds.push_back(products[i]["id"]);
    const Json menuLists = Json::array({Json{{"id", 21},
                                             {"nameEn", "Best sellers"},
                                             {"nameAr", "الأكثر مبيعاً"},
                                             {"shuffle", false},
                                             {"inStockFirst", true},
                                             {"sourceTypeID", 1},
                                             {"productsToDisplay", 8},
                                             {"lastModifiedDate", "2026-11-28T09:30:00"},
                                             {"productsIDs", listIds}}});
    const Json advertises = Json::array(
        {Json{{"id", 11},
              {"advertiseNameEn", "Winter collection"},
              {"advertiseNameAr", "تشكيلة الشتاء"},
              {"type", 4},
              {"advertiseItemsDTOs",
               Json::array({picture(111, "oud-royale.png", {"Oud Royale", "عود رويال"}, "/products/1", 0),
                            picture(112, "rose-attar.png", {"Rose attar", "عطر الورد"}, "/products/2", 1)})}},
         Json{{"id", 12},
              {"advertiseNameEn", "Gift sets"},
              {"advertiseNameAr", "أطقم الهدايا"},
              {"type", 7},
              {"advertiseItemsDTOs",
               Json::array({picture(121, "gift-set.png", {"Gift sets", "أطقم الهدايا"}, "/offers", 0),
                            picture(122, "amber-musk.png", {"Amber musk", "مسك العنبر"}, "/products/3", 1),
                            picture(123, "oud-royale.png", {"Oud", "العود"}, "/products/1", 2)})}}});
    return Json{{"components", components},
                {"menuLists", menuLists},
                {"advertises", advertises},
                {"theming", Json::object()}};
}

Json HomepageRoutes::answered(const Json& record, const QString& origin) const {
    const auto findById = [&](const char* list, const Json& id) -> Json {
        if (!id.is_number_integer() || !record.contains(list)) return nullptr;
        for (const Json& entry : record[list])
            if (entry.value("id", Json()) == id) return entry;
        return nullptr;
    };
    // A menu list names its products by id; the answer shows each as the catalogue holds it now.
    const Json seeded = catalog ? Json() : CatalogRoutes::demoProducts();
    const auto productsOf = [&](const Json& ids) {
        Json products = Json::array();
        for (const Json& id : ids.is_array() ? ids : Json::array()) {
            const Json* product = nullptr;
            if (catalog) {
                product = catalog->productById(id);
            } else {
                for (const Json& p : seeded)
                    if (p.value("id", Json()) == id) product = &p;
            }
            if (!product) continue;
            Json shown = catalog ? catalog->shown(*product, origin) : *product;
            if (!catalog)
                for (Json& photo : shown["productPhotoDTOs"]) {
                    const Json address = photo.value("imageURLString", Json());
                    if (address.is_string() && address.get<std::string>().starts_with('/'))
                        photo["imageURLString"] = origin.toStdString() + address.get<std::string>();
                }
            products.push_back(std::move(shown));
        }
        return products;
    };
    Json components = Json::array();
    for (Json component : record.value("components", Json::array())) {
        component["menuList"] = findById("menuLists", component.value("menuListID", Json()));
        if (component["menuList"].is_object())
            component["menuList"]["products"] =
                productsOf(component["menuList"].value("productsIDs", Json()));
        Json advertise = findById("advertises", component.value("advertiseID", Json()));
        if (advertise.is_object() && advertise.contains("advertiseItemsDTOs"))
            for (Json& item : advertise["advertiseItemsDTOs"]) {
                const Json address = item.value("imageURLString", Json());
                if (address.is_string() && address.get<std::string>().starts_with('/'))
                    item["imageURLString"] = origin.toStdString() + address.get<std::string>();
                // A picture keeps its chosen products as ids joined with ","; the answer shows the products.
                const Json ids = item.value("productsIDs", Json());
                Json listed = ids.is_array() ? ids : Json::array();
                if (ids.is_string())
                    for (const QString& id :
                         QString::fromStdString(ids.get<std::string>()).split(u',', Qt::SkipEmptyParts)) {
                        bool number = false;
                        const qint64 value = id.trimmed().toLongLong(&number);
                        if (number) listed.push_back(value);
                    }
                item["products"] = productsOf(listed);
            }
        component["advertise"] = advertise;
        component["sections"] = nullptr;
        components.push_back(std::move(component));
    }
    return Json{{"components", components}, {"theming", nullptr}};
}

Json& HomepageRoutes::homepageOf(const RecordedRequest& request) {
    const std::string key = std::to_string(
        AuthRoutes::isDemoMerchant(request) ? AuthRoutes::kDemoMerchantId : *AuthRoutes::merchantOf(request));
    if (!homepages.contains(key) || !homepages[key].is_object())
        homepages[key] = AuthRoutes::isDemoMerchant(request) ? demoHomepage()
                                                             : Json{{"components", Json::array()},
                                                                    {"menuLists", Json::array()},
                                                                    {"advertises", Json::array()},
                                                                    {"theming", Json::object()}};
    return homepages[key];
}

HomepageRoutes::HomepageRoutes(TestBackend& backend) {
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const Write edit{kArea};

    backend.serve(get, QLatin1String(kGetHomePagePath), [this](const RecordedRequest& request) {
        return Answer::envelope(answered(homepageOf(request), request.origin()));
    });
    backend.serve(edit, QLatin1String(kUpdateHomePagePath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object() || !body.value("components", Json()).is_array())
            return Answer::envelope(nullptr, false, QStringLiteral("Invalid homepage"));
        Json& record = homepageOf(request);
        qint64 last = nextIdIn(record["components"]);
        Json components = Json::array();
        for (const Json& sent : body["components"]) {
            if (!sent.is_object()) continue;
            const Json type = sent.value("typeID", Json());
            if (!type.is_number_integer() || type.get<qint64>() < 1 || type.get<qint64>() > 12)
                return Answer::envelope(nullptr, false, QStringLiteral("Invalid component type"));
            Json kept = block(0, type.get<qint64>(), std::nullopt, std::nullopt, qint64(components.size()));
            kept["id"] = sent.value("id", Json()).is_number_integer() ? sent["id"] : Json(last++);
            for (const char* key : {"styleID", "menuListID", "advertiseID", "isActive", "styleParameters"})
                kept[key] = sent.value(key, Json());
            kept["index"] = components.size();
            components.push_back(std::move(kept));
        }
        record["components"] = components;
        // A null list of the theme is left as it was.
        const Json theming = body.value("theming", Json());
        if (theming.is_object())
            for (const auto& [key, value] : theming.items())
                if (!value.is_null()) record["theming"][key] = value;
        return Answer::envelope(answered(record, request.origin()), true,
                                QStringLiteral("Updated Successfully"));
    });
    backend.serve(edit, QLatin1String(kSetEnabledPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object() || !body.value("IsActive", Json()).is_boolean())
            return Answer::envelope(nullptr, false, QStringLiteral("Invalid status"));
        Json* profile = profileOf ? profileOf(request) : nullptr;
        if (!profile) return Answer::envelope(nullptr, false, QStringLiteral("Store not found"));
        (*profile)["isProductsPageEnabled"] = !body["IsActive"].get<bool>();
        return Answer::envelope(nullptr, true, QStringLiteral("Updated Successfully"));
    });
    backend.serve(get, QLatin1String(kExportPath), [this](const RecordedRequest& request) {
        if (exportStatus && *exportStatus != 200) return Answer::withStatus(*exportStatus);
        Answer answer;
        answer.headers = {{"Content-Type", "application/zip"}};
        answer.body = zipOf(kStructureEntry, QByteArray::fromStdString(homepageOf(request).dump()));
        return answer;
    });
    backend.serve(Write{kArea, true}, QLatin1String(kImportPath), [this](const RecordedRequest& request) {
        QByteArray file;
        for (const FormPart& part : request.formParts())
            if (part.name == u"file") file = part.body;
        imports.append(file);
        const auto entry = firstEntry(file);
        const Json structure = entry ? Json::parse(entry->toStdString(), nullptr, false) : Json();
        if (!structure.is_object() || !structure.value("components", Json()).is_array())
            return Answer::json(
                Json{{"success", false},
                     {"message", request
                                     .inLanguage(QStringLiteral("The file is not a homepage structure."),
                                                 QStringLiteral("الملف ليس هيكلاً للصفحة الرئيسية."))
                                     .toStdString()}});
        homepageOf(request) = structure;
        return Answer::json(Json{{"success", true}, {"message", nullptr}});
    });

    // ---- the content of the blocks ----
    backend.serve(edit, QLatin1String(kCreateMenuListPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object()) return Answer::envelope(nullptr, false, QStringLiteral("Invalid menu list"));
        Json& lists = homepageOf(request)["menuLists"];
        const qint64 id = nextIdIn(lists, 100);
        Json list{{"id", id}};
        list["nameEn"] = body.value("NameEn", Json());
        list["nameAr"] = body.value("NameAr", Json());
        list["shuffle"] = body.value("Shuffle", Json());
        list["inStockFirst"] = body.value("InStockFirst", Json());
        list["sourceTypeID"] = body.value("SourceTypeID", Json());
        list["productsToDisplay"] = body.value("ProductsToDisplay", Json());
        list["productsIDs"] = body.value("ProductsIDs", Json::array());
        list["lastModifiedDate"] = nowText().toStdString();
        lists.push_back(list);
        return Answer::envelope(id, true, QStringLiteral("Created Successfully"));
    });
    backend.serve(edit, QLatin1String(kUpdateMenuListPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object()) return Answer::envelope(nullptr, false, QStringLiteral("Invalid menu list"));
        for (Json& list : homepageOf(request)["menuLists"])
            if (list.value("id", Json()) == body.value("Id", Json())) {
                list["nameEn"] = body.value("NameEn", Json());
                list["nameAr"] = body.value("NameAr", Json());
                list["shuffle"] = body.value("Shuffle", Json());
                list["inStockFirst"] = body.value("InStockFirst", Json());
                list["sourceTypeID"] = body.value("SourceTypeID", Json());
                list["productsToDisplay"] = body.value("ProductsToDisplay", Json());
                list["productsIDs"] = body.value("ProductsIDs", Json::array());
                list["lastModifiedDate"] = nowText().toStdString();
                // The products are the catalogue's, shown by their ids when the homepage is read.
                list.erase("products");
                return Answer::envelope(nullptr, true, QStringLiteral("Updated Successfully"));
            }
        return Answer::envelope(nullptr, false, QStringLiteral("Menu list not found"));
    });
    backend.serve(edit, QLatin1String(kCreateAdvertisePath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object()) return Answer::envelope(nullptr, false, QStringLiteral("Invalid advertise"));
        Json& advertises = homepageOf(request)["advertises"];
        const qint64 id = nextIdIn(advertises, 100);
        advertises.push_back(Json{{"id", id},
                                  {"advertiseNameEn", body.value("AdvertiseNameEn", Json())},
                                  {"advertiseNameAr", body.value("AdvertiseNameAr", Json())},
                                  {"type", body.value("Type", Json())},
                                  {"advertiseItemsDTOs", Json::array()}});
        return Answer::envelope(id, true, QStringLiteral("Created Successfully"));
    });
    backend.serve(edit, QLatin1String(kUpdateAdvertisePath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        for (Json& advertise : homepageOf(request)["advertises"])
            if (body.is_object() && advertise.value("id", Json()) == body.value("ID", Json())) {
                advertise["advertiseNameEn"] = body.value("AdvertiseNameEn", Json());
                advertise["advertiseNameAr"] = body.value("AdvertiseNameAr", Json());
                advertise["type"] = body.value("Type", Json());
                return Answer::envelope(nullptr, true, QStringLiteral("Updated Successfully"));
            }
        return Answer::envelope(nullptr, false, QStringLiteral("Advertise not found"));
    });
    const auto writeItem = [this, &ids = backend.lastIds()](const RecordedRequest& request, bool create) {
        QHash<QString, FormPart> parts;
        for (const FormPart& part : request.formParts())
            parts.insert(part.name, part);
        const qint64 advertiseId = parts.value(QStringLiteral("AdvertiseID")).body.toLongLong();
        Json* advertise = nullptr;
        for (Json& candidate : homepageOf(request)["advertises"])
            if (candidate.value("id", Json()) == advertiseId) advertise = &candidate;
        if (!advertise) return Answer::envelope(nullptr, false, QStringLiteral("Advertise not found"));
        Json& items = (*advertise)["advertiseItemsDTOs"];
        if (!items.is_array()) items = Json::array();
        Json* item = nullptr;
        qint64 id = 0;
        if (create) {
            id = ids.next("advertiseItem", homepageOf(request)["advertises"], {"advertiseItemsDTOs"}, "id",
                          999);
            items.push_back(Json{{"id", id}});
            item = &items.back();
        } else {
            id = parts.value(QStringLiteral("Id")).body.toLongLong();
            for (Json& candidate : items)
                if (candidate.value("id", Json()) == id) item = &candidate;
            if (!item) return Answer::envelope(nullptr, false, QStringLiteral("Picture not found"));
        }
        const auto field = [&](const char* name) -> Json {
            const auto found = parts.constFind(QLatin1String(name));
            if (found == parts.constEnd()) return nullptr;
            return found->body.toStdString();
        };
        (*item)["link"] = field("Link");
        (*item)["titleEn"] = field("TitleEn");
        (*item)["titleAr"] = field("TitleAr");
        (*item)["descriptionEn"] = field("DescriptionEn");
        (*item)["descriptionAr"] = field("DescriptionAr");
        (*item)["productsIDs"] = field("productsIDs");
        // The picture's kind and its products' order come as digits, or empty for none.
        const auto whole = [&](const char* name) -> Json {
            bool number = false;
            const qint64 value = QString::fromUtf8(parts.value(QLatin1String(name)).body).toLongLong(&number);
            return number ? Json(value) : Json();
        };
        (*item)["typeID"] = whole("typeID");
        (*item)["sortBy"] = whole("sortBy");
        const Json order = field("displayOrder");
        (*item)["displayOrder"] =
            order.is_string() ? Json(QString::fromStdString(order.get<std::string>()).toLongLong()) : Json(0);
        const auto file = parts.constFind(QStringLiteral("File"));
        if (file != parts.constEnd() && !file->body.isEmpty() && storeFile) {
            // The address ends with the picture's extension, as the editor tells a picture by it; each
            // new picture gets an address of its own, so that a replaced one is not shown from a cache.
            const QString name =
                QStringLiteral("advertise-pictures/") +
                KeptFiles::nameFor(file->body,
                                   pictureExtension(parts.value(QStringLiteral("FileType")).body));
            (*item)["imageURLString"] = storeFile(name, file->body, file->contentType).path().toStdString();
        }
        return Answer::envelope(create ? Json(id) : Json(), true, QStringLiteral("Saved Successfully"));
    };
    backend.serve(edit, QLatin1String(kCreateItemPath),
                  [writeItem](const RecordedRequest& r) { return writeItem(r, true); });
    backend.serve(edit, QLatin1String(kUpdateItemPath),
                  [writeItem](const RecordedRequest& r) { return writeItem(r, false); });
    backend.serve(edit, QLatin1String(kDeleteItemPath), [this](const RecordedRequest& request) {
        const Json id = request.json().is_object() ? request.json().value("ID", Json()) : Json();
        for (Json& advertise : homepageOf(request)["advertises"]) {
            Json& items = advertise["advertiseItemsDTOs"];
            if (!items.is_array()) continue;
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].value("id", Json()) == id) {
                    items.erase(items.begin() + qsizetype(i));
                    return Answer::envelope(nullptr, true, QStringLiteral("Deleted Successfully"));
                }
        }
        return Answer::envelope(nullptr, false, QStringLiteral("Picture not found"));
    });
}

} // namespace velmora::testbackend
