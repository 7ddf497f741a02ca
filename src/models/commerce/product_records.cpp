#include "models/commerce/product_records.h"

#include "core/record_table.h"

#include "models/commerce/bilingual.h"

namespace velmora {

VELMORA_RECORD_IMPL(ClassificationEntity, id, classificationNameEn, classificationNameAr, isActive,
                    taxPercentage, displayOrder, photo, shouldUpdatePhoto, photoUrlstring, typeID, seoTitleEn,
                    seoTitleAr, lastModifiedDate)

VELMORA_RECORD_IMPL(ProductTypeEntity, id, typeNameEn, typeNameAr, localizedTypeName, supportInventory,
                    isDigitalType)

VELMORA_RECORD_IMPL(BrandEntity, id, imageURLString, nameEn, nameAr, uploadFile, shouldUploadPhoto)

VELMORA_RECORD_IMPL(MediaEntity, photoID, imageURLString, mediaType, isOuterMedia, markedForAddBytes,
                    markedForAddPath, originalFileName, markedForDelete, isReplaced)

VELMORA_RECORD_IMPL(InventoryQTYsEntity, id, inventoryID, productID, tagID, qty, reservedQTY, unReservedQTY)

VELMORA_RECORD_IMPL(ProductEntity, id, classification, classificationID, productType, productTypeID, brand,
                    brandID, productNameEn, productNameAr, sellingPrice, weight, length, width, height,
                    isDangerousGoods, descriptionEn, descriptionAr, shortDescriptionEn, shortDescriptionAr,
                    seoTitleEn, seoTitleAr, seoDescriptionEn, seoDescriptionAr, slugEn, slugAr, displayOrder,
                    isActive, externalBarcode, internalBarcode, productPhotoDTOs, additionalData,
                    inventoryQTYs, lastModifiedDate, enableInventoryTracking, allowedRestrictedPaymentMethods,
                    allowedMerchantPaymentMeanIDs, specificationValues, newSpecifications, options,
                    hasRequiredOptions, hasOptions, minOptionsPrice, scannedQTY, usableQTY)

VELMORA_RECORD_IMPL(TagEntity, id, nameEn, nameAr, color, isActive, assignedProducts)

VELMORA_RECORD_IMPL(DigitalFileEntity, id, productId, displayOrder, displayName, originalFileName, fileType,
                    fileSizeBytes, totalPages, previewPages, previewPageCount, accessMode, uploadDate)

VELMORA_RECORD_IMPL(DigitalBookEntity, id, productId, originalFileName, encryptedFileName, filePath,
                    fileSizeBytes, totalPages, pagesPerView, uploadDate, isActive)

QString ClassificationEntity::localizedClassificationName() const {
    return pickOnEnglishLocale(classificationNameEn, classificationNameAr);
}

} // namespace velmora
