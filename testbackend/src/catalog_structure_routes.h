#pragma once

// The demo store's catalogue structure: classifications created, changed (names, tax, active flag,
// picture, specifications), deleted and put into a new display order; product tags with their colours
// and their products (an assignment replaces the tag's whole product set); brands with their logos. The
// lists are the catalogue's own (CatalogRoutes::classifications, CatalogEditorRoutes::brands), so the
// product pages read the changes. Uploaded pictures are served under "/catalog/structure-pictures/". A
// member whose role only views the page's area may read; every change is refused with error code 1403
// and the area.
// Kept in the store file: the tags; the classifications and brands it writes are the catalogue's and the
// editors' (kept there), and their uploaded pictures are kept files.

#include "core/json.h"
#include "kept_files.h"
#include "kept_lists.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

namespace velmora::testbackend {

class TestBackend;
class CatalogRoutes;
class CatalogEditorRoutes;
struct RecordedRequest;
struct Answer;

class CatalogStructureRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kClassificationByIdPath = "/api/Classification/GetClassificationById";
    static constexpr const char* kCreateClassificationPath = "/api/Classification/CreateNewClassification";
    static constexpr const char* kUpdateClassificationPath = "/api/Classification/updateClassification";
    static constexpr const char* kDeleteClassificationPath = "/api/Classification/DeleteClassification";
    static constexpr const char* kDisplayOrderPath = "/api/Classification/UpdateClassificationsDisplayOrder";
    static constexpr const char* kTagsPath = "/api/Tags/GetTags";
    static constexpr const char* kCreateTagPath = "/api/Tags/CreateNewTag";
    static constexpr const char* kUpdateTagPath = "/api/Tags/UpdateTag";
    static constexpr const char* kDeleteTagPath = "/api/Tags/DeleteTag";
    static constexpr const char* kAssignTagPath = "/api/Tags/AssignTagToProducts";
    static constexpr const char* kCreateBrandPath = "/api/Brand/CreateNewBrand";
    static constexpr const char* kUpdateBrandPath = "/api/Brand/UpdateBrand";
    static constexpr const char* kDeleteBrandPath = "/api/Brand/DeleteBrand";
    static constexpr const char* kPicturesPrefix = "/catalog/structure-pictures/";

    CatalogStructureRoutes(TestBackend& backend, CatalogRoutes& catalog, CatalogEditorRoutes& editors);

    [[nodiscard]] static Json demoTags();

    Json tags;       // each with "productIds" (its products, answered as "assignedProducts")
    KeptFiles files; // the uploaded pictures, across a restart

private:
    [[nodiscard]] Json tagsAt(const QString& origin) const;
    [[nodiscard]] Answer saveClassification(const RecordedRequest& request, bool creating);
    [[nodiscard]] Answer saveBrand(const RecordedRequest& request, bool creating);
    // Keeps an uploaded file part and answers its path, or nothing when the part is absent.
    [[nodiscard]] std::optional<QString> keepPicture(const RecordedRequest& request, const char* part);

    CatalogRoutes& m_catalog;
    CatalogEditorRoutes& m_editors;
    QHash<QString, QByteArray> m_pictures;
    LastIds& m_ids;
};

} // namespace velmora::testbackend
