#pragma once

// The product, variant and digital-file calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in product_endpoints.cpp.

#include "api/endpoint_types.h"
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

class ProductEndpoints {
public:
    // Products.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<ProductEntity>>>>
    getProductsForDashboard(std::optional<qint64> classificationId, qint64 pageIndex, qint64 pageSize, QString searchText,
                            std::optional<bool> showInactive, std::optional<bool> showZeroStock,
                            std::optional<QList<qint64>> inventoryIDs = std::nullopt);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<ProductEntity>>>> searchProductsForDashboard(QString searchText);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<ProductEntity>>> getProductDetailsForDashboardSearch(qint64 productId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<ProductTypeEntity>>>> getProductTypes();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<ProductEntity>>> createNewProduct(ProductEntity product);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateProduct(ProductEntity product);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteProduct(qint64 productId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateProductsDisplayOrder(QList<qint64> productIdsToMove, qint64 targetProductId);
    // Rows {"ProductID", "MerchantPaymentMeanID", "Allowed"} (a JSON list).
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> setProductsRestrictedPaymentMeans(Json rows);

    // Product media.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<MediaEntity>>> uploadProductPhoto(bool isOuterMedia, qint64 productId,
                                                                                            std::optional<QByteArray> fileURLBytes = std::nullopt,
                                                                                            std::optional<QString> extension = std::nullopt,
                                                                                            std::optional<QString> outerMediaLink = std::nullopt);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<MediaEntity>>> uploadProductVideo(QString videoLink, qint64 productId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> reArrangeProductPhotos(QList<qint64> mediaIds, qint64 productId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteProductPhoto(qint64 mediaId);

    // Option groups.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<ProductOptionEntity>>>> getProductOptions(qint64 productId);
    // A search of spaces only, or none, sends no query.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<ProductOptionEntity>>>> getMerchantOptionGroups(std::optional<QString> search = std::nullopt);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<ProductOptionEntity>>> saveOptionGroup(ProductOptionEntity group);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<ProductOptionEntity>>> duplicateOptionGroup(qint64 groupId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteOptionGroup(qint64 groupId, bool force = false);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<ProductOptionPhotoEntity>>> uploadProductOptionPhoto(QString fileExtension, QByteArray photoBytes);

    // Specifications.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<SpecificationEntity>>>> getClassificationSpecifications(qint64 classificationId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<ProductSpecificationsEntity>>> getProductSpecifications(qint64 productId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<SpecificationEntity>>>> getMerchantSpecifications(QString search);

    // Digital files.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<DigitalFileEntity>>>> getDigitalFiles(qint64 productId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<DigitalFileEntity>>> uploadDigitalFile(qint64 productId, QByteArray fileBytes, QString fileName,
                                                                                                 qint64 accessMode, bool activateProduct);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<DigitalFileEntity>>> updateDigitalFile(qint64 fileId,
                                                                                                 std::optional<QString> displayName = std::nullopt,
                                                                                                 std::optional<QString> previewPages = std::nullopt,
                                                                                                 std::optional<qint64> accessMode = std::nullopt);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<DigitalFileEntity>>>> reorderDigitalFiles(QList<qint64> fileIds, qint64 productId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteDigitalFile(qint64 fileId);
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> getDigitalFilePageThumbnail(qint64 fileId, qint64 page);

    // Variant collections. updateVariantCollectionGroups clears targetProduct on the caller's groups.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<VariantCollectionEntity>>>> getVariantsCollections();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<VariantEntity>>>> getCollectionVariantsAndAttributes(qint64 collectionId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> createVariantsCollection(QString collectionName, QList<VariantEntity> variants);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateVariantsCollection(qint64 collectionId, QString collectionName,
                                                                                           QList<VariantEntity> variants);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<VariantCollectionEntity>>>> deleteVariantCollection(qint64 collectionId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<FullVariantEntity>>> getVariantCollectionGroups(qint64 collectionId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateVariantCollectionGroups(qint64 collectionId, QList<VariantGroupEntity>& groups);
};

} // namespace velmora::api
