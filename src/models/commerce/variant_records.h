#pragma once

// Variant collections, their variants, attributes and attribute groups, and the simple stock update.

#include "core/record.h"
#include "core/text_controller.h"
#include "models/commerce/product_records.h"

#include <memory>

namespace velmora {

struct VariantAttributeEntity {
    std::optional<qint64> id;
    std::optional<qint64> variantID;
    std::optional<QString> attributeNameEn;
    std::optional<QString> attributeNameAr;
    std::optional<qint64> productAttributePhotoID;

    // Local: the name inputs of the variant editors, never written.
    SharedTextController nameEnController = makeTextController();
    SharedTextController nameArController = makeTextController();

    VELMORA_RECORD(VariantAttributeEntity)
};

struct VariantEntity {
    std::optional<qint64> id;
    std::optional<QString> variantNameEn;
    std::optional<QString> variantNameAr;
    bool isPhotosAttributes = false;
    std::optional<QList<VariantAttributeEntity>> attributeDTOs;

    // Local: the name inputs of the variant editors, never written.
    SharedTextController nameEnController = makeTextController();
    SharedTextController nameArController = makeTextController();

    VELMORA_RECORD(VariantEntity)
};

struct VariantCollectionEntity {
    std::optional<qint64> id;
    std::optional<QString> collectionName;
    std::optional<QList<VariantEntity>> variantsDTOs;

    VELMORA_RECORD(VariantCollectionEntity)
};

struct VariantGroupEntity {
    std::optional<qint64> groupID;
    std::optional<qint64> targetProductID;
    std::optional<ProductEntity> targetProduct;
    std::optional<QList<qint64>> attributesIDs;

    // Local: the collection's attributes whose id is in attributesIDs, filled by the variant groups editor;
    // never written.
    QList<VariantAttributeEntity> attributes;

    VELMORA_RECORD(VariantGroupEntity)
};

struct FullVariantEntity {
    std::optional<qint64> collectionID;
    std::optional<QList<VariantEntity>> variantsDTOs;
    std::optional<QList<VariantGroupEntity>> attributeGroupsDTOs;

    VELMORA_RECORD(FullVariantEntity)
};

struct InventoryQuantityConflictEntity {
    std::optional<qint64> inventoryID;
    std::optional<qint64> productID;
    std::optional<QString> productNameEn;
    std::optional<QString> productNameAr;
    std::optional<QString> productImageURL;
    std::optional<qint64> expectedQTY;
    std::optional<qint64> currentQTY;
    std::optional<qint64> reservedQTY;
    std::optional<qint64> attemptedNewQTY;

    VELMORA_RECORD(InventoryQuantityConflictEntity)
};

// Moves variant and attribute names between the records and their name inputs.
struct VariantsFilling {
    // Each name into its input; an absent name gives an empty input.
    static void fillControllersFromEntities(const QList<VariantEntity>& variants);
    // Each input's text, exactly as typed, back into its name (an empty input gives "", never absent).
    static void fillEntitiesFromControllers(QList<VariantEntity>& variants);
};

// One quantity update of the simple stock update: written only, never read or registered.
struct InventoryUpdateEntity {
    std::optional<qint64> inventoryID;
    std::optional<qint64> productID;
    std::optional<qint64> newQTY;
    std::optional<qint64> expectedCurrentQTY;

    [[nodiscard]] Json toJson() const;
    [[nodiscard]] QString toString() const;
};

} // namespace velmora
