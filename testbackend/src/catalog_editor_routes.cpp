#include "catalog_editor_routes.h"

#include "auth_routes.h"
#include "catalog_routes.h"
#include "media_routes.h"
#include "test_backend.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace velmora::testbackend {

namespace catalog_editor_seed {

QString textOf(const Json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// A path of this backend at the origin; any other value as it is.
void atOrigin(Json& value, const QString& origin) {
    if (value.is_string() && value.get<std::string>().starts_with('/'))
        value = origin.toStdString() + value.get<std::string>();
}

Json value(qint64 id, qint64 group, const char* en, const char* ar, double price, qint64 order,
           const char* colour = nullptr, const char* picture = nullptr) {
    Json v{{"id", id},
           {"productOptionID", group},
           {"nameEn", en},
           {"nameAr", ar},
           {"priceDelta", price},
           {"discountDelta", 0},
           {"allowQuantity", false},
           {"isDefault", order == 0},
           {"isActive", true},
           {"displayOrder", order}};
    if (colour) v["colorHex"] = colour;
    if (picture) {
        v["photoUrl"] = std::string("option-photos/") + picture;
        v["photoFullUrl"] = std::string(CatalogRoutes::kImagesPrefix) + picture;
    }
    return v;
}

Json group(qint64 id, const char* en, const char* ar, int type, int slot, Json values, Json productIds,
           std::optional<int> maxSelections = std::nullopt) {
    Json g{{"id", id},
           {"nameEn", en},
           {"nameAr", ar},
           {"selectionType", type},
           {"displaySlot", slot},
           {"isRequired", type == 0},
           {"minSelections", 0},
           {"displayOrder", 0},
           {"values", std::move(values)},
           {"productsCount", productIds.size()},
           {"productIds", std::move(productIds)},
           {"lastModifiedDate", "2026-11-28T10:15:00"}};
    g["maxSelections"] = maxSelections ? Json(*maxSelections) : Json();
    return g;
}

bool contains(const Json& record, std::initializer_list<const char*> keys, const QString& needle) {
    for (const char* key : keys)
        if (textOf(record.value(key, Json())).contains(needle, Qt::CaseInsensitive)) return true;
    return false;
}

Json option(qint64 id, const char* en, const char* ar, qint64 order) {
    return Json{{"id", id}, {"valueEn", en}, {"valueAr", ar}, {"displayOrder", order}};
}

Json detailRecord(qint64 id, const char* en, const char* ar, int type, Json options, Json classificationIds) {
    return Json{{"id", id},
                {"nameEn", en},
                {"nameAr", ar},
                {"inputType", type},
                {"displayOrder", 0},
                {"options", std::move(options)},
                {"classificationsCount", classificationIds.size()},
                {"classificationIds", std::move(classificationIds)}};
}

std::optional<qint64> queryId(const RecordedRequest& request, const char* key) {
    bool ok = false;
    const qint64 id = QUrlQuery(request.query).queryItemValue(QString::fromLatin1(key)).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// The number of pages a preview list names ("1-3, 7": 4), within the file's pages.
qint64 previewCount(const QString& pages, qint64 total) {
    QSet<qint64> chosen;
    for (const QString& piece : pages.split(u',', Qt::SkipEmptyParts)) {
        const QStringList ends = piece.trimmed().split(u'-');
        const qint64 first = ends.value(0).toLongLong();
        const qint64 last = ends.size() > 1 ? ends.value(1).toLongLong() : first;
        for (qint64 page = std::min(first, last); page <= std::max(first, last); ++page)
            if (page >= 1 && page <= total) chosen.insert(page);
    }
    return chosen.size();
}

} // namespace catalog_editor_seed

KeptLists CatalogEditorRoutes::keptLists() {
    return {heldList("catalogEditors.brands", brands), heldList("catalogEditors.optionGroups", optionGroups),
            heldList("catalogEditors.specifications", specifications),
            heldList("catalogEditors.digitalFiles", digitalFiles),
            heldById("catalogEditors.answers", answers)};
}

Json CatalogEditorRoutes::demoSpecifications() {
    using namespace catalog_editor_seed;
    return Json::array({
        detailRecord(601, "Origin", "بلد المنشأ", 0,
                     Json::array({option(6011, "Cambodia", "كمبوديا", 0), option(6012, "India", "الهند", 1),
                                  option(6013, "Laos", "لاوس", 2), option(6014, "Oman", "عُمان", 3)}),
                     Json::array({21, 26})),
        detailRecord(602, "Net weight", "الوزن الصافي", 1, Json::array(), Json::array({21, 26, 28})),
        detailRecord(603, "Concentration", "التركيز", 0,
                     Json::array({option(6031, "Perfume oil", "زيت عطري", 0),
                                  option(6032, "Eau de parfum", "أو دو بارفان", 1),
                                  option(6033, "Eau de toilette", "أو دو تواليت", 2)}),
                     Json::array({22, 23, 25})),
        detailRecord(604, "Scent family", "عائلة العطر", 0,
                     Json::array({option(6041, "Woody", "خشبي", 0), option(6042, "Floral", "زهري", 1),
                                  option(6043, "Amber", "عنبري", 2), option(6044, "Musky", "مسكي", 3),
                                  option(6045, "Citrus", "حمضي", 4), option(6046, "Spicy", "حار", 5)}),
                     Json::array({22, 23, 25, 27})),
        detailRecord(605, "Burn time", "مدة الاشتعال", 1, Json::array(), Json::array({27})),
    });
}

QByteArray CatalogEditorRoutes::pdfOf(int pages, const QString& title) {
    return MediaRoutes::drawnOnce(QStringLiteral("document %1 %2").arg(pages).arg(title), [pages, &title] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setTitle(title);
            writer.setResolution(72);
            QPainter painter(&writer);
            for (int page = 1; page <= pages; ++page) {
                if (page > 1) writer.newPage();
                QFont font = painter.font();
                font.setPointSize(28);
                painter.setFont(font);
                painter.drawText(QRect(0, 0, writer.width(), writer.height() / 3), Qt::AlignCenter, title);
                font.setPointSize(60);
                painter.setFont(font);
                painter.drawText(QRect(0, 0, writer.width(), writer.height()), Qt::AlignCenter,
                                 QString::number(page));
            }
        }
        return bytes;
    });
}

int CatalogEditorRoutes::pageCount(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    const QString text = QString::fromLatin1(pdf);
    int count = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

void CatalogEditorRoutes::seedFiles() {
    digitalFiles = Json::array();
    const struct {
        qint64 productId;
        const char* name;
        const char* original;
        int pages;
        int access;
        const char* preview;
    } seeds[] = {{145, "Oud care guide", "oud-care-guide.pdf", 12, 1, "1-3"},
                 {145, "Blending workbook", "blending-workbook.pdf", 8, 2, ""},
                 {145, "دليل البخور", "bakhoor-guide.pdf", 6, 3, "1, 2"}};
    qint64 order = 0;
    for (const auto& seed : seeds) {
        const qint64 id = m_ids.next("digitalFile", digitalFiles, kSeededFilesAfter);
        const QByteArray pdf = pdfOf(seed.pages, QString::fromUtf8(seed.name));
        m_fileBytes.insert(id, pdf);
        digitalFiles.push_back(Json{{"id", id},
                                    {"productId", seed.productId},
                                    {"displayOrder", order++},
                                    {"displayName", seed.name},
                                    {"originalFileName", seed.original},
                                    {"fileType", 1},
                                    {"fileSizeBytes", pdf.size()},
                                    {"totalPages", pageCount(pdf)},
                                    {"previewPages", seed.preview},
                                    {"previewPageCount", catalog_editor_seed::previewCount(
                                                             QString::fromUtf8(seed.preview), seed.pages)},
                                    {"accessMode", seed.access},
                                    {"uploadDate", "2026-11-20T08:30:00"}});
    }
}

Json CatalogEditorRoutes::specificationsOf(qint64 classificationId) const {
    // The classification's own order where a save gave one, else the library's.
    const std::string key = std::to_string(classificationId);
    QList<std::pair<qint64, Json>> used;
    for (Json spec : specifications) {
        bool linked = false;
        for (const Json& id : spec.value("classificationIds", Json::array()))
            linked = linked || id == Json(classificationId);
        if (!linked) continue;
        const Json order = spec.value("classificationOrders", Json::object()).value(key, Json());
        spec.erase("classificationIds");
        spec.erase("classificationOrders");
        const qint64 at = order.is_number_integer() ? order.get<qint64>() : qint64(used.size());
        used.append(std::pair<qint64, Json>(at, std::move(spec)));
    }
    std::stable_sort(used.begin(), used.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Json list = Json::array();
    qint64 order = 0;
    for (auto& [unused, spec] : used) {
        spec["displayOrder"] = order++;
        list.push_back(std::move(spec));
    }
    return list;
}

QHash<qint64, qint64> CatalogEditorRoutes::keepSpecifications(qint64 classificationId, const Json& sent,
                                                              bool whole) {
    QHash<qint64, qint64> given;
    if (!sent.is_array()) return given;
    qint64 lastValue = highestIdAt(specifications, {"options"});
    const std::string key = std::to_string(classificationId);
    QSet<qint64> kept;
    qint64 position = 0;
    for (const Json& one : sent) {
        if (!one.is_object()) continue;
        const qint64 id = one.value("id", Json()).is_number_integer() ? one["id"].get<qint64>() : 0;
        Json* record = nullptr;
        for (Json& spec : specifications)
            if (id > 0 && spec.value("id", Json()) == Json(id)) record = &spec;
        if (!record) {
            const qint64 fresh = m_ids.next("productDetail", specifications);
            if (id != 0) given.insert(id, fresh);
            specifications.push_back(Json{{"id", fresh},
                                          {"options", Json::array()},
                                          {"classificationIds", Json::array()},
                                          {"classificationOrders", Json::object()}});
            record = &specifications.back();
        }
        Json& r = *record;
        for (const char* field : {"nameEn", "nameAr", "inputType"})
            if (one.contains(field) && !one[field].is_null()) r[field] = one[field];
        if (one.contains("options") && one["options"].is_array()) {
            Json options = Json::array();
            for (Json option : one["options"]) {
                if (!option.is_object()) continue;
                const qint64 was =
                    option.value("id", Json()).is_number_integer() ? option["id"].get<qint64>() : 0;
                if (was <= 0) {
                    option["id"] = ++lastValue;
                    if (was != 0) given.insert(was, lastValue);
                }
                options.push_back(
                    Json{{"id", option["id"]},
                         {"valueEn", option.value("valueEn", Json())},
                         {"valueAr", option.value("valueAr", Json())},
                         {"displayOrder", option.value("displayOrder", Json()).is_number_integer()
                                              ? option["displayOrder"]
                                              : Json(options.size())}});
            }
            r["options"] = std::move(options);
        }
        if (!r.contains("classificationIds") || !r["classificationIds"].is_array())
            r["classificationIds"] = Json::array();
        bool linked = false;
        for (const Json& c : r["classificationIds"])
            linked = linked || c == Json(classificationId);
        if (!linked) r["classificationIds"].push_back(classificationId);
        if (!r.contains("classificationOrders") || !r["classificationOrders"].is_object())
            r["classificationOrders"] = Json::object();
        const Json order = one.value("displayOrder", Json());
        r["classificationOrders"][key] = order.is_number_integer() ? order.get<qint64>() : position;
        ++position;
        kept.insert(r["id"].get<qint64>());
    }
    for (Json& spec : specifications) {
        if (whole && !kept.contains(spec.value("id", qint64(0))) && spec.contains("classificationIds")) {
            Json others = Json::array();
            for (const Json& c : spec["classificationIds"])
                if (c != Json(classificationId)) others.push_back(c);
            spec["classificationIds"] = std::move(others);
        }
        spec["classificationsCount"] = spec.value("classificationIds", Json::array()).size();
    }
    return given;
}

Json CatalogEditorRoutes::keepAnswers(qint64 productId, const Json& sent,
                                      const QHash<qint64, qint64>& given) {
    Json kept = Json::array();
    if (!sent.is_array()) return kept;
    for (Json answer : sent) {
        if (!answer.is_object()) continue;
        for (const char* field : {"specificationID", "specificationOptionID"})
            if (answer.contains(field) && answer[field].is_number_integer())
                answer[field] = given.value(answer[field].get<qint64>(), answer[field].get<qint64>());
        kept.push_back(std::move(answer));
    }
    answers.insert(productId, kept);
    return kept;
}

Json CatalogEditorRoutes::keepOptionGroups(qint64 productId, const Json& sent) {
    Json kept = Json::array();
    if (!sent.is_array()) return kept;
    QSet<qint64> linked;
    for (const Json& one : sent) {
        if (!one.is_object()) continue;
        const qint64 id = one.value("id", Json()).is_number_integer() ? one["id"].get<qint64>() : 0;
        Json* record = nullptr;
        for (Json& g : optionGroups)
            if (id > 0 && g.value("id", Json()) == Json(id)) record = &g;
        if (!record) {
            optionGroups.push_back(
                Json{{"id", m_ids.next("optionGroup", optionGroups)}, {"productIds", Json::array()}});
            record = &optionGroups.back();
        }
        Json& g = *record;
        const qint64 groupId = g["id"].get<qint64>();
        for (const auto& [field, value] : one.items())
            if (field != "id" && field != "values" && field != "productsCount" && field != "productIds")
                g[field] = value;
        Json values = Json::array();
        for (Json value : one.value("values", Json::array())) {
            if (!value.is_object()) continue;
            if (!value.value("id", Json()).is_number_integer() || value["id"].get<qint64>() <= 0)
                value["id"] = m_ids.next("optionValue", optionGroups, {"values"});
            value["productOptionID"] = groupId;
            values.push_back(std::move(value));
        }
        g["values"] = std::move(values);
        keepPictures(g);
        linked.insert(groupId);
    }
    for (Json& g : optionGroups) {
        Json products = Json::array();
        // A product deleted since it was linked drops out of the group here too.
        for (const Json& p : g.value("productIds", Json::array()))
            if (p != Json(productId) && m_catalog.productById(p)) products.push_back(p);
        if (linked.contains(g.value("id", qint64(0)))) {
            products.push_back(productId);
            Json shown = g;
            shown.erase("productIds");
            shown["productsCount"] = products.size();
            kept.push_back(std::move(shown));
        }
        g["productsCount"] = products.size();
        g["productIds"] = std::move(products);
    }
    return kept;
}

Answer CatalogEditorRoutes::uploadFile(const RecordedRequest& request) {
    using namespace catalog_editor_seed;
    QByteArray bytes;
    QString name;
    for (const FormPart& part : request.formParts())
        if (part.name == u"file") {
            bytes = part.body;
            name = part.fileName.value_or(QString());
        }
    const qint64 productId = request.formField("productId").toLongLong();
    if (bytes.isEmpty() || name.isEmpty())
        return Answer::envelope(
            nullptr, false,
            request.inLanguage(QStringLiteral("No file was sent"), QStringLiteral("لم يُرسل أي ملف")));
    const QString lower = name.toLower();
    const int type = lower.endsWith(u".doc") || lower.endsWith(u".docx")    ? 2
                     : lower.endsWith(u".xlsx") || lower.endsWith(u".xlsm") ? 3
                                                                            : 1;
    const int pages = type == 1 ? std::max(1, pageCount(bytes)) : 1;
    const qint64 id = m_ids.next("digitalFile", digitalFiles, kSeededFilesAfter);
    m_fileBytes.insert(id, bytes);
    files.put(QStringLiteral("digital-%1").arg(id), bytes);
    qint64 order = 0;
    for (const Json& f : digitalFiles)
        order += f.value("productId", Json()) == Json(productId) ? 1 : 0;
    const qsizetype dot = name.lastIndexOf(u'.');
    Json file{{"id", id},
              {"productId", productId},
              {"displayOrder", order},
              {"displayName", (dot > 0 ? name.left(dot) : name).toStdString()},
              {"originalFileName", name.toStdString()},
              {"fileType", type},
              {"fileSizeBytes", bytes.size()},
              {"totalPages", pages},
              {"previewPages", ""},
              {"previewPageCount", 0},
              {"accessMode", request.formField("accessMode").toLongLong()},
              {"uploadDate", "2026-12-16T10:00:00"}};
    digitalFiles.push_back(file);
    // A file whose upload asks for it switches its product on, as the store does.
    if (request.formField("activateProduct") == u"true")
        for (Json& product : m_catalog.products)
            if (product.value("id", Json()) == Json(productId)) product["isActive"] = true;
    return Answer::envelope(file);
}

Answer CatalogEditorRoutes::updateFile(const RecordedRequest& request) {
    using namespace catalog_editor_seed;
    const qint64 id = request.formField("fileId").toLongLong();
    for (Json& f : digitalFiles) {
        if (f.value("id", Json()) != Json(id)) continue;
        bool present = false;
        const QString name = request.formField("displayName", &present);
        if (present) f["displayName"] = name.toStdString();
        const QString pages = request.formField("previewPages", &present);
        if (present) {
            f["previewPages"] = pages.toStdString();
            f["previewPageCount"] = previewCount(pages, f.value("totalPages", qint64(0)));
        }
        const QString mode = request.formField("accessMode", &present);
        if (present) f["accessMode"] = mode.toLongLong();
        return Answer::envelope(f);
    }
    return Answer::envelope(
        nullptr, false,
        request.inLanguage(QStringLiteral("File not found"), QStringLiteral("الملف غير موجود")));
}

Json CatalogEditorRoutes::demoBrands() {
    return Json::array({
        Json{{"id", 1},
             {"nameEn", "Al Sahra"},
             {"nameAr", "الصحراء"},
             {"imageURLString", "/demo/images/oud-royale.png"}},
        Json{{"id", 2},
             {"nameEn", "Qasr Al Oud"},
             {"nameAr", "قصر العود"},
             {"imageURLString", "/demo/images/gift-set.png"}},
        Json{{"id", 3}, {"nameEn", "Layali"}, {"nameAr", "ليالي"}, {"imageURLString", ""}},
        Json{{"id", 4}, {"nameEn", "Dhofar Gold"}, {"nameAr", "ذهب ظفار"}, {"imageURLString", ""}},
    });
}

Json CatalogEditorRoutes::demoOptionGroups() {
    using namespace catalog_editor_seed;
    return Json::array({
        group(
            501, "Size", "الحجم", 0, 1,
            Json::array({value(5011, 501, "25 ml", "25 مل", 0, 0), value(5012, 501, "50 ml", "50 مل", 3.5, 1),
                         value(5013, 501, "100 ml", "100 مل", 7.25, 2)}),
            Json::array({1, 2, 3, 9})),
        group(502, "Gift wrapping", "تغليف الهدية", 1, 1,
              Json::array({value(5021, 502, "Gift box", "علبة هدية", 1.5, 0),
                           value(5022, 502, "Greeting card", "بطاقة تهنئة", 0.5, 1),
                           value(5023, 502, "Ribbon", "شريطة", 0.25, 2)}),
              Json::array({1, 4}), 2),
        group(503, "Bottle colour", "لون الزجاجة", 0, 3,
              Json::array({value(5031, 503, "Gold", "ذهبي", 0, 0, "#c9a227"),
                           value(5032, 503, "Black", "أسود", 0.75, 1, "#222222"),
                           value(5033, 503, "Rose", "وردي", 0.75, 2, "#b5838d")}),
              Json::array({2})),
        group(504, "Engraving", "النقش", 0, 4,
              Json::array({value(5041, 504, "Oud leaf", "ورقة العود", 2, 0, nullptr, "oud-royale.png"),
                           value(5042, 504, "Rose", "وردة", 2, 1, nullptr, "rose-attar.png")}),
              Json::array({})),
    });
}

CatalogEditorRoutes::CatalogEditorRoutes(TestBackend& backend, CatalogRoutes& catalog)
    : brands(demoBrands())
    , optionGroups(demoOptionGroups())
    , specifications(demoSpecifications())
    , m_catalog(catalog)
    , m_ids(backend.lastIds()) {
    // The catalogue's products name these brands.
    catalog.brands = &brands;
    const Write edit{kArea};
    seedFiles();
    using namespace catalog_editor_seed;
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    backend.serve(get, QLatin1String(kBrandsPath), [this](const RecordedRequest& request) {
        if (!AuthRoutes::isDemoMerchant(request)) return Answer::envelope(Json::array());
        Json list = brands;
        for (Json& b : list)
            if (b.is_object() && b.contains("imageURLString"))
                atOrigin(b["imageURLString"], request.origin());
        return Answer::envelope(list);
    });
    backend.serve(post, QLatin1String(kSearchPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        const QString text = body.is_object() ? textOf(body.value("Text", Json())).trimmed() : QString();
        Json hits = Json::array();
        if (AuthRoutes::isDemoMerchant(request) && !text.isEmpty())
            for (const Json& p : m_catalog.products) {
                if (!contains(p, {"productNameEn", "productNameAr", "externalBarcode", "internalBarcode"},
                              text))
                    continue;
                hits.push_back(m_catalog.shown(p, request.origin()));
                if (hits.size() == 20) break;
            }
        return Answer::envelope(hits);
    });
    backend.serve(get, QLatin1String(kProductOptionsPath), [this](const RecordedRequest& request) {
        bool ok = false;
        const qint64 productId =
            QUrlQuery(request.query).queryItemValue(QStringLiteral("productID")).toLongLong(&ok);
        if (!ok)
            return Answer::envelope(
                nullptr, false,
                request.inLanguage(QStringLiteral("Product not found"), QStringLiteral("المنتج غير موجود")));
        Json linked = Json::array();
        for (const Json& g : optionGroups)
            for (const Json& id : g.value("productIds", Json::array()))
                if (id == Json(productId)) linked.push_back(g);
        std::stable_sort(linked.begin(), linked.end(), [](const Json& a, const Json& b) {
            return a.value("displayOrder", qint64(0)) < b.value("displayOrder", qint64(0));
        });
        return Answer::envelope(groupsFor(linked, request.origin()));
    });
    backend.serve(get, QLatin1String(kLibraryPath), [this](const RecordedRequest& request) {
        const QString search =
            QUrlQuery(request.query).queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded).trimmed();
        Json found = Json::array();
        for (const Json& g : optionGroups) {
            bool hit = search.isEmpty() || contains(g, {"nameEn", "nameAr"}, search);
            for (const Json& v : g.value("values", Json::array()))
                hit = hit || contains(v, {"nameEn", "nameAr"}, search);
            if (hit) found.push_back(g);
        }
        return Answer::envelope(groupsFor(found, request.origin()));
    });
    backend.serve(edit, QLatin1String(kOptionPhotoPath), [this](const RecordedRequest& request) {
        QByteArray bytes;
        QString extension = QStringLiteral("png");
        for (const FormPart& part : request.formParts()) {
            if (part.name == u"Photo") bytes = part.body;
            if (part.name == u"FileExtension") extension = QString::fromUtf8(part.body).trimmed();
        }
        if (bytes.isEmpty())
            return Answer::envelope(
                nullptr, false,
                request.inLanguage(QStringLiteral("No picture was sent"), QStringLiteral("لم تُرسل أي صورة")));
        const QString name = KeptFiles::nameFor(bytes, extension);
        m_uploaded.insert(name, bytes);
        files.put(name, bytes, "image/png");
        const QString path = QLatin1String(kOptionPhotosPrefix) + name;
        return Answer::envelope(Json{{"photoUrl", (QStringLiteral("option-photos/") + name).toStdString()},
                                     {"photoFullUrl", (request.origin() + path).toStdString()}});
    });
    backend.serve(get, QLatin1String(kClassificationSpecsPath), [this](const RecordedRequest& request) {
        return Answer::envelope(specificationsOf(queryId(request, "classificationID").value_or(0)));
    });
    backend.serve(get, QLatin1String(kProductSpecsPath), [this](const RecordedRequest& request) {
        const qint64 productId = queryId(request, "productID").value_or(0);
        qint64 classificationId = 0;
        for (const Json& p : m_catalog.products)
            if (p.value("id", Json()) == Json(productId))
                classificationId = p.value("classificationID", qint64(0));
        Json values = answers.value(productId, Json::array());
        if (!answers.contains(productId) && classificationId == 21)
            values = Json::array(
                {Json{{"specificationID", 601}, {"specificationOptionID", 6011}},
                 Json{{"specificationID", 602}, {"customValueEn", "12 g"}, {"customValueAr", "12 غ"}}});
        return Answer::envelope(Json{{"productID", productId},
                                     {"classificationID", classificationId},
                                     {"specifications", specificationsOf(classificationId)},
                                     {"values", values}});
    });
    backend.serve(get, QLatin1String(kSpecLibraryPath), [this](const RecordedRequest& request) {
        const QString search =
            QUrlQuery(request.query).queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded).trimmed();
        Json found = Json::array();
        for (Json spec : specifications) {
            bool hit = search.isEmpty() || contains(spec, {"nameEn", "nameAr"}, search);
            for (const Json& o : spec.value("options", Json::array()))
                hit = hit || contains(o, {"valueEn", "valueAr"}, search);
            if (!hit) continue;
            spec.erase("classificationIds");
            found.push_back(std::move(spec));
        }
        return Answer::envelope(found);
    });
    backend.serve(get, QLatin1String(kFilesPath), [this](const RecordedRequest& request) {
        const qint64 productId = queryId(request, "productId").value_or(0);
        Json list = Json::array();
        for (const Json& f : digitalFiles)
            if (f.value("productId", Json()) == Json(productId)) list.push_back(f);
        return Answer::envelope(list);
    });
    backend.serve(edit, QLatin1String(kUploadFilePath),
                  [this](const RecordedRequest& request) { return uploadFile(request); });
    backend.serve(edit, QLatin1String(kUpdateFilePath),
                  [this](const RecordedRequest& request) { return updateFile(request); });
    backend.serve(edit, QLatin1String(kReorderFilesPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        const Json productId = body.is_object() ? body.value("productId", Json()) : Json();
        Json ordered = Json::array();
        qint64 order = 0;
        for (const Json& id : body.is_object() ? body.value("fileIds", Json::array()) : Json::array())
            for (Json& f : digitalFiles)
                if (f.value("id", Json()) == id && f.value("productId", Json()) == productId) {
                    f["displayOrder"] = order++;
                    ordered.push_back(f);
                }
        return Answer::envelope(ordered);
    });
    backend.serve(edit, QLatin1String(kDeleteFilePath), [this](const RecordedRequest& request) {
        const qint64 id = queryId(request, "fileId").value_or(0);
        for (size_t k = 0; k < digitalFiles.size(); ++k) {
            if (digitalFiles[k].value("id", Json()) != Json(id)) continue;
            const Json productId = digitalFiles[k].value("productId", Json());
            digitalFiles.erase(digitalFiles.begin() + qsizetype(k));
            m_fileBytes.remove(id);
            files.remove(QStringLiteral("digital-%1").arg(id));
            bool others = false;
            for (const Json& f : digitalFiles)
                others = others || f.value("productId", Json()) == productId;
            return Answer::envelope(!others); // true: the product had no file left and was switched off
        }
        return Answer::envelope(
            nullptr, false,
            request.inLanguage(QStringLiteral("File not found"), QStringLiteral("الملف غير موجود")));
    });
    backend.serve(get, QLatin1String(kThumbnailPath), [this](const RecordedRequest& request) {
        const qint64 id = queryId(request, "fileId").value_or(0);
        const qint64 page = queryId(request, "page").value_or(0);
        qint64 pages = 0;
        for (const Json& f : digitalFiles)
            if (f.value("id", Json()) == Json(id)) pages = f.value("totalPages", qint64(0));
        if (page < 1 || page > pages) return Answer::withStatus(404);
        QImage image(132, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setPen(QColor(0xBDBDBD));
            for (int line = 0; line < 9; ++line)
                painter.drawLine(16, 30 + line * 14, 116, 30 + line * 14);
            QFont font = painter.font();
            font.setPixelSize(42);
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(QColor(0x6B3E26));
            painter.drawText(QRect(0, 120, 132, 70), Qt::AlignCenter, QString::number(page));
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        Answer answer;
        answer.headers = {{"Content-Type", "image/png"}};
        answer.body = bytes;
        return answer;
    });
    backend.setPrefixHandler(get, QLatin1String(kOptionPhotosPrefix), [this](const RecordedRequest& request) {
        const QString name = request.path.mid(qsizetype(qstrlen(kOptionPhotosPrefix)));
        auto found = m_uploaded.constFind(name);
        if (found == m_uploaded.cend())
            if (const std::optional<KeptFile> kept = files.get(name))
                found = m_uploaded.insert(name, kept->bytes);
        if (found == m_uploaded.cend()) return Answer::withStatus(404);
        Answer answer;
        answer.headers = {{"Content-Type", "image/png"}};
        answer.body = *found;
        return answer;
    });
}

void CatalogEditorRoutes::keepPictures(Json& group) {
    for (Json& v : group["values"])
        if (v.is_object() && v.contains("photoFullUrl")) v["photoFullUrl"] = keptAddress(v["photoFullUrl"]);
}

qint64 CatalogEditorRoutes::usersOf(const Json& group) const {
    qint64 users = 0;
    for (const Json& id : group.value("productIds", Json::array()))
        if (m_catalog.productById(id)) ++users;
    return users;
}

Json CatalogEditorRoutes::shownGroup(Json group, const QString& origin) const {
    group["productsCount"] = usersOf(group);
    group.erase("productIds");
    for (Json& v : group["values"])
        if (v.is_object() && v.contains("photoFullUrl"))
            v["photoFullUrl"] = wholeAddress(v["photoFullUrl"], origin);
    return group;
}

Json CatalogEditorRoutes::groupsFor(const Json& groups, const QString& origin) const {
    Json out = Json::array();
    for (const Json& g : groups)
        out.push_back(shownGroup(g, origin));
    return out;
}

} // namespace velmora::testbackend
