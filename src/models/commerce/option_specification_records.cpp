#include "models/commerce/option_specification_records.h"

#include "models/commerce/bilingual.h"

#include <QHashFunctions>

namespace velmora {

VELMORA_RECORD_IMPL(ProductOptionValueEntity, field("id", &ProductOptionValueEntity::id),
                    field("productOptionID", &ProductOptionValueEntity::productOptionID),
                    field("nameEn", &ProductOptionValueEntity::nameEn),
                    field("nameAr", &ProductOptionValueEntity::nameAr),
                    field("priceDelta", &ProductOptionValueEntity::priceDelta),
                    field("discountDelta", &ProductOptionValueEntity::discountDelta),
                    field("linkedProductID", &ProductOptionValueEntity::linkedProductID),
                    field("photoUrl", &ProductOptionValueEntity::photoUrl),
                    field("photoFullUrl", &ProductOptionValueEntity::photoFullUrl),
                    field("colorHex", &ProductOptionValueEntity::colorHex),
                    field("allowQuantity", &ProductOptionValueEntity::allowQuantity),
                    field("maxQty", &ProductOptionValueEntity::maxQty),
                    field("isDefault", &ProductOptionValueEntity::isDefault),
                    field("isActive", &ProductOptionValueEntity::isActive),
                    field("displayOrder", &ProductOptionValueEntity::displayOrder))

VELMORA_RECORD_IMPL(ProductOptionEntity, field("id", &ProductOptionEntity::id),
                    field("nameEn", &ProductOptionEntity::nameEn),
                    field("nameAr", &ProductOptionEntity::nameAr),
                    field("selectionType", &ProductOptionEntity::selectionType),
                    field("displaySlot", &ProductOptionEntity::displaySlot),
                    field("isRequired", &ProductOptionEntity::isRequired),
                    field("minSelections", &ProductOptionEntity::minSelections),
                    field("maxSelections", &ProductOptionEntity::maxSelections),
                    field("displayOrder", &ProductOptionEntity::displayOrder),
                    field("values", &ProductOptionEntity::values),
                    field("productsCount", &ProductOptionEntity::productsCount),
                    field("lastModifiedDate", &ProductOptionEntity::lastModifiedDate))

VELMORA_RECORD_IMPL(ProductOptionPhotoEntity, field("photoUrl", &ProductOptionPhotoEntity::photoUrl),
                    field("photoFullUrl", &ProductOptionPhotoEntity::photoFullUrl))

VELMORA_RECORD_IMPL(SelectedOptionEntity, field("productOptionID", &SelectedOptionEntity::productOptionID),
                    field("productOptionValueID", &SelectedOptionEntity::productOptionValueID),
                    field("qty", &SelectedOptionEntity::qty),
                    field("optionNameEn", &SelectedOptionEntity::optionNameEn),
                    field("optionNameAr", &SelectedOptionEntity::optionNameAr),
                    field("valueNameEn", &SelectedOptionEntity::valueNameEn),
                    field("valueNameAr", &SelectedOptionEntity::valueNameAr),
                    field("priceDelta", &SelectedOptionEntity::priceDelta),
                    field("discountDelta", &SelectedOptionEntity::discountDelta),
                    field("displayOrder", &SelectedOptionEntity::displayOrder),
                    field("photoUrl", &SelectedOptionEntity::photoUrl),
                    field("colorHex", &SelectedOptionEntity::colorHex))

VELMORA_RECORD_IMPL(SpecificationOptionEntity, field("id", &SpecificationOptionEntity::id),
                    field("valueEn", &SpecificationOptionEntity::valueEn),
                    field("valueAr", &SpecificationOptionEntity::valueAr),
                    field("displayOrder", &SpecificationOptionEntity::displayOrder))

VELMORA_RECORD_IMPL(SpecificationEntity, field("id", &SpecificationEntity::id),
                    field("nameEn", &SpecificationEntity::nameEn),
                    field("nameAr", &SpecificationEntity::nameAr),
                    field("inputType", &SpecificationEntity::inputType),
                    field("displayOrder", &SpecificationEntity::displayOrder),
                    field("options", &SpecificationEntity::options),
                    field("classificationsCount", &SpecificationEntity::classificationsCount))

VELMORA_RECORD_IMPL(SpecificationValueEntity,
                    field("specificationID", &SpecificationValueEntity::specificationID),
                    field("specificationOptionID", &SpecificationValueEntity::specificationOptionID),
                    field("customValueEn", &SpecificationValueEntity::customValueEn),
                    field("customValueAr", &SpecificationValueEntity::customValueAr),
                    field("nameEn", &SpecificationValueEntity::nameEn),
                    field("nameAr", &SpecificationValueEntity::nameAr),
                    field("valueEn", &SpecificationValueEntity::valueEn),
                    field("valueAr", &SpecificationValueEntity::valueAr),
                    field("displayOrder", &SpecificationValueEntity::displayOrder))

VELMORA_RECORD_IMPL(ProductSpecificationsEntity, field("productID", &ProductSpecificationsEntity::productID),
                    field("classificationID", &ProductSpecificationsEntity::classificationID),
                    field("specifications", &ProductSpecificationsEntity::specifications),
                    field("values", &ProductSpecificationsEntity::values))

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
