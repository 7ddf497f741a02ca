#include "models/commerce/variant_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(VariantAttributeEntity, id, variantID, attributeNameEn, attributeNameAr,
                    productAttributePhotoID)

VELMORA_RECORD_IMPL(VariantEntity, id, variantNameEn, variantNameAr, isPhotosAttributes, attributeDTOs)

VELMORA_RECORD_IMPL(VariantCollectionEntity, id, collectionName, variantsDTOs)

VELMORA_RECORD_IMPL(VariantGroupEntity, groupID, targetProductID, targetProduct, attributesIDs)

VELMORA_RECORD_IMPL(FullVariantEntity, collectionID, variantsDTOs, attributeGroupsDTOs)

VELMORA_RECORD_IMPL(InventoryQuantityConflictEntity, inventoryID, productID, productNameEn, productNameAr,
                    productImageURL, expectedQTY, currentQTY, reservedQTY, attemptedNewQTY)

VariantNameInputs VariantNameInputs::filledFrom(const QList<VariantEntity>& variants) {
    VariantNameInputs inputs;
    for (const auto& variant : variants) {
        Names names;
        names.en->setText(variant.variantNameEn.value_or(QString()));
        names.ar->setText(variant.variantNameAr.value_or(QString()));
        inputs.variants.append(names);
        QList<Names> attributeNames;
        if (variant.attributeDTOs) {
            for (const auto& attribute : *variant.attributeDTOs) {
                Names attributeInput;
                attributeInput.en->setText(attribute.attributeNameEn.value_or(QString()));
                attributeInput.ar->setText(attribute.attributeNameAr.value_or(QString()));
                attributeNames.append(attributeInput);
            }
        }
        inputs.attributes.append(attributeNames);
    }
    return inputs;
}

void VariantNameInputs::writeInto(QList<VariantEntity>& variants) const {
    for (qsizetype i = 0; i < variants.size() && i < this->variants.size(); ++i) {
        VariantEntity& variant = variants[i];
        variant.variantNameEn = this->variants[i].en->text();
        variant.variantNameAr = this->variants[i].ar->text();
        if (!variant.attributeDTOs) continue;
        const QList<Names>& names = attributes[i];
        for (qsizetype k = 0; k < variant.attributeDTOs->size() && k < names.size(); ++k) {
            (*variant.attributeDTOs)[k].attributeNameEn = names[k].en->text();
            (*variant.attributeDTOs)[k].attributeNameAr = names[k].ar->text();
        }
    }
}

VELMORA_RECORD_IMPL(InventoryUpdateEntity, inventoryID, productID, newQTY, expectedCurrentQTY)

} // namespace velmora
