#include "catalog_structure_routes.h"

#include "auth_routes.h"
#include "catalog_editor_routes.h"
#include "catalog_routes.h"
#include "test_backend.h"

#include <QDateTime>
#include <QFile>
#include <QUrlQuery>

namespace velmora::testbackend {

namespace catalog_structure {

constexpr const char* kClassificationsArea = "ecommerce.classifications";
constexpr const char* kTagsArea = "ecommerce.tags";
constexpr const char* kBrandsArea = "ecommerce.brands";

void atOrigin(Json& value, const QString& origin) {
    if (value.is_string() && value.get<std::string>().starts_with('/'))
        value = origin.toStdString() + value.get<std::string>();
}

std::optional<qint64> queryId(const RecordedRequest& request, const char* key) {
    bool ok = false;
    const qint64 id = QUrlQuery(request.query).queryItemValue(QString::fromLatin1(key)).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

Json* byId(Json& list, const Json& id) {
    for (Json& record : list)
        if (record.is_object() && record.value("id", Json()) == id) return &record;
    return nullptr;
}

bool eraseById(Json& list, const Json& id) {
    for (size_t k = 0; k < list.size(); ++k)
        if (list[k].is_object() && list[k].value("id", Json()) == id) {
            list.erase(list.begin() + qsizetype(k));
            return true;
        }
    return false;
}

Json notFound(const RecordedRequest& request, const char* en, const char* ar) {
    return envelope(nullptr, false, request.inLanguage(QString::fromUtf8(en), QString::fromUtf8(ar)));
}

Json tag(qint64 id, const char* en, const char* ar, const char* colour, bool active, Json productIds) {
    return Json{{"id", id},        {"nameEn", en},       {"nameAr", ar},
                {"color", colour}, {"isActive", active}, {"productIds", std::move(productIds)}};
}

// The time of a change, as the server writes it: local time without a zone.
std::string changedNow() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
}

} // namespace catalog_structure

KeptLists CatalogStructureRoutes::keptLists() {
    return {heldList("catalogStructure.tags", tags)};
}

Json CatalogStructureRoutes::demoTags() {
    using catalog_structure::tag;
    return Json::array({
        tag(31, "New arrival", "وصل حديثاً", "#2e7d32ff", true, Json::array({1, 9, 17, 25})),
        tag(32, "Best seller", "الأكثر مبيعاً", "#f57c00ff", true, Json::array({2, 3, 10, 11, 26, 33, 41})),
        tag(33, "Ramadan offer", "عرض رمضان", "#c62828ff", true, Json::array({19, 20, 21})),
        tag(34, "Gift idea", "فكرة هدية", "#6a1b9aff", false, Json::array()),
        tag(35, "Limited edition", "إصدار محدود", "#c9a227", true, Json::array({145, 146})),
    });
}

CatalogStructureRoutes::CatalogStructureRoutes(TestBackend& backend, CatalogRoutes& catalog,
                                               CatalogEditorRoutes& editors)
    : tags(demoTags())
    , m_catalog(catalog)
    , m_editors(editors)
    , m_ids(backend.lastIds()) {
    using namespace catalog_structure;
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const Write edit{kClassificationsArea};
    const Write editBrands{kBrandsArea};
    const Write editTags{kTagsArea};

    // ---- classifications
    backend.serve(get, QLatin1String(kClassificationByIdPath), [this](const RecordedRequest& request) {
        const std::optional<qint64> id = queryId(request, "classificationID");
        Json* found =
            AuthRoutes::isDemoMerchant(request) && id ? byId(m_catalog.classifications, *id) : nullptr;
        // A classification that is gone comes back as no classification.
        if (!found) return Answer::envelope(nullptr);
        Json shown = *found;
        atOrigin(shown["photoUrlstring"], request.origin());
        if (!shown.contains("lastModifiedDate")) shown["lastModifiedDate"] = "2026-11-28T09:30:00";
        return Answer::envelope(shown);
    });
    backend.serve(edit, QLatin1String(kCreateClassificationPath),
                  [this](const RecordedRequest& request) { return saveClassification(request, true); });
    backend.serve(edit, QLatin1String(kUpdateClassificationPath),
                  [this](const RecordedRequest& request) { return saveClassification(request, false); });
    backend.serve(edit, QLatin1String(kDeleteClassificationPath), [this](const RecordedRequest& request) {
        const std::optional<qint64> id = queryId(request, "classificationID");
        if (!id) return Answer::json(notFound(request, "Classification not found", "التصنيف غير موجود"));
        for (const Json& p : m_catalog.products)
            if (p.value("classificationID", Json()) == Json(*id))
                return Answer::envelope(
                    nullptr, false,
                    request.inLanguage(QStringLiteral("This classification still has products"),
                                       QStringLiteral("لا يزال هذا التصنيف يضم منتجات")));
        if (!eraseById(m_catalog.classifications, *id))
            return Answer::json(notFound(request, "Classification not found", "التصنيف غير موجود"));
        return Answer::envelope(true);
    });
    backend.serve(edit, QLatin1String(kDisplayOrderPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_array())
            return Answer::envelope(nullptr, false,
                                    request.inLanguage(QStringLiteral("The order is missing"),
                                                       QStringLiteral("الترتيب غير موجود")));
        Json ordered = Json::array();
        for (const Json& entry : body)
            if (Json* c = entry.is_object() ? byId(m_catalog.classifications, entry.value("ID", Json()))
                                            : nullptr) {
                (*c)["displayOrder"] = entry.value("DisplayNumber", Json());
                ordered.push_back(*c);
            }
        // Those the list did not name keep their places after the others.
        for (const Json& c : m_catalog.classifications) {
            bool named = false;
            for (const Json& o : ordered)
                named = named || o.value("id", Json()) == c.value("id", Json());
            if (!named) ordered.push_back(c);
        }
        m_catalog.classifications = ordered;
        return Answer::envelope(true);
    });

    // ---- tags
    backend.serve(get, QLatin1String(kTagsPath), [this](const RecordedRequest& request) {
        return Answer::envelope(AuthRoutes::isDemoMerchant(request) ? tagsAt(request.origin())
                                                                    : Json::array());
    });
    backend.serve(editTags, QLatin1String(kCreateTagPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object()) return Answer::json(notFound(request, "Tag not found", "الوسم غير موجود"));
        Json created{{"id", m_ids.next("tag", tags, 40)},
                     {"nameEn", body.value("NameEn", Json(""))},
                     {"nameAr", body.value("NameAr", Json(""))},
                     {"color", body.value("Color", Json("#ff0000ff"))},
                     {"isActive", body.value("IsActive", Json(true))},
                     {"productIds", Json::array()}};
        tags.push_back(created);
        created.erase("productIds");
        created["assignedProducts"] = Json::array();
        return Answer::envelope(created);
    });
    backend.serve(editTags, QLatin1String(kUpdateTagPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        Json* found = body.is_object() ? byId(tags, body.value("ID", Json())) : nullptr;
        if (!found) return Answer::json(notFound(request, "Tag not found", "الوسم غير موجود"));
        for (const auto& [from, to] : {std::pair{"NameEn", "nameEn"},
                                       {"NameAr", "nameAr"},
                                       {"Color", "color"},
                                       {"IsActive", "isActive"}})
            if (body.contains(from)) (*found)[to] = body[from];
        return Answer::envelope(true);
    });
    backend.serve(editTags, QLatin1String(kDeleteTagPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object() || !eraseById(tags, body.value("ID", Json())))
            return Answer::json(notFound(request, "Tag not found", "الوسم غير موجود"));
        return Answer::envelope(true);
    });
    backend.serve(editTags, QLatin1String(kAssignTagPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        Json* found = body.is_object() ? byId(tags, body.value("EntityID", Json())) : nullptr;
        if (!found) return Answer::json(notFound(request, "Tag not found", "الوسم غير موجود"));
        // The list is the tag's whole product set: products left out lose the tag.
        Json ids = Json::array();
        for (const Json& id : body.value("List", Json::array()))
            if (id.is_number_integer()) ids.push_back(id);
        (*found)["productIds"] = ids;
        return Answer::envelope(true);
    });

    // ---- brands
    backend.serve(editBrands, QLatin1String(kCreateBrandPath),
                  [this](const RecordedRequest& request) { return saveBrand(request, true); });
    backend.serve(editBrands, QLatin1String(kUpdateBrandPath),
                  [this](const RecordedRequest& request) { return saveBrand(request, false); });
    backend.serve(editBrands, QLatin1String(kDeleteBrandPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object() || !eraseById(m_editors.brands, body.value("ID", Json())))
            return Answer::json(notFound(request, "Brand not found", "العلامة التجارية غير موجودة"));
        return Answer::envelope(true);
    });

    // Pictures answer HEAD too, with their length, so that a picture field can tell a stored picture's size.
    for (const QString& method : {get, QStringLiteral("HEAD")})
        backend.setPrefixHandler(
            method, QLatin1String(kPicturesPrefix), [this](const RecordedRequest& request) {
                const QString name = request.path.mid(qsizetype(qstrlen(kPicturesPrefix)));
                auto found = m_pictures.constFind(name);
                if (found == m_pictures.cend())
                    if (const std::optional<KeptFile> kept = files.get(name))
                        found = m_pictures.insert(name, kept->bytes);
                if (found == m_pictures.cend()) return Answer::withStatus(404);
                Answer answer;
                answer.headers = {{"Content-Type", "image/png"}};
                answer.body = *found;
                return answer;
            });
    // The demo catalogue's own pictures (served by the catalogue's routes) are the classifications' and
    // brands' stored pictures too: their HEAD answer.
    backend.setPrefixHandler(
        QStringLiteral("HEAD"), QLatin1String(CatalogRoutes::kImagesPrefix),
        [](const RecordedRequest& request) {
            const QString name = request.path.mid(qsizetype(qstrlen(CatalogRoutes::kImagesPrefix)));
            if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
                return Answer::withStatus(404);
            QFile file(QStringLiteral(":/data/demo/images/") + name);
            if (!file.open(QIODevice::ReadOnly)) return Answer::withStatus(404);
            Answer answer;
            answer.headers = {{"Content-Type", "image/png"}};
            answer.body = file.readAll();
            return answer;
        });
}

Json CatalogStructureRoutes::tagsAt(const QString& origin) const {
    Json list = Json::array();
    for (Json t : tags) {
        Json products = Json::array();
        for (const Json& id : t.value("productIds", Json::array()))
            for (const Json& p : m_catalog.products)
                if (p.value("id", Json()) == id) products.push_back(m_catalog.shown(p, origin));
        t.erase("productIds");
        t["assignedProducts"] = std::move(products);
        list.push_back(std::move(t));
    }
    return list;
}

std::optional<QString> CatalogStructureRoutes::keepPicture(const RecordedRequest& request, const char* part) {
    for (const FormPart& p : request.formParts())
        if (p.name == QLatin1String(part) && p.fileName && !p.body.isEmpty()) {
            const QString name = KeptFiles::nameFor(p.body, QStringLiteral("png"));
            m_pictures.insert(name, p.body);
            files.put(name, p.body, "image/png");
            return QLatin1String(kPicturesPrefix) + name;
        }
    return std::nullopt;
}

Answer CatalogStructureRoutes::saveClassification(const RecordedRequest& request, bool creating) {
    using namespace catalog_structure;
    const auto text = [&request](const char* name) { return request.formField(name).toStdString(); };
    Json* record = nullptr;
    if (creating) {
        Json fresh{{"id", m_ids.next("classification", m_catalog.classifications, 100)},
                   {"displayOrder", qint64(m_catalog.classifications.size())}};
        m_catalog.classifications.push_back(fresh);
        record = &m_catalog.classifications.back();
    } else {
        record = byId(m_catalog.classifications, request.formField("id").toLongLong());
        if (!record) return Answer::json(notFound(request, "Classification not found", "التصنيف غير موجود"));
    }
    Json& c = *record;
    c["classificationNameEn"] = text("ClassificationNameEn");
    c["classificationNameAr"] = text("ClassificationNameAr");
    c["isActive"] = request.formField("IsActive") != u"false";
    c["taxPercentage"] = request.formField("TaxPercentage").toLongLong();
    c["lastModifiedDate"] = changedNow();
    // An update replaces the picture only when it says so; a create takes the file it carries.
    const bool replace = creating || request.formField("ShouldUpdatePhoto") == u"true";
    if (const std::optional<QString> picture = keepPicture(request, "Photo"); picture && replace)
        c["photoUrlstring"] = picture->toStdString();
    // The editor sends its whole list of specifications when it loaded them, and nothing otherwise.
    bool sendsSpecifications = false;
    const QString specifications = request.formField("SpecificationsJson", &sendsSpecifications);
    if (sendsSpecifications) {
        const Json list = Json::parse(specifications.toStdString(), nullptr, false);
        if (list.is_array()) m_editors.keepSpecifications(c.value("id", qint64(0)), list, true);
    }
    return Answer::envelope(true);
}

Answer CatalogStructureRoutes::saveBrand(const RecordedRequest& request, bool creating) {
    using namespace catalog_structure;
    const std::optional<QString> picture = keepPicture(request, "UploadFile");
    if (creating && !picture)
        return Answer::envelope(nullptr, false,
                                request.inLanguage(QStringLiteral("A brand needs a logo"),
                                                   QStringLiteral("العلامة التجارية تحتاج إلى شعار")));
    Json* record = nullptr;
    if (creating) {
        m_editors.brands.push_back(Json{{"id", m_ids.next("brand", m_editors.brands, 40)}});
        record = &m_editors.brands.back();
    } else {
        record = byId(m_editors.brands, request.formField("ID").toLongLong());
        if (!record) return Answer::json(notFound(request, "Brand not found", "العلامة التجارية غير موجودة"));
    }
    (*record)["nameEn"] = request.formField("nameEn").toStdString();
    (*record)["nameAr"] = request.formField("nameAr").toStdString();
    if (picture && (creating || request.formField("ShouldUploadPhoto") == u"true"))
        (*record)["imageURLString"] = picture->toStdString();
    return Answer::envelope(true);
}

} // namespace velmora::testbackend
