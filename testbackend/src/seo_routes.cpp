#include "seo_routes.h"

#include "auth_routes.h"
#include "catalog_routes.h"
#include "storefront_routes.h"
#include "test_backend.h"

#include <QRegularExpression>

#include <cmath>

namespace velmora::testbackend {

namespace seo_seed {

constexpr const char* kTextKeys[] = {"seoTitleEn", "seoTitleAr", "seoDescriptionEn", "seoDescriptionAr"};
constexpr const char* kSlugKeys[] = {"slugEn", "slugAr"};

QString textOf(const Json& record, const char* key) {
    const Json value = record.value(key, Json());
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

bool hasCustomSeo(const Json& record) {
    for (const char* key : kTextKeys)
        if (!textOf(record, key).trimmed().isEmpty()) return true;
    return false;
}

// The names of a record of the kind, English then Arabic.
std::pair<const char*, const char*> nameKeys(qint64 entityType) {
    if (entityType == 1) return {"productNameEn", "productNameAr"};
    if (entityType == 2) return {"classificationNameEn", "classificationNameAr"};
    return {"pageNameEn", "pageNameAr"};
}

void describe(Json& record, const char* titleEn, const char* titleAr, const char* descriptionEn,
              const char* descriptionAr) {
    record["seoTitleEn"] = titleEn;
    record["seoTitleAr"] = titleAr;
    record["seoDescriptionEn"] = descriptionEn;
    record["seoDescriptionAr"] = descriptionAr;
}

// A few products and classifications of the catalogue start with SEO texts of their own.
void describeCatalogue(CatalogRoutes& catalog) {
    if (catalog.products.is_array() && catalog.products.size() > 3) {
        describe(catalog.products[0], "Royal Oud perfume oil | Muscat Perfumes", "دهن عود ملكي | عطور مسقط",
                 "Aged Cambodian oud blended in Muscat, delivered across Oman in two days.",
                 "عود كمبودي معتّق مُركّب في مسقط، يصلك في جميع أنحاء عُمان خلال يومين.");
        catalog.products[0]["slugEn"] = "royal-oud-perfume-oil";
        catalog.products[0]["slugAr"] = "دهن-عود-ملكي";
        describe(catalog.products[1], "White musk for every day", "مسك أبيض لكل يوم", "", "");
        describe(catalog.products[3], "", "", "Soft amber attar with a warm, long-lasting trail.",
                 "عطر عنبر ناعم يدوم طويلاً.");
    }
    if (catalog.classifications.is_array() && !catalog.classifications.empty())
        describe(catalog.classifications[0], "Oud perfumes and oils", "عطور ودهن العود",
                 "Every oud of the house: oils, sprays and gift sets.",
                 "كل أنواع العود لدينا: دهن وبخاخ ومجموعات هدايا.");
}

} // namespace seo_seed

KeptLists SeoRoutes::keptLists() {
    return {heldList("seo.settings", settings)};
}

Json SeoRoutes::demoSettings() {
    return Json{{"id", 41},
                {"metaDescriptionEn", "Oud, musk and attars blended in Muscat since 1998."},
                {"metaDescriptionAr", "عود ومسك وعطور ممزوجة في مسقط منذ عام 1998."},
                {"googleSiteVerification", ""},
                {"bingSiteVerification", "8F2D41C7A9B05E36"},
                {"indexNowKey", "b7e41c9a2f6d4e1b8c3a5d7f90e2b4c6"}};
}

QString SeoRoutes::verificationCode(const QString& pasted) {
    static const QRegularExpression content(QStringLiteral("content\\s*=\\s*[\"']([^\"']*)[\"']"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = content.match(pasted);
    return match.hasMatch() ? match.captured(1).trimmed() : pasted.trimmed();
}

Json SeoRoutes::itemOf(const Json& record, qint64 entityType) {
    const auto [en, ar] = seo_seed::nameKeys(entityType);
    Json item{{"id", record.value("id", Json())},
              {"entityType", entityType},
              {"nameEn", record.value(en, Json())},
              {"nameAr", record.value(ar, Json())}};
    for (const char* key : seo_seed::kTextKeys)
        item[key] = record.value(key, Json());
    for (const char* key : seo_seed::kSlugKeys)
        item[key] = entityType == 3 ? Json() : record.value(key, Json());
    item["hasCustomSeo"] = seo_seed::hasCustomSeo(record);
    return item;
}

SeoRoutes::SeoRoutes(TestBackend& backend, CatalogRoutes& catalog, StorefrontRoutes& storefront)
    : m_catalog(catalog)
    , m_storefront(storefront) {
    const Write edit{kArea};
    seo_seed::describeCatalogue(catalog);
    backend.serve(QStringLiteral("GET"), QLatin1String(kSettingsPath),
                  [this](const RecordedRequest&) { return Answer::envelope(settings); });
    backend.serve(edit, QLatin1String(kUpdateSettingsPath),
                  [this](const RecordedRequest& request) { return updateSettings(request); });
    backend.serve(QStringLiteral("GET"), QLatin1String(kHealthPath),
                  [this](const RecordedRequest& request) { return health(request); });
    backend.serve(QStringLiteral("POST"), QLatin1String(kEntitiesPath),
                  [this](const RecordedRequest& request) { return entities(request); });
    backend.serve(edit, QLatin1String(kUpdateEntityPath),
                  [this](const RecordedRequest& request) { return updateEntity(request); });
}

Answer SeoRoutes::updateEntity(const RecordedRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !saveItem(request, body))
        return Answer::envelope(
            nullptr, false,
            request.inLanguage(QStringLiteral("The item was not found"), QStringLiteral("العنصر غير موجود")));
    const qint64 type = body["entityType"].get<qint64>();
    for (const Json& record : *recordsOf(request, type))
        if (record.value("id", Json()) == body.value("id", Json()))
            return Answer::envelope(itemOf(record, type), true, QStringLiteral("Saved Successfully"));
    return Answer::envelope(nullptr, false, QStringLiteral("The item was not found"));
}

Json* SeoRoutes::recordsOf(const RecordedRequest& request, qint64 entityType) {
    // Every store has its own site pages; only the demo merchant has a catalogue.
    if (entityType == 3) return &m_storefront.pagesOf(request);
    if (!AuthRoutes::isDemoMerchant(request)) return nullptr;
    if (entityType == 1) return &m_catalog.products;
    if (entityType == 2) return &m_catalog.classifications;
    return nullptr;
}

bool SeoRoutes::saveItem(const RecordedRequest& request, const Json& item) {
    const Json type = item.value("entityType", Json());
    Json* records = type.is_number_integer() ? recordsOf(request, type.get<qint64>()) : nullptr;
    if (!records || !records->is_array()) return false;
    for (Json& record : *records) {
        if (record.value("id", Json()) != item.value("id", Json())) continue;
        for (const char* key : seo_seed::kTextKeys)
            record[key] = item.value(key, Json());
        if (type != Json(3))
            for (const char* key : seo_seed::kSlugKeys)
                record[key] = item.value(key, Json());
        return true;
    }
    return false;
}

Answer SeoRoutes::updateSettings(const RecordedRequest& request) {
    const Json body = request.json();
    if (!body.is_object())
        return Answer::envelope(nullptr, false,
                                request.inLanguage(QStringLiteral("The settings are missing"),
                                                   QStringLiteral("الإعدادات ناقصة")));
    const auto text = [&body](const char* key) {
        const Json value = body.value(key, Json());
        return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
    };
    settings["metaDescriptionEn"] = text("metaDescriptionEn").toStdString();
    settings["metaDescriptionAr"] = text("metaDescriptionAr").toStdString();
    for (const char* key : {"googleSiteVerification", "bingSiteVerification"})
        settings[key] = verificationCode(text(key)).toStdString();
    return Answer::envelope(settings);
}

Answer SeoRoutes::health(const RecordedRequest& request) {
    Json answer = Json::object();
    qint64 all = 0;
    qint64 described = 0;
    const struct {
        qint64 type;
        const char* total;
        const char* withSeo;
    } kinds[] = {{1, "productsTotal", "productsWithSeo"},
                 {2, "classificationsTotal", "classificationsWithSeo"},
                 {3, "pagesTotal", "pagesWithSeo"}};
    for (const auto& kind : kinds) {
        qint64 total = 0;
        qint64 withSeo = 0;
        if (const Json* records = recordsOf(request, kind.type); records && records->is_array())
            for (const Json& record : *records) {
                ++total;
                if (seo_seed::hasCustomSeo(record)) ++withSeo;
            }
        answer[kind.total] = total;
        answer[kind.withSeo] = withSeo;
        all += total;
        described += withSeo;
    }
    answer["coveragePercent"] = all == 0 ? 0 : qint64(std::lround(100.0 * double(described) / double(all)));
    return Answer::envelope(answer);
}

Answer SeoRoutes::entities(const RecordedRequest& request) {
    const Json body = request.json();
    const auto number = [&body](const char* key, qint64 fallback) {
        const Json value = body.is_object() ? body.value(key, Json()) : Json();
        return value.is_number_integer() ? value.get<qint64>() : fallback;
    };
    const qint64 type = number("entityType", 0);
    const qint64 pageIndex = std::max<qint64>(number("pageIndex", 0), 0);
    const qint64 pageSize = std::clamp<qint64>(number("pageSize", 20), 1, 100);
    const Json search = body.is_object() ? body.value("searchString", Json()) : Json();
    const QString needle =
        search.is_string() ? QString::fromStdString(search.get<std::string>()).trimmed() : QString();
    const bool onlyMissing = body.is_object() && body.value("onlyMissing", Json()) == Json(true);

    Json shown = Json::array();
    qint64 overall = 0;
    qint64 missing = 0;
    if (const Json* records = recordsOf(request, type); records && records->is_array())
        for (const Json& record : *records) {
            const Json item = itemOf(record, type);
            ++overall;
            const bool custom = item["hasCustomSeo"] == Json(true);
            if (!custom) ++missing;
            if (onlyMissing && custom) continue;
            const QString en = seo_seed::textOf(item, "nameEn");
            const QString ar = seo_seed::textOf(item, "nameAr");
            if (!needle.isEmpty() && !en.contains(needle, Qt::CaseInsensitive) &&
                !ar.contains(needle, Qt::CaseInsensitive))
                continue;
            shown.push_back(item);
        }
    Json items = Json::array();
    for (qint64 i = pageIndex * pageSize; i < qint64(shown.size()) && i < (pageIndex + 1) * pageSize; ++i)
        items.push_back(shown[size_t(i)]);
    Answer answer = Answer::envelope(Json{{"items", items},
                                          {"totalCount", qint64(shown.size())},
                                          {"missingCount", missing},
                                          {"overallCount", overall}});
    answer.gate = std::exchange(nextEntitiesGate, nullptr);
    return answer;
}

} // namespace velmora::testbackend
