#include "models/commerce/variant_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(VariantAttributeEntity, field("id", &VariantAttributeEntity::id),
                    field("variantID", &VariantAttributeEntity::variantID),
                    field("attributeNameEn", &VariantAttributeEntity::attributeNameEn),
                    field("attributeNameAr", &VariantAttributeEntity::attributeNameAr),
                    field("productAttributePhotoID", &VariantAttributeEntity::productAttributePhotoID))

VELMORA_RECORD_IMPL(VariantEntity, field("id", &VariantEntity::id),
                    field("variantNameEn", &VariantEntity::variantNameEn),
                    field("variantNameAr", &VariantEntity::variantNameAr),
                    field("isPhotosAttributes", &VariantEntity::isPhotosAttributes),
                    field("attributeDTOs", &VariantEntity::attributeDTOs))

VELMORA_RECORD_IMPL(VariantCollectionEntity, field("id", &VariantCollectionEntity::id),
                    field("collectionName", &VariantCollectionEntity::collectionName),
                    field("variantsDTOs", &VariantCollectionEntity::variantsDTOs))

VELMORA_RECORD_IMPL(VariantGroupEntity, field("groupID", &VariantGroupEntity::groupID),
                    field("targetProductID", &VariantGroupEntity::targetProductID),
                    field("targetProduct", &VariantGroupEntity::targetProduct),
                    field("attributesIDs", &VariantGroupEntity::attributesIDs))

VELMORA_RECORD_IMPL(FullVariantEntity, field("collectionID", &FullVariantEntity::collectionID),
                    field("variantsDTOs", &FullVariantEntity::variantsDTOs),
                    field("attributeGroupsDTOs", &FullVariantEntity::attributeGroupsDTOs))

VELMORA_RECORD_IMPL(InventoryQuantityConflictEntity,
                    field("inventoryID", &InventoryQuantityConflictEntity::inventoryID),
                    field("productID", &InventoryQuantityConflictEntity::productID),
                    field("productNameEn", &InventoryQuantityConflictEntity::productNameEn),
                    field("productNameAr", &InventoryQuantityConflictEntity::productNameAr),
                    field("productImageURL", &InventoryQuantityConflictEntity::productImageURL),
                    field("expectedQTY", &InventoryQuantityConflictEntity::expectedQTY),
                    field("currentQTY", &InventoryQuantityConflictEntity::currentQTY),
                    field("reservedQTY", &InventoryQuantityConflictEntity::reservedQTY),
                    field("attemptedNewQTY", &InventoryQuantityConflictEntity::attemptedNewQTY))

void VariantsFilling::fillControllersFromEntities(const QList<VariantEntity>& variants) {
    for (const auto& variant : variants) {
        variant.nameEnController->setText(variant.variantNameEn.value_or(QString()));
        variant.nameArController->setText(variant.variantNameAr.value_or(QString()));
        if (!variant.attributeDTOs) continue;
        for (const auto& attribute : *variant.attributeDTOs) {
            attribute.nameEnController->setText(attribute.attributeNameEn.value_or(QString()));
            attribute.nameArController->setText(attribute.attributeNameAr.value_or(QString()));
        }
    }
}

void VariantsFilling::fillEntitiesFromControllers(QList<VariantEntity>& variants) {
    for (auto& variant : variants) {
        variant.variantNameEn = variant.nameEnController->text();
        variant.variantNameAr = variant.nameArController->text();
        if (!variant.attributeDTOs) continue;
        for (auto& attribute : *variant.attributeDTOs) {
            attribute.attributeNameEn = attribute.nameEnController->text();
            attribute.attributeNameAr = attribute.nameArController->text();
        }
    }
}

Json InventoryUpdateEntity::toJson() const {
    const auto number = [](const std::optional<qint64>& value) { return value ? Json(*value) : Json(); };
    Json json = Json::object();
    appendKey(json, "inventoryID", number(inventoryID));
    appendKey(json, "productID", number(productID));
    appendKey(json, "newQTY", number(newQTY));
    appendKey(json, "expectedCurrentQTY", number(expectedCurrentQTY));
    return json;
}

QString InventoryUpdateEntity::toString() const {
    return jsonText(toJson());
}

} // namespace velmora
