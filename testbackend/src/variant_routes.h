#pragma once

// The demo store's variant collections and the changes to its option-group library. A collection holds
// its variants with their attributes; its combination groups are derived from them, one per combination
// of one attribute of every variant, and each may name a product of the catalogue. Saving a collection
// gives ids to its new variants and attributes and derives the groups again, keeping the product of
// every combination that is still there. Option groups are saved (new ones and new values get ids),
// duplicated and deleted; a group that products use is deleted only with "Force". A member whose role
// only views the area may read; every change is refused with error code 1403.
// Kept in the store file: the variant collections; the option groups it writes are the catalogue editors'.

#include "core/json.h"
#include "kept_lists.h"

#include <QSet>
#include <QString>

namespace velmora::testbackend {

class TestBackend;
class CatalogRoutes;
class CatalogEditorRoutes;
struct RecordedRequest;
struct Answer;

class VariantRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kCollectionsPath = "/api/Variants/GetVariantsCollections";
    static constexpr const char* kVariantsPath = "/api/Variants/GetCollectionVariantsAndAttributes";
    static constexpr const char* kCreatePath = "/api/Variants/CreateVariantCollection";
    static constexpr const char* kUpdatePath = "/api/Variants/UpdateVariantCollection";
    static constexpr const char* kDeletePath = "/api/Variants/deleteVariantCollection";
    static constexpr const char* kGroupsPath = "/api/Variants/GetVariantCollectionGroups";
    static constexpr const char* kUpdateGroupsPath = "/api/Variants/UpdateVariantCollectionGroups";
    static constexpr const char* kSaveGroupPath = "/api/Product/SaveOptionGroup";
    static constexpr const char* kDuplicateGroupPath = "/api/Product/DuplicateOptionGroup";
    static constexpr const char* kDeleteGroupPath = "/api/Product/DeleteOptionGroup";

    VariantRoutes(TestBackend& backend, const CatalogRoutes& catalog, CatalogEditorRoutes& editors);

    [[nodiscard]] static Json demoCollections();
    // One group per combination of the collection's attributes, in order, keeping the products of `old`
    // groups with the same attributes.
    [[nodiscard]] static Json groupsOf(const Json& variants, const Json& old, qint64& lastGroup);

    Json collections; // each with "variantsDTOs" and "groups"

private:
    [[nodiscard]] Json collectionFor(const Json& collection) const; // without its groups
    [[nodiscard]] Json withIds(Json variants);
    [[nodiscard]] Answer saveGroup(const RecordedRequest& request);

    // The counter of the combinations' groups, past every kept one.
    [[nodiscard]] qint64& lastGroup();

    const CatalogRoutes& m_catalog;
    CatalogEditorRoutes& m_editors;
    LastIds& m_ids;
};

} // namespace velmora::testbackend
