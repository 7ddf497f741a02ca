#include "variant_routes.h"

#include "auth_routes.h"
#include "catalog_editor_routes.h"
#include "catalog_routes.h"
#include "test_backend.h"

#include <QUrlQuery>

namespace velmora::testbackend {

namespace variant_seed {

constexpr const char* kVariantsArea = "ecommerce.variants";
constexpr const char* kProductsArea = "ecommerce.products";

Json attribute(qint64 id, qint64 variant, const char* en, const char* ar) {
    return Json{{"id", id},
                {"variantID", variant},
                {"attributeNameEn", en},
                {"attributeNameAr", ar},
                {"productAttributePhotoID", nullptr}};
}

Json variant(qint64 id, const char* en, const char* ar, Json attributes) {
    return Json{{"id", id},
                {"variantNameEn", en},
                {"variantNameAr", ar},
                {"isPhotosAttributes", false},
                {"attributeDTOs", std::move(attributes)}};
}

std::optional<qint64> queryId(const RecordedRequest& request, const char* key) {
    bool ok = false;
    const qint64 id = QUrlQuery(request.query).queryItemValue(QString::fromLatin1(key)).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

Json* byId(Json& list, const Json& id, const char* key = "id") {
    for (Json& record : list)
        if (record.is_object() && record.value(key, Json()) == id) return &record;
    return nullptr;
}

Json missing(const RecordedRequest& request) {
    return envelope(nullptr, false,
                    request.inLanguage(QStringLiteral("Variant collection not found"),
                                       QStringLiteral("مجموعة المتغيرات غير موجودة")));
}

// Why a group that products still use is not deleted, its words agreeing with their count: English has a
// form for one product, Arabic for one, two, 3–10 and 11–99 as well.
QString stillUsed(const RecordedRequest& request, qint64 used) {
    if (!request.asksArabic())
        return used == 1 ? QStringLiteral("1 product still uses this option group")
                         : QStringLiteral("%1 products still use this option group").arg(used);
    const qint64 tens = used % 100;
    if (used == 1) return QStringLiteral("لا يزال منتج واحد يستخدم مجموعة الخيارات هذه");
    if (used == 2) return QStringLiteral("لا يزال منتجان يستخدمان مجموعة الخيارات هذه");
    if (tens >= 3 && tens <= 10)
        return QStringLiteral("لا تزال %1 منتجات تستخدم مجموعة الخيارات هذه").arg(used);
    if (tens >= 11) return QStringLiteral("لا يزال %1 منتجًا يستخدم مجموعة الخيارات هذه").arg(used);
    return QStringLiteral("لا يزال %1 منتج يستخدم مجموعة الخيارات هذه").arg(used);
}

void atOrigin(Json& value, const QString& origin) {
    if (value.is_string() && value.get<std::string>().starts_with('/'))
        value = origin.toStdString() + value.get<std::string>();
}

} // namespace variant_seed

KeptLists VariantRoutes::keptLists() {
    return {heldList("variants.collections", collections)};
}

Json VariantRoutes::demoCollections() {
    using namespace variant_seed;
    Json perfume{{"id", 1},
                 {"collectionName", "Perfume sizes"},
                 {"variantsDTOs",
                  Json::array({variant(101, "Size", "الحجم",
                                       Json::array({attribute(1001, 101, "25 ml", "25 مل"),
                                                    attribute(1002, 101, "50 ml", "50 مل"),
                                                    attribute(1003, 101, "100 ml", "100 مل")})),
                               variant(102, "Concentration", "التركيز",
                                       Json::array({attribute(1004, 102, "Eau de parfum", "أو دو بارفان"),
                                                    attribute(1005, 102, "Perfume oil", "زيت عطري")}))})}};
    Json oud{{"id", 2},
             {"collectionName", "Oud grades"},
             {"variantsDTOs", Json::array({variant(103, "Grade", "الدرجة",
                                                   Json::array({attribute(1006, 103, "Super", "سوبر"),
                                                                attribute(1007, 103, "Royal", "ملكي")})),
                                           variant(104, "Weight", "الوزن",
                                                   Json::array({attribute(1008, 104, "12 g", "12 غ"),
                                                                attribute(1009, 104, "24 g", "24 غ")}))})}};
    Json bakhoor{
        {"id", 3},
        {"collectionName", "Bakhoor packs"},
        {"variantsDTOs", Json::array({variant(105, "Pack", "العبوة",
                                              Json::array({attribute(1010, 105, "Box", "علبة"),
                                                           attribute(1011, 105, "Tin", "علبة معدنية")}))})}};
    qint64 last = 5000;
    for (Json* c : {&perfume, &oud, &bakhoor})
        (*c)["groups"] = groupsOf((*c)["variantsDTOs"], Json::array(), last);
    // A few combinations have their product already.
    perfume["groups"][0]["targetProductID"] = 97;
    perfume["groups"][2]["targetProductID"] = 145;
    oud["groups"][0]["targetProductID"] = 1;
    return Json::array({perfume, oud, bakhoor});
}

qint64& VariantRoutes::lastGroup() {
    qint64& last = m_ids.last("variantGroup");
    last = std::max({last, qint64(5000), highestIdAt(collections, {"groups"}, "groupID")});
    return last;
}

Json VariantRoutes::groupsOf(const Json& variants, const Json& old, qint64& lastGroup) {
    Json combinations = Json::array({Json::array()});
    for (const Json& v : variants) {
        const Json attributes = v.value("attributeDTOs", Json::array());
        if (attributes.empty()) continue;
        Json next = Json::array();
        for (const Json& combination : combinations)
            for (const Json& a : attributes) {
                Json longer = combination;
                longer.push_back(a.value("id", Json()));
                next.push_back(std::move(longer));
            }
        combinations = std::move(next);
    }
    Json groups = Json::array();
    for (const Json& ids : combinations) {
        if (ids.empty()) continue;
        Json product = nullptr;
        Json groupId = nullptr;
        for (const Json& o : old)
            if (o.value("attributesIDs", Json()) == ids) {
                product = o.value("targetProductID", Json());
                groupId = o.value("groupID", Json());
            }
        groups.push_back(Json{{"groupID", groupId.is_null() ? Json(++lastGroup) : groupId},
                              {"targetProductID", product},
                              {"attributesIDs", ids}});
    }
    return groups;
}

VariantRoutes::VariantRoutes(TestBackend& backend, const CatalogRoutes& catalog, CatalogEditorRoutes& editors)
    : collections(demoCollections())
    , m_catalog(catalog)
    , m_editors(editors)
    , m_ids(backend.lastIds()) {
    using namespace variant_seed;
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    const Write edit{kVariantsArea};
    const Write editGroups{kProductsArea};
    backend.serve(get, QLatin1String(kCollectionsPath), [this](const RecordedRequest& request) {
        Json list = Json::array();
        if (AuthRoutes::isDemoMerchant(request))
            for (const Json& c : collections)
                list.push_back(collectionFor(c));
        return Answer::envelope(list);
    });
    backend.serve(get, QLatin1String(kVariantsPath), [this](const RecordedRequest& request) {
        const std::optional<qint64> id = queryId(request, "collectionID");
        Json* found = id ? byId(collections, *id) : nullptr;
        if (!found) return Answer::json(missing(request));
        return Answer::envelope(found->value("variantsDTOs", Json::array()));
    });
    backend.serve(edit, QLatin1String(kCreatePath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object()) return Answer::json(missing(request));
        Json created{{"id", m_ids.next("variantCollection", collections, 10)},
                     {"collectionName", body.value("CollectionName", Json(""))},
                     {"variantsDTOs", withIds(body.value("VariantsDTOs", Json::array()))}};
        created["groups"] = groupsOf(created["variantsDTOs"], Json::array(), lastGroup());
        collections.push_back(created);
        return Answer::envelope(true);
    });
    backend.serve(edit, QLatin1String(kUpdatePath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        Json* found = body.is_object() ? byId(collections, body.value("Id", Json())) : nullptr;
        if (!found) return Answer::json(missing(request));
        (*found)["collectionName"] = body.value("CollectionName", Json(""));
        (*found)["variantsDTOs"] = withIds(body.value("VariantsDTOs", Json::array()));
        (*found)["groups"] =
            groupsOf((*found)["variantsDTOs"], found->value("groups", Json::array()), lastGroup());
        return Answer::envelope(true);
    });
    backend.serve(edit, QLatin1String(kDeletePath), [this](const RecordedRequest& request) {
        const std::optional<qint64> id = queryId(request, "collectionID");
        for (size_t k = 0; id && k < collections.size(); ++k)
            if (collections[k].value("id", Json()) == Json(*id)) {
                collections.erase(collections.begin() + qsizetype(k));
                Json left = Json::array();
                for (const Json& c : collections)
                    left.push_back(collectionFor(c));
                return Answer::envelope(left);
            }
        return Answer::json(missing(request));
    });
    backend.serve(get, QLatin1String(kGroupsPath), [this](const RecordedRequest& request) {
        const std::optional<qint64> id = queryId(request, "collectionID");
        Json* found = id ? byId(collections, *id) : nullptr;
        if (!found) return Answer::json(missing(request));
        Json groups = found->value("groups", Json::array());
        for (Json& g : groups) {
            g["targetProduct"] = nullptr;
            for (const Json& p : m_catalog.products)
                if (!g["targetProductID"].is_null() && p.value("id", Json()) == g["targetProductID"]) {
                    Json shown = p;
                    for (Json& photo : shown["productPhotoDTOs"])
                        if (photo.contains("imageURLString"))
                            atOrigin(photo["imageURLString"], request.origin());
                    g["targetProduct"] = shown;
                }
        }
        return Answer::envelope(Json{{"collectionID", *id},
                                     {"variantsDTOs", found->value("variantsDTOs", Json::array())},
                                     {"attributeGroupsDTOs", groups}});
    });
    backend.serve(edit, QLatin1String(kUpdateGroupsPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        Json* found = body.is_object() ? byId(collections, body.value("CollectionID", Json())) : nullptr;
        if (!found) return Answer::json(missing(request));
        for (const Json& sent : body.value("attributeGroupsDTOs", Json::array()))
            if (Json* g = byId((*found)["groups"], sent.value("groupID", Json()), "groupID"))
                (*g)["targetProductID"] = sent.value("targetProductID", Json());
        return Answer::envelope(true);
    });

    // ---- the option-group library's changes (its list is the product form's routes')
    backend.serve(editGroups, QLatin1String(kSaveGroupPath),
                  [this](const RecordedRequest& request) { return saveGroup(request); });
    backend.serve(editGroups, QLatin1String(kDuplicateGroupPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        Json* found = body.is_object() ? byId(m_editors.optionGroups, body.value("ID", Json())) : nullptr;
        if (!found)
            return Answer::envelope(nullptr, false,
                                    request.inLanguage(QStringLiteral("Option group not found"),
                                                       QStringLiteral("مجموعة الخيارات غير موجودة")));
        Json copy = *found;
        copy["id"] = m_ids.next("optionGroup", m_editors.optionGroups, 600);
        copy["nameEn"] = found->value("nameEn", std::string()) + " (copy)";
        copy["nameAr"] = found->value("nameAr", std::string()) + " (نسخة)";
        copy["productIds"] = Json::array();
        copy["productsCount"] = 0;
        for (Json& v : copy["values"]) {
            v["id"] = m_ids.next("optionValue", m_editors.optionGroups, {"values"}, "id", 6000);
            v["productOptionID"] = copy["id"];
        }
        CatalogEditorRoutes::keepPictures(copy);
        m_editors.optionGroups.push_back(copy);
        return Answer::envelope(m_editors.shownGroup(copy, request.origin()));
    });
    backend.serve(editGroups, QLatin1String(kDeleteGroupPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        const Json id = body.is_object() ? body.value("ID", Json()) : Json();
        for (size_t k = 0; k < m_editors.optionGroups.size(); ++k) {
            const Json& g = m_editors.optionGroups[k];
            if (g.value("id", Json()) != id) continue;
            const qint64 used = m_editors.usersOf(g);
            if (used > 0 && body.value("Force", Json(false)) != Json(true))
                return Answer::envelope(nullptr, false, stillUsed(request, used));
            m_editors.optionGroups.erase(m_editors.optionGroups.begin() + qsizetype(k));
            return Answer::envelope(true);
        }
        return Answer::envelope(nullptr, false,
                                request.inLanguage(QStringLiteral("Option group not found"),
                                                   QStringLiteral("مجموعة الخيارات غير موجودة")));
    });
}

Json VariantRoutes::collectionFor(const Json& collection) const {
    Json shown = collection;
    shown.erase("groups");
    return shown;
}

Json VariantRoutes::withIds(Json variants) {
    if (!variants.is_array()) return Json::array();
    for (Json& v : variants) {
        if (!v.value("id", Json()).is_number_integer())
            v["id"] = m_ids.next("variant", collections, {"variantsDTOs"}, "id", 200);
        if (!v.contains("attributeDTOs") || !v["attributeDTOs"].is_array())
            v["attributeDTOs"] = Json::array();
        for (Json& a : v["attributeDTOs"]) {
            if (!a.value("id", Json()).is_number_integer())
                a["id"] = m_ids.next("variantAttribute", collections, {"variantsDTOs", "attributeDTOs"}, "id",
                                     2000);
            a["variantID"] = v["id"];
        }
    }
    return variants;
}

Answer VariantRoutes::saveGroup(const RecordedRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return Answer::envelope(nullptr, false, QStringLiteral("Option group missing"));
    Json group = body;
    const bool fresh = !group.value("id", Json()).is_number_integer() || group["id"].get<qint64>() <= 0;
    if (fresh) group["id"] = m_ids.next("optionGroup", m_editors.optionGroups, 600);
    for (Json& v : group["values"]) {
        if (!v.value("id", Json()).is_number_integer() || v["id"].get<qint64>() <= 0)
            v["id"] = m_ids.next("optionValue", m_editors.optionGroups, {"values"}, "id", 6000);
        v["productOptionID"] = group["id"];
    }
    CatalogEditorRoutes::keepPictures(group);
    group["lastModifiedDate"] = "2026-12-16T22:00:00";
    Json* stored = fresh ? nullptr : variant_seed::byId(m_editors.optionGroups, group["id"]);
    group["productIds"] = stored ? stored->value("productIds", Json::array()) : Json::array();
    group["productsCount"] = group["productIds"].size();
    if (stored)
        *stored = group;
    else
        m_editors.optionGroups.push_back(group);
    return Answer::envelope(m_editors.shownGroup(group, request.origin()));
}

} // namespace velmora::testbackend
