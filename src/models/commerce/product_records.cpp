#include "models/commerce/product_records.h"

#include "models/commerce/bilingual.h"

namespace velmora {

VELMORA_RECORD_IMPL(ClassificationEntity, field("id", &ClassificationEntity::id),
                    field("classificationNameEn", &ClassificationEntity::classificationNameEn),
                    field("classificationNameAr", &ClassificationEntity::classificationNameAr),
                    field("isActive", &ClassificationEntity::isActive),
                    field("taxPercentage", &ClassificationEntity::taxPercentage),
                    field("displayOrder", &ClassificationEntity::displayOrder),
                    field("photo", &ClassificationEntity::photo),
                    field("shouldUpdatePhoto", &ClassificationEntity::shouldUpdatePhoto),
                    field("photoUrlstring", &ClassificationEntity::photoUrlstring),
                    field("typeID", &ClassificationEntity::typeID),
                    field("seoTitleEn", &ClassificationEntity::seoTitleEn),
                    field("seoTitleAr", &ClassificationEntity::seoTitleAr),
                    field("lastModifiedDate", &ClassificationEntity::lastModifiedDate))

VELMORA_RECORD_IMPL(ProductTypeEntity, field("id", &ProductTypeEntity::id),
                    field("typeNameEn", &ProductTypeEntity::typeNameEn),
                    field("typeNameAr", &ProductTypeEntity::typeNameAr),
                    field("localizedTypeName", &ProductTypeEntity::localizedTypeName),
                    field("supportInventory", &ProductTypeEntity::supportInventory),
                    field("isDigitalType", &ProductTypeEntity::isDigitalType))

VELMORA_RECORD_IMPL(BrandEntity, field("id", &BrandEntity::id),
                    field("imageURLString", &BrandEntity::imageURLString),
                    field("nameEn", &BrandEntity::nameEn), field("nameAr", &BrandEntity::nameAr),
                    field("uploadFile", &BrandEntity::uploadFile),
                    field("shouldUploadPhoto", &BrandEntity::shouldUploadPhoto))

VELMORA_RECORD_IMPL(MediaEntity, field("photoID", &MediaEntity::photoID),
                    field("imageURLString", &MediaEntity::imageURLString),
                    field("mediaType", &MediaEntity::mediaType),
                    field("isOuterMedia", &MediaEntity::isOuterMedia),
                    field("markedForAddBytes", &MediaEntity::markedForAddBytes),
                    field("markedForAddPath", &MediaEntity::markedForAddPath),
                    field("originalFileName", &MediaEntity::originalFileName),
                    field("markedForDelete", &MediaEntity::markedForDelete),
                    field("isReplaced", &MediaEntity::isReplaced))

VELMORA_RECORD_IMPL(InventoryQTYsEntity, field("id", &InventoryQTYsEntity::id),
                    field("inventoryID", &InventoryQTYsEntity::inventoryID),
                    field("productID", &InventoryQTYsEntity::productID),
                    field("tagID", &InventoryQTYsEntity::tagID), field("qty", &InventoryQTYsEntity::qty),
                    field("reservedQTY", &InventoryQTYsEntity::reservedQTY),
                    field("unReservedQTY", &InventoryQTYsEntity::unReservedQTY))

VELMORA_RECORD_IMPL(
    ProductEntity, field("id", &ProductEntity::id), field("classification", &ProductEntity::classification),
    field("classificationID", &ProductEntity::classificationID),
    field("productType", &ProductEntity::productType), field("productTypeID", &ProductEntity::productTypeID),
    field("brand", &ProductEntity::brand), field("brandID", &ProductEntity::brandID),
    field("productNameEn", &ProductEntity::productNameEn),
    field("productNameAr", &ProductEntity::productNameAr),
    field("sellingPrice", &ProductEntity::sellingPrice), field("weight", &ProductEntity::weight),
    field("length", &ProductEntity::length), field("width", &ProductEntity::width),
    field("height", &ProductEntity::height), field("isDangerousGoods", &ProductEntity::isDangerousGoods),
    field("descriptionEn", &ProductEntity::descriptionEn),
    field("descriptionAr", &ProductEntity::descriptionAr),
    field("shortDescriptionEn", &ProductEntity::shortDescriptionEn),
    field("shortDescriptionAr", &ProductEntity::shortDescriptionAr),
    field("seoTitleEn", &ProductEntity::seoTitleEn), field("seoTitleAr", &ProductEntity::seoTitleAr),
    field("seoDescriptionEn", &ProductEntity::seoDescriptionEn),
    field("seoDescriptionAr", &ProductEntity::seoDescriptionAr), field("slugEn", &ProductEntity::slugEn),
    field("slugAr", &ProductEntity::slugAr), field("displayOrder", &ProductEntity::displayOrder),
    field("isActive", &ProductEntity::isActive), field("externalBarcode", &ProductEntity::externalBarcode),
    field("internalBarcode", &ProductEntity::internalBarcode),
    field("productPhotoDTOs", &ProductEntity::productPhotoDTOs),
    field("additionalData", &ProductEntity::additionalData),
    field("inventoryQTYs", &ProductEntity::inventoryQTYs),
    field("lastModifiedDate", &ProductEntity::lastModifiedDate),
    field("enableInventoryTracking", &ProductEntity::enableInventoryTracking),
    field("allowedRestrictedPaymentMethods", &ProductEntity::allowedRestrictedPaymentMethods),
    field("allowedMerchantPaymentMeanIDs", &ProductEntity::allowedMerchantPaymentMeanIDs),
    field("specificationValues", &ProductEntity::specificationValues),
    field("newSpecifications", &ProductEntity::newSpecifications), field("options", &ProductEntity::options),
    field("hasRequiredOptions", &ProductEntity::hasRequiredOptions),
    field("hasOptions", &ProductEntity::hasOptions),
    field("minOptionsPrice", &ProductEntity::minOptionsPrice),
    field("scannedQTY", &ProductEntity::scannedQTY), field("usableQTY", &ProductEntity::usableQTY))

VELMORA_RECORD_IMPL(TagEntity, field("id", &TagEntity::id), field("nameEn", &TagEntity::nameEn),
                    field("nameAr", &TagEntity::nameAr), field("color", &TagEntity::color),
                    field("isActive", &TagEntity::isActive),
                    field("assignedProducts", &TagEntity::assignedProducts))

VELMORA_RECORD_IMPL(DigitalFileEntity, field("id", &DigitalFileEntity::id),
                    field("productId", &DigitalFileEntity::productId),
                    field("displayOrder", &DigitalFileEntity::displayOrder),
                    field("displayName", &DigitalFileEntity::displayName),
                    field("originalFileName", &DigitalFileEntity::originalFileName),
                    field("fileType", &DigitalFileEntity::fileType),
                    field("fileSizeBytes", &DigitalFileEntity::fileSizeBytes),
                    field("totalPages", &DigitalFileEntity::totalPages),
                    field("previewPages", &DigitalFileEntity::previewPages),
                    field("previewPageCount", &DigitalFileEntity::previewPageCount),
                    field("accessMode", &DigitalFileEntity::accessMode),
                    field("uploadDate", &DigitalFileEntity::uploadDate))

VELMORA_RECORD_IMPL(DigitalBookEntity, field("id", &DigitalBookEntity::id),
                    field("productId", &DigitalBookEntity::productId),
                    field("originalFileName", &DigitalBookEntity::originalFileName),
                    field("encryptedFileName", &DigitalBookEntity::encryptedFileName),
                    field("filePath", &DigitalBookEntity::filePath),
                    field("fileSizeBytes", &DigitalBookEntity::fileSizeBytes),
                    field("totalPages", &DigitalBookEntity::totalPages),
                    field("pagesPerView", &DigitalBookEntity::pagesPerView),
                    field("uploadDate", &DigitalBookEntity::uploadDate),
                    field("isActive", &DigitalBookEntity::isActive))

QString ClassificationEntity::localizedClassificationName() const {
    return pickOnEnglishLocale(classificationNameEn, classificationNameAr);
}

} // namespace velmora
