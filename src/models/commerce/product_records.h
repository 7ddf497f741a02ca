#pragma once

// The catalog: products with their classification, type, brand, media and stock, tags and digital files.

#include "core/record.h"
#include "models/commerce/option_specification_records.h"

namespace velmora {

struct ClassificationEntity {
    std::optional<qint64> id;
    std::optional<QString> classificationNameEn;
    std::optional<QString> classificationNameAr;
    std::optional<bool> isActive;
    std::optional<qint64> taxPercentage;
    std::optional<qint64> displayOrder;
    std::optional<QString> photo;
    std::optional<bool> shouldUpdatePhoto;
    std::optional<QString> photoUrlstring;
    std::optional<qint64> typeID;
    std::optional<QString> seoTitleEn;
    std::optional<QString> seoTitleAr;
    std::optional<QString> lastModifiedDate;

    // The name in the interface language, else the other one (see pickOnEnglishLocale).
    [[nodiscard]] QString localizedClassificationName() const;
    // Classifications are the same when their ids are; nothing else is compared.
    friend bool operator==(const ClassificationEntity& a, const ClassificationEntity& b) {
        return a.id == b.id;
    }

    VELMORA_RECORD(ClassificationEntity)
};

struct ProductTypeEntity {
    std::optional<qint64> id;
    std::optional<QString> typeNameEn;
    std::optional<QString> typeNameAr;
    std::optional<QString> localizedTypeName;
    std::optional<bool> supportInventory;
    std::optional<bool> isDigitalType;

    VELMORA_RECORD(ProductTypeEntity)
};

struct BrandEntity {
    std::optional<qint64> id;
    std::optional<QString> imageURLString;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<QString> uploadFile;
    std::optional<bool> shouldUploadPhoto;

    VELMORA_RECORD(BrandEntity)
};

// The product editor marks pictures that are not saved yet in markedForAddBytes, markedForAddPath,
// markedForDelete and isReplaced; those three defaults hold whenever a record is built, also from JSON
// that lacks the keys.
struct MediaEntity {
    std::optional<qint64> photoID;
    std::optional<QString> imageURLString;
    std::optional<qint64> mediaType;
    std::optional<bool> isOuterMedia;
    std::optional<QList<qint64>> markedForAddBytes;
    QString markedForAddPath;
    std::optional<QString> originalFileName;
    bool markedForDelete = false;
    bool isReplaced = false;

    VELMORA_RECORD(MediaEntity)
};

struct InventoryQTYsEntity {
    std::optional<qint64> id;
    std::optional<qint64> inventoryID;
    std::optional<qint64> productID;
    std::optional<qint64> tagID;
    std::optional<qint64> qty;
    std::optional<qint64> reservedQTY;
    std::optional<qint64> unReservedQTY;

    VELMORA_RECORD(InventoryQTYsEntity)
};

struct ProductEntity {
    std::optional<qint64> id;
    std::optional<ClassificationEntity> classification;
    std::optional<qint64> classificationID;
    std::optional<ProductTypeEntity> productType;
    std::optional<qint64> productTypeID;
    std::optional<BrandEntity> brand;
    std::optional<qint64> brandID;
    std::optional<QString> productNameEn;
    std::optional<QString> productNameAr;
    std::optional<double> sellingPrice;
    std::optional<double> weight;
    std::optional<double> length;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<bool> isDangerousGoods;
    std::optional<QString> descriptionEn;
    std::optional<QString> descriptionAr;
    std::optional<QString> shortDescriptionEn;
    std::optional<QString> shortDescriptionAr;
    std::optional<QString> seoTitleEn;
    std::optional<QString> seoTitleAr;
    std::optional<QString> seoDescriptionEn;
    std::optional<QString> seoDescriptionAr;
    std::optional<QString> slugEn;
    std::optional<QString> slugAr;
    std::optional<qint64> displayOrder;
    std::optional<bool> isActive;
    std::optional<QString> externalBarcode;
    std::optional<QString> internalBarcode;
    std::optional<QList<MediaEntity>> productPhotoDTOs;
    std::optional<QString> additionalData;
    std::optional<QList<InventoryQTYsEntity>> inventoryQTYs;
    std::optional<QString> lastModifiedDate;
    std::optional<bool> enableInventoryTracking;
    std::optional<QString> allowedRestrictedPaymentMethods;
    std::optional<QList<qint64>> allowedMerchantPaymentMeanIDs;
    std::optional<QList<SpecificationValueEntity>> specificationValues;
    std::optional<QList<SpecificationEntity>> newSpecifications;
    std::optional<QList<ProductOptionEntity>> options;
    std::optional<bool> hasRequiredOptions;
    std::optional<bool> hasOptions;
    std::optional<double> minOptionsPrice;
    std::optional<qint64> scannedQTY;
    std::optional<qint64> usableQTY;

    VELMORA_RECORD(ProductEntity)
};

struct TagEntity {
    std::optional<qint64> id;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<QString> color;
    std::optional<bool> isActive;
    std::optional<QList<ProductEntity>> assignedProducts;

    VELMORA_RECORD(TagEntity)
};

struct DigitalFileEntity {
    std::optional<qint64> id;
    std::optional<qint64> productId;
    std::optional<qint64> displayOrder;
    std::optional<QString> displayName;
    std::optional<QString> originalFileName;
    std::optional<qint64> fileType;
    std::optional<qint64> fileSizeBytes;
    std::optional<qint64> totalPages;
    std::optional<QString> previewPages;
    std::optional<qint64> previewPageCount;
    std::optional<qint64> accessMode;
    std::optional<QString> uploadDate;

    VELMORA_RECORD(DigitalFileEntity)
};

struct DigitalBookEntity {
    std::optional<qint64> id;
    std::optional<qint64> productId;
    std::optional<QString> originalFileName;
    std::optional<QString> encryptedFileName;
    std::optional<QString> filePath;
    std::optional<qint64> fileSizeBytes;
    std::optional<qint64> totalPages;
    std::optional<qint64> pagesPerView;
    std::optional<QString> uploadDate;
    std::optional<bool> isActive;

    VELMORA_RECORD(DigitalBookEntity)
};

} // namespace velmora
