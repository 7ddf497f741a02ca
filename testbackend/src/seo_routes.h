#pragma once

// The store's search-engine settings and the SEO texts of its products, classifications and pages, as
// the SEO page reads and writes them: the settings (a pasted verification tag is kept as its code; the id
// and the IndexNow key are the server's), the coverage over the three kinds, and the items of one kind
// page by page, searched by name in either language and filtered to those without custom SEO. Products
// and classifications are the catalogue's (their SEO texts are kept on them); the pages are the store's
// site pages, the ones its footer links edit (their SEO texts are kept on them too). Only the demo
// merchant has products and classifications. A member whose role only views the area may read; a change
// is refused with error code 1403 and the area "ecommerce.marketing".
// Kept in the store file: the settings; the SEO texts of the items are kept with their records.

#include "core/json.h"
#include "kept_lists.h"

#include <QSet>
#include <QString>

#include <memory>

namespace velmora::testbackend {

class AnswerGate;
class CatalogRoutes;
class StorefrontRoutes;
class TestBackend;
struct RecordedRequest;
struct Answer;

class SeoRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kSettingsPath = "/api/SeoSettings/GetSeoSettings";
    static constexpr const char* kUpdateSettingsPath = "/api/SeoSettings/UpdateSeoSettings";
    static constexpr const char* kHealthPath = "/api/SeoSettings/GetSeoHealth";
    static constexpr const char* kEntitiesPath = "/api/SeoSettings/GetSeoEntities";
    // Writes one item's texts into its product, classification or page and answers the saved item.
    static constexpr const char* kUpdateEntityPath = "/api/SeoSettings/UpdateSeoEntity";
    static constexpr const char* kArea = "ecommerce.marketing";

    SeoRoutes(TestBackend& backend, CatalogRoutes& catalog, StorefrontRoutes& storefront);

    [[nodiscard]] static Json demoSettings();
    // The code inside a pasted verification tag (its "content"); any other text as it is, trimmed.
    [[nodiscard]] static QString verificationCode(const QString& pasted);
    // The item of one record of the kind (1 product, 2 classification, 3 page) as the lists read it.
    [[nodiscard]] static Json itemOf(const Json& record, qint64 entityType);

    // Writes the SEO texts of an item into its record; false when the kind has no record of that id.
    bool saveItem(const RecordedRequest& request, const Json& item);

    Json settings = demoSettings(); // the demo merchant's
    // When set, the next list answer waits for it (tests order a late answer), then it is cleared.
    std::shared_ptr<AnswerGate> nextEntitiesGate;

private:
    // The records of a kind for the request's merchant (none for another merchant's store).
    [[nodiscard]] Json* recordsOf(const RecordedRequest& request, qint64 entityType);
    Answer updateSettings(const RecordedRequest& request);
    Answer health(const RecordedRequest& request);
    Answer entities(const RecordedRequest& request);
    Answer updateEntity(const RecordedRequest& request);

    CatalogRoutes& m_catalog;
    StorefrontRoutes& m_storefront;
};

} // namespace velmora::testbackend
