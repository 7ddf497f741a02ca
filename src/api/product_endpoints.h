#pragma once

// The product, variant and digital-file calls of the endpoint catalogue. Call them as
// APICaller::instance().products().method(…). Definitions in product_endpoints.cpp.

#include "api/endpoints.h"
#include "api/product_page.h"
#include "core/json.h"
#include "models/commerce/option_specification_records.h"
#include "models/commerce/product_records.h"
#include "models/commerce/variant_records.h"

#include <QByteArray>
#include <QList>

namespace velmora::api {

// The product bodies: create sends 24 PascalCase keys ("AdditionalData" always null), update 25.
[[nodiscard]] Json createProductBody(const ProductEntity& product);
[[nodiscard]] Json updateProductBody(const ProductEntity& product);

// A photo of a product: its bytes, or a link to media elsewhere.
struct ProductPhotoRequest {
    qint64 productId = 0;
    std::optional<QByteArray> photoBytes;
    std::optional<QString> fileExtension;
    bool isOuterMedia = false;
    std::optional<QString> outerMediaLink;
};

// A file of a digital product.
struct DigitalFileUpload {
    qint64 productId = 0;
    QByteArray fileBytes;
    QString fileName;
    qint64 accessMode = 0;
    bool activateProduct = false;
};

// What changes on a digital file; what is absent is not sent.
struct DigitalFileChange {
    qint64 fileId = 0;
    std::optional<QString> displayName;
    std::optional<QString> previewPages;
    std::optional<qint64> accessMode;
};

// An option group to delete; force deletes it although products still use it.
struct OptionGroupDeletion {
    qint64 id = 0;
    bool force = false;
    VELMORA_REQUEST(OptionGroupDeletion)
};

class ProductEndpoints : public Endpoints {
public:
    using Endpoints::Endpoints;

    // Products.
    [[nodiscard]] Reply<QList<ProductEntity>> getProductsForDashboard(ProductPageRequest request);
    [[nodiscard]] Reply<QList<ProductEntity>> searchProductsForDashboard(QString searchText);
    [[nodiscard]] Reply<ProductEntity> getProductDetailsForDashboardSearch(qint64 productId);
    [[nodiscard]] Reply<QList<ProductTypeEntity>> getProductTypes();
    [[nodiscard]] Reply<ProductEntity> createNewProduct(ProductEntity product);
    [[nodiscard]] Reply<Json> updateProduct(ProductEntity product);
    [[nodiscard]] Reply<Json> deleteProduct(qint64 productId);
    [[nodiscard]] Reply<Json> updateProductsDisplayOrder(QList<qint64> productIdsToMove,
                                                         qint64 targetProductId);
    // Rows {"ProductID", "MerchantPaymentMeanID", "Allowed"} (a JSON list).
    [[nodiscard]] Reply<Json> setProductsRestrictedPaymentMeans(Json rows);

    // Product media.
    [[nodiscard]] Reply<MediaEntity> uploadProductPhoto(ProductPhotoRequest photo);
    [[nodiscard]] Reply<MediaEntity> uploadProductVideo(QString videoLink, qint64 productId);
    [[nodiscard]] Reply<Json> reArrangeProductPhotos(QList<qint64> mediaIds, qint64 productId);
    [[nodiscard]] Reply<Json> deleteProductPhoto(qint64 mediaId);

    // Option groups.
    [[nodiscard]] Reply<QList<ProductOptionEntity>> getProductOptions(qint64 productId);
    // A search of spaces only, or none, sends no query.
    [[nodiscard]] Reply<QList<ProductOptionEntity>>
    getMerchantOptionGroups(std::optional<QString> search = std::nullopt);
    [[nodiscard]] Reply<ProductOptionEntity> saveOptionGroup(ProductOptionEntity group);
    [[nodiscard]] Reply<ProductOptionEntity> duplicateOptionGroup(qint64 groupId);
    [[nodiscard]] Reply<Json> deleteOptionGroup(OptionGroupDeletion deletion);
    [[nodiscard]] Reply<ProductOptionPhotoEntity> uploadProductOptionPhoto(QString fileExtension,
                                                                           QByteArray photoBytes);

    // Specifications.
    [[nodiscard]] Reply<QList<SpecificationEntity>> getClassificationSpecifications(qint64 classificationId);
    [[nodiscard]] Reply<ProductSpecificationsEntity> getProductSpecifications(qint64 productId);
    [[nodiscard]] Reply<QList<SpecificationEntity>> getMerchantSpecifications(QString search);

    // Digital files.
    [[nodiscard]] Reply<QList<DigitalFileEntity>> getDigitalFiles(qint64 productId);
    [[nodiscard]] Reply<DigitalFileEntity> uploadDigitalFile(DigitalFileUpload file);
    [[nodiscard]] Reply<DigitalFileEntity> updateDigitalFile(DigitalFileChange change);
    [[nodiscard]] Reply<QList<DigitalFileEntity>> reorderDigitalFiles(QList<qint64> fileIds,
                                                                      qint64 productId);
    [[nodiscard]] Reply<Json> deleteDigitalFile(qint64 fileId);
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> getDigitalFilePageThumbnail(qint64 fileId,
                                                                                     qint64 page);

    // Variant collections. updateVariantCollectionGroups clears targetProduct on the caller's groups.
    [[nodiscard]] Reply<QList<VariantCollectionEntity>> getVariantsCollections();
    [[nodiscard]] Reply<QList<VariantEntity>> getCollectionVariantsAndAttributes(qint64 collectionId);
    [[nodiscard]] Reply<Json> createVariantsCollection(QString collectionName, QList<VariantEntity> variants);
    [[nodiscard]] Reply<Json> updateVariantsCollection(qint64 collectionId, QString collectionName,
                                                       QList<VariantEntity> variants);
    [[nodiscard]] Reply<QList<VariantCollectionEntity>> deleteVariantCollection(qint64 collectionId);
    [[nodiscard]] Reply<FullVariantEntity> getVariantCollectionGroups(qint64 collectionId);
    [[nodiscard]] Reply<Json> updateVariantCollectionGroups(qint64 collectionId,
                                                            QList<VariantGroupEntity>& groups);
};

} // namespace velmora::api
