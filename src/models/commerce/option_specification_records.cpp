#include "models/commerce/option_specification_records.h"

#include "core/record_table.h"

#include "models/commerce/bilingual.h"

#include <QHashFunctions>

namespace velmora {

VELMORA_RECORD_IMPL(ProductOptionValueEntity, id, productOptionID, nameEn, nameAr, priceDelta, discountDelta,
                    linkedProductID, photoUrl, photoFullUrl, colorHex, allowQuantity, maxQty, isDefault,
                    isActive, displayOrder)

VELMORA_RECORD_IMPL(ProductOptionEntity, id, nameEn, nameAr, selectionType, displaySlot, isRequired,
                    minSelections, maxSelections, displayOrder, values, productsCount, lastModifiedDate)

VELMORA_RECORD_IMPL(ProductOptionPhotoEntity, photoUrl, photoFullUrl)

VELMORA_RECORD_IMPL(SelectedOptionEntity, productOptionID, productOptionValueID, qty, optionNameEn,
                    optionNameAr, valueNameEn, valueNameAr, priceDelta, discountDelta, displayOrder, photoUrl,
                    colorHex)

VELMORA_RECORD_IMPL(SpecificationOptionEntity, id, valueEn, valueAr, displayOrder)

VELMORA_RECORD_IMPL(SpecificationEntity, id, nameEn, nameAr, inputType, displayOrder, options,
                    classificationsCount)

VELMORA_RECORD_IMPL(SpecificationValueEntity, specificationID, specificationOptionID, customValueEn,
                    customValueAr, nameEn, nameAr, valueEn, valueAr, displayOrder)

VELMORA_RECORD_IMPL(ProductSpecificationsEntity, productID, classificationID, specifications, values)

QString ProductOptionEntity::localizedName() const {
    return pickOnEnglishLocale(nameEn, nameAr);
}
QString ProductOptionValueEntity::localizedName() const {
    return pickOnEnglishLocale(nameEn, nameAr);
}
QString SelectedOptionEntity::localizedOptionName() const {
    return pickOnEnglishLocale(optionNameEn, optionNameAr);
}
QString SelectedOptionEntity::localizedValueName() const {
    return pickOnEnglishLocale(valueNameEn, valueNameAr);
}

size_t qHash(const SpecificationValueEntity& value, size_t seed) noexcept {
    return ::qHash(value.specificationID.value_or(0), seed);
}

} // namespace velmora
