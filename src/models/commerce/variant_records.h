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

    VELMORA_RECORD(VariantAttributeEntity)
    friend bool operator==(const VariantAttributeEntity&, const VariantAttributeEntity&) = default;
};

struct VariantEntity {
    std::optional<qint64> id;
    std::optional<QString> variantNameEn;
    std::optional<QString> variantNameAr;
    bool isPhotosAttributes = false;
    std::optional<QList<VariantAttributeEntity>> attributeDTOs;

    VELMORA_RECORD(VariantEntity)
    friend bool operator==(const VariantEntity&, const VariantEntity&) = default;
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

// The name inputs of the variant editors, one English and one Arabic input per variant and per
// attribute; the editor keeps them beside the records.
struct VariantNameInputs {
    struct Names {
        SharedTextController en = makeTextController();
        SharedTextController ar = makeTextController();
    };
    QList<Names> variants;
    // Per variant, its attributes' inputs in order.
    QList<QList<Names>> attributes;

    // Fresh inputs holding each name; an absent name gives an empty input.
    [[nodiscard]] static VariantNameInputs filledFrom(const QList<VariantEntity>& variants);
    // Each input's text, exactly as typed, back into its name (an empty input gives "", never absent).
    // Records beyond the inputs keep their names.
    void writeInto(QList<VariantEntity>& variants) const;
};

// One quantity update of the simple stock update: written only, never registered.
struct InventoryUpdateEntity {
    std::optional<qint64> inventoryID;
    std::optional<qint64> productID;
    std::optional<qint64> newQTY;
    std::optional<qint64> expectedCurrentQTY;

    VELMORA_RECORD(InventoryUpdateEntity)
};

} // namespace velmora
