#include "product_editor_routes.h"

#include "auth_routes.h"
#include "catalog_editor_routes.h"
#include "catalog_routes.h"
#include "test_backend.h"

#include <QDateTime>
#include <QUrlQuery>

namespace velmora::testbackend {

namespace product_editor_seed {

std::optional<qint64> queryId(const RecordedRequest& request, const char* key) {
    bool ok = false;
    const qint64 id = QUrlQuery(request.query).queryItemValue(QLatin1String(key)).toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

std::optional<qint64> idOf(const Json& body, const char* key) {
    if (!body.is_object() || !body.contains(key) || !body[key].is_number_integer()) return std::nullopt;
    return body[key].get<qint64>();
}

// A path of this backend at the origin; any other value as it is.
void atOrigin(Json& value, const std::string& origin) {
    if (value.is_string() && value.get<std::string>().starts_with('/'))
        value = origin + value.get<std::string>();
}

std::string now() {
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
}

Answer notFound(const RecordedRequest& request) {
    return Answer::envelope(
        nullptr, false,
        request.inLanguage(QStringLiteral("Product not found"), QStringLiteral("المنتج غير موجود")));
}

QByteArray contentTypeOf(const QString& name) {
    const QString lower = name.toLower();
    if (lower.endsWith(u".png")) return "image/png";
    if (lower.endsWith(u".gif")) return "image/gif";
    if (lower.endsWith(u".webp")) return "image/webp";
    if (lower.endsWith(u".bmp")) return "image/bmp";
    return "image/jpeg";
}

} // namespace product_editor_seed

KeptLists ProductEditorRoutes::keptLists() {
    return {{QStringLiteral("productEditor.allowed"),
             [this] {
                 Json all = Json::object();
                 for (auto it = allowed.cbegin(); it != allowed.cend(); ++it)
                     all[std::to_string(it.key())] = *it;
                 return all;
             },
             [this](const Json& kept) {
                 if (!kept.is_object()) return;
                 allowed.clear();
                 for (const auto& [product, methods] : kept.items())
                     allowed.insert(std::stoll(product), methods);
             },
             [this](const Json& written) { return sameById(allowed, written); }}};
}

Json ProductEditorRoutes::demoTypes() {
    return Json::array({Json{{"id", 1}, {"typeNameEn", "Physical product"}, {"typeNameAr", "منتج ملموس"}},
                        Json{{"id", 2}, {"typeNameEn", "Service"}, {"typeNameAr", "خدمة"}},
                        Json{{"id", 3}, {"typeNameEn", "Digital product"}, {"typeNameAr", "منتج رقمي"}}});
}

ProductEditorRoutes::ProductEditorRoutes(TestBackend& backend, CatalogRoutes& catalog)
    : types(demoTypes())
    , m_catalog(catalog)
    , m_ids(backend.lastIds()) {
    const Write edit{CatalogRoutes::kArea};
    // The store sells one digital product: the one whose files the catalogue editors keep.
    if (Json* digital = productById(kDigitalProductId)) {
        (*digital)["productTypeID"] = 3;
        (*digital)["productType"] = types[2];
        (*digital)["enableInventoryTracking"] = false;
    }
    allowed.insert(1, Json::array({3}));
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    backend.serve(get, QLatin1String(kTypesPath),
                  [this](const RecordedRequest&) { return Answer::envelope(types); });
    backend.serve(get, QLatin1String(kDetailsPath), [this](const RecordedRequest& r) { return details(r); });
    backend.serve(edit, QLatin1String(kCreatePath), [this](const RecordedRequest& r) { return create(r); });
    // The update is the catalogue's route; the editor's own fields are written by it.
    m_catalog.updateDetails = [this](Json& product, const Json& body, const RecordedRequest& r) {
        applyBody(product, body, r);
        if (body.contains("AllowedMerchantPaymentMeanIDs") &&
            body["AllowedMerchantPaymentMeanIDs"].is_array())
            allowed.insert(product.value("id", qint64(0)), body["AllowedMerchantPaymentMeanIDs"]);
    };
    backend.serve(edit, QLatin1String(kUploadMediaPath),
                  [this](const RecordedRequest& r) { return uploadMedia(r); });
    backend.serve(edit, QLatin1String(kDeleteMediaPath),
                  [this](const RecordedRequest& r) { return deleteMedia(r); });
    backend.serve(edit, QLatin1String(kArrangeMediaPath),
                  [this](const RecordedRequest& r) { return arrangeMedia(r); });
    backend.serve(edit, QLatin1String(kRestrictedMeansPath),
                  [this](const RecordedRequest& r) { return setRestrictedMeans(r); });
    m_catalog.allowedMeansOf = [this](qint64 id) { return allowed.value(id, Json::array()); };
    backend.setPrefixHandler(get, QLatin1String(kMediaPrefix), [this](const RecordedRequest& request) {
        const QString name = request.path.mid(qsizetype(qstrlen(kMediaPrefix)));
        auto found = m_media.constFind(name);
        if (found == m_media.cend())
            if (const std::optional<KeptFile> kept = files.get(name))
                found = m_media.insert(name, kept->bytes);
        if (found == m_media.cend()) return Answer::withStatus(404);
        Answer answer;
        answer.headers = {{"Content-Type", product_editor_seed::contentTypeOf(name)}};
        answer.body = *found;
        return answer;
    });
}

Json* ProductEditorRoutes::productById(qint64 id) {
    for (Json& p : m_catalog.products)
        if (p.value("id", Json()) == Json(id)) return &p;
    return nullptr;
}

const Json* ProductEditorRoutes::productById(qint64 id) const {
    for (const Json& p : m_catalog.products)
        if (p.value("id", Json()) == Json(id)) return &p;
    return nullptr;
}

Answer ProductEditorRoutes::setRestrictedMeans(const RecordedRequest& request) {
    using product_editor_seed::idOf;
    const Json body = request.json();
    const Json items = body.is_object() ? body.value("Items", Json()) : Json();
    const auto refuse = [&request](const char* en, const char* ar) {
        return Answer::envelope(nullptr, false,
                                request.inLanguage(QString::fromUtf8(en), QString::fromUtf8(ar)));
    };
    if (!items.is_array() || !AuthRoutes::isDemoMerchant(request))
        return refuse("Nothing to save", "لا يوجد ما يُحفظ");
    const Json means = paymentMeans ? paymentMeans(request) : m_catalog.paymentMeans;
    const auto restricted = [&means](qint64 id) {
        for (const Json& mean : means)
            if (mean.value("id", Json()) == Json(id)) return mean.value("isRestricted", false);
        return false;
    };
    for (const Json& item : items) {
        const std::optional<qint64> product = idOf(item, "ProductID");
        if (!product || !productById(*product)) return product_editor_seed::notFound(request);
        const std::optional<qint64> mean = idOf(item, "MerchantPaymentMeanID");
        if (!mean || !restricted(*mean) || !item.contains("Allowed") || !item["Allowed"].is_boolean())
            return refuse("This payment method is not restricted to selected products",
                          "طريقة الدفع هذه غير مقصورة على منتجات محددة");
    }
    for (const Json& item : items) {
        const qint64 product = item["ProductID"].get<qint64>();
        const Json mean = item["MerchantPaymentMeanID"];
        Json kept = Json::array();
        for (const Json& id : allowed.value(product, Json::array()))
            if (id != mean) kept.push_back(id);
        if (item["Allowed"].get<bool>()) kept.push_back(mean);
        allowed.insert(product, kept);
    }
    return Answer::envelope(true);
}

Answer ProductEditorRoutes::details(const RecordedRequest& request) const {
    const std::optional<qint64> id = product_editor_seed::queryId(request, "productID");
    const Json* product = id && AuthRoutes::isDemoMerchant(request) ? productById(*id) : nullptr;
    if (!product) return product_editor_seed::notFound(request);
    Json answer = m_catalog.shown(*product, request.origin());
    answer["allowedMerchantPaymentMeanIDs"] = allowed.value(*id, Json::array());
    return Answer::envelope(answer);
}

void ProductEditorRoutes::applyBody(Json& p, const Json& body, const RecordedRequest&) const {
    CatalogRoutes::applyProductKeys(p, body);
    if (const std::optional<qint64> c = product_editor_seed::idOf(body, "ClassificationID")) {
        for (const Json& classification : m_catalog.classifications)
            if (classification.value("id", Json()) == Json(*c)) {
                p["classificationID"] = *c;
                p["classification"] = classification;
            }
    }
    if (const std::optional<qint64> b = product_editor_seed::idOf(body, "BrandID")) {
        for (const Json& brand : brands ? *brands : CatalogEditorRoutes::demoBrands())
            if (brand.value("id", Json()) == Json(*b)) {
                p["brandID"] = *b;
                p["brand"] = brand;
            }
    }
    if (const std::optional<qint64> t = product_editor_seed::idOf(body, "ProductTypeID")) {
        for (const Json& type : types)
            if (type.value("id", Json()) == Json(*t)) {
                p["productTypeID"] = *t;
                p["productType"] = type;
            }
    }
    // The attribute values chosen, the option lines and the extra data are kept as sent.
    static const std::pair<const char*, const char*> kept[] = {{"SpecificationValues", "specificationValues"},
                                                               {"Options", "options"},
                                                               {"AdditionalData", "additionalData"}};
    for (const auto& [from, to] : kept)
        if (body.contains(from) && !body[from].is_null()) p[to] = body[from];
    // The specifications and option groups are the library's: the editor reads them back from there. A
    // null list (the section never loaded) leaves what is kept.
    if (editors) {
        const auto idOf = [&p](const char* key) {
            return p.contains(key) && p[key].is_number_integer() ? p[key].get<qint64>() : qint64(0);
        };
        const qint64 id = idOf("id");
        const auto list = [&body](const char* key) {
            return body.contains(key) && body[key].is_array() ? body[key] : Json();
        };
        const QHash<qint64, qint64> given =
            editors->keepSpecifications(idOf("classificationID"), list("NewSpecifications"), false);
        if (const Json values = list("SpecificationValues"); values.is_array())
            p["specificationValues"] = editors->keepAnswers(id, values, given);
        if (const Json groups = list("Options"); groups.is_array())
            p["options"] = editors->keepOptionGroups(id, groups);
    }
    p["lastModifiedDate"] = product_editor_seed::now();
}

Answer ProductEditorRoutes::create(const RecordedRequest& request) {
    const Json body = request.json();
    if (!AuthRoutes::isDemoMerchant(request) || !product_editor_seed::idOf(body, "ClassificationID"))
        return Answer::envelope(
            nullptr, false,
            request.inLanguage(QStringLiteral("Choose a classification"), QStringLiteral("اختر التصنيف")));
    // The internal barcode names one product of the store: a second product may not take it.
    const Json barcode = body.value("InternalBarcode", Json());
    if (barcode.is_string() && !QString::fromStdString(barcode.get<std::string>()).trimmed().isEmpty())
        for (const Json& p : m_catalog.products)
            if (p.value("internalBarcode", Json()) == barcode)
                return Answer::envelope(
                    nullptr, false,
                    request.inLanguage(QStringLiteral("Another product already has the internal barcode %1.")
                                           .arg(QString::fromStdString(barcode.get<std::string>())),
                                       QStringLiteral("الباركود الداخلي %1 مستخدم لمنتج آخر.")
                                           .arg(QString::fromStdString(barcode.get<std::string>()))));
    const qint64 id = m_ids.next("product", m_catalog.products);
    Json product{{"id", id},
                 {"isActive", true},
                 {"enableInventoryTracking", true},
                 {"productPhotoDTOs", Json::array()},
                 {"inventoryQTYs", Json::array()},
                 {"displayOrder", 1}};
    applyBody(product, body, request);
    if (body.contains("AllowedMerchantPaymentMeanIDs") && body["AllowedMerchantPaymentMeanIDs"].is_array())
        allowed.insert(id, body["AllowedMerchantPaymentMeanIDs"]);
    // A new product comes first in the list.
    m_catalog.products.insert(m_catalog.products.begin(), product);
    qint64 order = 1;
    for (Json& p : m_catalog.products)
        p["displayOrder"] = order++;
    return Answer::envelope(m_catalog.shown(m_catalog.products[0], request.origin()));
}

Answer ProductEditorRoutes::uploadMedia(const RecordedRequest& request) {
    const int number = ++uploads;
    if (refusedUploads.contains(number))
        return Answer::envelope(nullptr, false,
                                request.inLanguage(QStringLiteral("The picture could not be stored"),
                                                   QStringLiteral("تعذّر حفظ الصورة")));
    Json* product = productById(request.formField("EntityID").toLongLong());
    if (!product) return product_editor_seed::notFound(request);
    const qint64 type = request.formField("MediaType").toLongLong() == 2 ? 2 : 1;
    const bool outer = request.formField("IsOuterMedia") == u"true";
    // A photo's file is named by its id, so that one is never given twice.
    const qint64 photoId =
        m_ids.next("productPhoto", m_catalog.products, {"productPhotoDTOs"}, "photoID", 90000);
    Json media{{"photoID", photoId}, {"mediaType", type}, {"isOuterMedia", outer}};
    if (outer) {
        const QString link = request.formField("OuterMediaLink").trimmed();
        if (link.isEmpty())
            return Answer::envelope(
                nullptr, false,
                request.inLanguage(QStringLiteral("The link is empty"), QStringLiteral("الرابط فارغ")));
        media["imageURLString"] = link.toStdString();
    } else {
        QByteArray bytes;
        for (const FormPart& part : request.formParts())
            if (part.name == u"Photo" && part.fileName) bytes = part.body;
        if (bytes.isEmpty())
            return Answer::envelope(
                nullptr, false,
                request.inLanguage(QStringLiteral("No picture was sent"), QStringLiteral("لم تُرسل أي صورة")));
        QString extension = request.formField("FileExtension").toLower();
        if (extension.isEmpty() || extension.contains(u'/') || extension.contains(u'.'))
            extension = QStringLiteral("jpg");
        const QString name = QStringLiteral("%1.%2").arg(photoId).arg(extension);
        m_media.insert(name, bytes);
        files.put(name, bytes, product_editor_seed::contentTypeOf(name));
        media["imageURLString"] = (QLatin1String(kMediaPrefix) + name).toStdString();
        media["originalFileName"] = ("image." + extension).toStdString();
    }
    if (!(*product)["productPhotoDTOs"].is_array()) (*product)["productPhotoDTOs"] = Json::array();
    (*product)["productPhotoDTOs"].push_back(media);
    Json answer = media;
    product_editor_seed::atOrigin(answer["imageURLString"], request.origin().toStdString());
    return Answer::envelope(answer);
}

Answer ProductEditorRoutes::deleteMedia(const RecordedRequest& request) {
    const std::optional<qint64> photoId = product_editor_seed::queryId(request, "photoID");
    for (Json& p : m_catalog.products) {
        if (!photoId || !p.contains("productPhotoDTOs") || !p["productPhotoDTOs"].is_array()) continue;
        Json& photos = p["productPhotoDTOs"];
        for (size_t k = 0; k < photos.size(); ++k)
            if (photos[k].value("photoID", Json()) == Json(*photoId)) {
                photos.erase(photos.begin() + qsizetype(k));
                return Answer::envelope(nullptr);
            }
    }
    return Answer::envelope(
        nullptr, false,
        request.inLanguage(QStringLiteral("Picture not found"), QStringLiteral("الصورة غير موجودة")));
}

Answer ProductEditorRoutes::arrangeMedia(const RecordedRequest& request) {
    const Json body = request.json();
    Json* product = productById(product_editor_seed::idOf(body, "ProductID").value_or(0));
    if (!product || !body.contains("PhotosArrangement") || !body["PhotosArrangement"].is_array())
        return product_editor_seed::notFound(request);
    Json rest = (*product)["productPhotoDTOs"].is_array() ? (*product)["productPhotoDTOs"] : Json::array();
    Json ordered = Json::array();
    for (const Json& id : body["PhotosArrangement"])
        for (size_t k = 0; k < rest.size(); ++k)
            if (rest[k].value("photoID", Json()) == id) {
                ordered.push_back(rest[k]);
                rest.erase(rest.begin() + qsizetype(k));
                break;
            }
    for (const Json& left : rest)
        ordered.push_back(left);
    (*product)["productPhotoDTOs"] = ordered;
    return Answer::envelope(nullptr);
}

} // namespace velmora::testbackend
