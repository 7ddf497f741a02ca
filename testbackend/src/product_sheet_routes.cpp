#include "product_sheet_routes.h"

#include "catalog_routes.h"
#include "test_backend.h"

#include <QUrlQuery>

namespace velmora::testbackend {
namespace product_sheets {

// Stands in for a workbook: the zip signature a spreadsheet file starts with, then a note.
QByteArray standInWorkbook(const char* what) {
    return QByteArray("PK\x03\x04", 4) + QByteArray("velmora demo workbook: ") + what;
}

Answer workbook(const char* what) {
    Answer answer;
    answer.headers.append(
        qMakePair(QByteArray("Content-Type"),
                  QByteArray("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")));
    answer.body = standInWorkbook(what);
    return answer;
}

bool queryFlag(const RecordedRequest& request, const char* key) {
    return QUrlQuery(request.query).queryItemValue(QLatin1String(key)) == QLatin1String("true");
}

qint64 countOf(const Json& body, const char* key) {
    return body.is_object() && body.contains(key) && body[key].is_array() ? qint64(body[key].size()) : 0;
}

} // namespace product_sheets

Json ProductSheetRoutes::demoPreview() {
    return Json{
        {"updates",
         Json::array(
             {Json{{"productID", 1001},
                   {"name", "Cotton shirt / قميص قطن"},
                   {"changes",
                    Json::array(
                        {Json{{"field", "Price"}, {"oldValue", 9.5}, {"newValue", 8.9}, {"isClear", false}},
                         Json{{"field", "Description (Arabic)"},
                              {"oldValue", "قميص صيفي"},
                              {"newValue", nullptr},
                              {"isClear", true}}})}},
              Json{
                  {"productID", 1002},
                  {"name", "Linen trousers / بنطال كتان"},
                  {"changes",
                   Json::array({Json{
                       {"field", "Weight"}, {"oldValue", 0.4}, {"newValue", 0.45}, {"isClear", false}}})}}})},
        {"failed", 1},
        {"failedRows", Json::array({Json{{"rowNumber", 14}, {"reason", "The price is not a number"}}})},
        {"newProducts", Json::array({Json{{"classificationName", "Scarves"},
                                          {"productNameEn", "Silk scarf"},
                                          {"productNameAr", "وشاح حرير"},
                                          {"internalBarcode", "SC-001"},
                                          {"externalBarcode", ""},
                                          {"price", 12.0},
                                          {"isActive", true}},
                                     Json{{"classificationName", "Scarves"},
                                          {"productNameEn", "Wool scarf"},
                                          {"productNameAr", "وشاح صوف"},
                                          {"internalBarcode", "SC-002"},
                                          {"externalBarcode", ""},
                                          {"price", 10.5},
                                          {"isActive", true}}})},
        {"classifications",
         Json::array({Json{{"name", "Scarves"}, {"isNew", true}, {"needsOtherName", true}}})},
        {"deletions", Json::array({Json{{"productId", 1003},
                                        {"productNameEn", "Old cap"},
                                        {"productNameAr", "قبعة قديمة"},
                                        {"classificationName", "Hats"},
                                        {"canDelete", true},
                                        {"qty", 3},
                                        {"reservedQty", 0},
                                        {"enableInventoryTracking", true}}})},
        {"skippedLanguageColumns", Json::array()},
        {"optionRows", 0},
    };
}

ProductSheetRoutes::ProductSheetRoutes(TestBackend& backend, CatalogRoutes& catalog)
    : m_catalog(catalog) {
    using namespace product_sheets;
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    backend.serve(get, QLatin1String(kExportProductsPath),
                  [](const RecordedRequest&) { return workbook("products"); });
    backend.serve(get, QLatin1String(kExportDimensionsPath),
                  [](const RecordedRequest&) { return workbook("product dimensions"); });
    backend.serve(post, QLatin1String(kImportProductsPath), [this](const RecordedRequest& request) {
        if (m_catalog.refusesChanges(request)) return CatalogRoutes::permissionDenied();
        if (queryFlag(request, "preview")) return Answer::envelope(demoPreview());
        return Answer::envelope(Json{{"updated", 2}});
    });
    backend.serve(post, QLatin1String(kBulkCreatePath), [this](const RecordedRequest& request) {
        if (m_catalog.refusesChanges(request)) return CatalogRoutes::permissionDenied();
        const Json body = request.json();
        return Answer::envelope(Json{{"classificationsCreated", countOf(body, "classifications")},
                                     {"created", countOf(body, "products")},
                                     {"deleted", countOf(body, "deletions")}});
    });
    backend.serve(post, QLatin1String(kImportDimensionsPath), [this](const RecordedRequest& request) {
        if (m_catalog.refusesChanges(request)) return CatalogRoutes::permissionDenied();
        if (!queryFlag(request, "confirmClears"))
            return Answer::envelope(Json{
                {"needsClearConfirmation", true},
                {"clears", Json::array({Json{{"productID", 1001},
                                             {"productName", "Cotton shirt"},
                                             {"fields", Json::array({"Length", "Width"})}},
                                        Json{{"productID", 1002}, {"fields", Json::array({"Height"})}}})}});
        return Answer::envelope(nullptr, true, QStringLiteral("12 products updated from the file."));
    });
    backend.serve(post, QLatin1String(kSaveDimensionsPath), [this](const RecordedRequest& request) {
        if (m_catalog.refusesChanges(request)) return CatalogRoutes::permissionDenied();
        const Json body = request.json();
        if (!body.is_array())
            return Answer::envelope(nullptr, false, QStringLiteral("A list of products is expected"));
        for (const Json& change : body) {
            if (!change.is_object() || !change.contains("id") || !change["id"].is_number_integer()) continue;
            for (Json& product : m_catalog.products)
                if (product.is_object() && product.contains("id") && product["id"] == change["id"])
                    for (const char* key : {"weight", "length", "width", "height", "isDangerousGoods"})
                        if (change.contains(key)) product[key] = change[key];
        }
        return Answer::envelope(nullptr);
    });
}

} // namespace velmora::testbackend
