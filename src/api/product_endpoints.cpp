#include "api/product_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {

namespace {

Json productListBody(qint64 pageIndex, qint64 pageSize, std::optional<qint64> classificationId,
                     std::optional<bool> showZeros, std::optional<bool> showInactive, const QString& search,
                     const std::optional<QList<qint64>>& inventoryIDs) {
    return Json{{"pageIndex", pageIndex},
                {"pageSize", pageSize},
                {"classificationID", orNull(classificationId)},
                {"showZeros", orNull(showZeros)},
                {"showInactive", orNull(showInactive)},
                {"search", search},
                {"inventoryIDs", inventoryIDs ? idList(*inventoryIDs) : Json(nullptr)}};
}

// The keys both product bodies share, in the create order; update moves some of them.
void appendProductKeys(Json& body, const ProductEntity& p, bool update) {
    auto put = [&body](std::string_view key, Json value) { appendKey(body, key, std::move(value)); };
    if (!update) {
        put("ClassificationID", orNull(p.classificationID));
        put("BrandID", orNull(p.brandID));
    }
    put("ProductNameEn", orNull(p.productNameEn));
    put("ProductNameAr", orNull(p.productNameAr));
    put("DescriptionEn", orNull(p.descriptionEn));
    put("DescriptionAr", orNull(p.descriptionAr));
    put("ShortDescriptionEn", orNull(p.shortDescriptionEn));
    put("ShortDescriptionAr", orNull(p.shortDescriptionAr));
    put("IsActive", orNull(p.isActive));
    put("SellingPrice", orNull(p.sellingPrice));
    if (update) {
        put("ClassificationID", orNull(p.classificationID));
        put("BrandID", orNull(p.brandID));
    }
    put("InternalBarcode", orNull(p.internalBarcode));
    put("ExternalBarcode", orNull(p.externalBarcode));
    // A new product carries no additional data yet, whatever the editor holds.
    put("AdditionalData", update ? orNull(p.additionalData) : Json(nullptr));
    put("ProductTypeID", orNull(p.productTypeID));
    put("EnableInventoryTracking", orNull(p.enableInventoryTracking));
    put("Weight", orNull(p.weight));
    put("Length", orNull(p.length));
    put("Width", orNull(p.width));
    put("Height", orNull(p.height));
    put("IsDangerousGoods", orNull(p.isDangerousGoods));
    put("AllowedMerchantPaymentMeanIDs",
        p.allowedMerchantPaymentMeanIDs ? idList(*p.allowedMerchantPaymentMeanIDs) : Json(nullptr));
    put("SpecificationValues", entityListOrNull(p.specificationValues));
    put("NewSpecifications", entityListOrNull(p.newSpecifications));
    put("Options", entityListOrNull(p.options));
}

} // namespace

Json createProductBody(const ProductEntity& product) {
    Json body = Json::object();
    appendProductKeys(body, product, false);
    return body;
}

Json updateProductBody(const ProductEntity& product) {
    Json body = Json::object();
    appendKey(body, "Id", orNull(product.id));
    appendProductKeys(body, product, true);
    return body;
}

Reply<QList<ProductEntity>>
ProductEndpoints::getProductsForDashboard(std::optional<qint64> classificationId, qint64 pageIndex,
                                          qint64 pageSize, QString searchText,
                                          std::optional<bool> showInactive, std::optional<bool> showZeroStock,
                                          std::optional<QList<qint64>> inventoryIDs) {
    return m_layer.send<QList<ProductEntity>>(
        Call::post(u"/api/Product/GetProducts",
                   productListBody(pageIndex, pageSize, classificationId, showZeroStock, showInactive,
                                   searchText, inventoryIDs)),
        envelope);
}

Reply<QList<ProductEntity>> ProductEndpoints::searchProductsForDashboard(QString searchText) {
    return m_layer.send<QList<ProductEntity>>(
        Call::post(u"/api/Product/SearchProductsForDashboard", Json{{"Text", searchText}}), envelope);
}

Reply<ProductEntity> ProductEndpoints::getProductDetailsForDashboardSearch(qint64 productId) {
    return m_layer.send<ProductEntity>(
        Call::get(u"/api/Product/GetProductDetailsForDashboardSearch", Query().add(u"productID", productId)),
        envelope);
}

Reply<QList<ProductTypeEntity>> ProductEndpoints::getProductTypes() {
    return m_layer.send<QList<ProductTypeEntity>>(Call::get(u"/api/Product/GetProductTypes"), envelope);
}

Reply<ProductEntity> ProductEndpoints::createNewProduct(ProductEntity product) {
    return m_layer.send<ProductEntity>(
        Call::post(u"/api/Product/CreateNewProduct", createProductBody(product)), envelope);
}

Reply<Json> ProductEndpoints::updateProduct(ProductEntity product) {
    return m_layer.send<Json>(Call::post(u"/api/Product/UpdateProduct", updateProductBody(product)),
                              envelope);
}

Reply<Json> ProductEndpoints::deleteProduct(qint64 productId) {
    return m_layer.send<Json>(Call::post(u"/api/Product/DeleteProduct", Query().add(u"productID", productId)),
                              envelope);
}

Reply<Json> ProductEndpoints::updateProductsDisplayOrder(QList<qint64> productIdsToMove,
                                                         qint64 targetProductId) {
    return m_layer.send<Json>(Call::post(u"/api/Product/UpdateProductsDisplayOrder",
                                         Json{{"ProductIdsToMove", idList(productIdsToMove)},
                                              {"TargetProductId", targetProductId}}),
                              envelope);
}

Reply<Json> ProductEndpoints::setProductsRestrictedPaymentMeans(Json rows) {
    return m_layer.send<Json>(
        Call::post(u"/api/Product/SetProductsRestrictedPaymentMeans", Json{{"Items", std::move(rows)}}),
        envelope);
}

Reply<MediaEntity> ProductEndpoints::uploadProductPhoto(bool isOuterMedia, qint64 productId,
                                                        std::optional<QByteArray> fileURLBytes,
                                                        std::optional<QString> extension,
                                                        std::optional<QString> outerMediaLink) {
    Form form;
    form.field("EntityID", productId);
    if (fileURLBytes)
        form.file("Photo", std::move(*fileURLBytes), QStringLiteral("image"));
    else
        form.field("Photo", QString());
    form.field("FileExtension", extension)
        .field("MediaType", 1)
        .field("IsOuterMedia", isOuterMedia)
        .field("OuterMediaLink", outerMediaLink);
    return m_layer.send<MediaEntity>(Call::post(u"/api/Product/UploadProductMedia", form), envelope);
}

Reply<MediaEntity> ProductEndpoints::uploadProductVideo(QString videoLink, qint64 productId) {
    Form form;
    form.field("EntityID", productId)
        .field("Photo", QString())
        .field("FileExtension", QString())
        .field("MediaType", 2);
    form.field("IsOuterMedia", true).field("OuterMediaLink", videoLink);
    return m_layer.send<MediaEntity>(Call::post(u"/api/Product/UploadProductMedia", form), envelope);
}

Reply<Json> ProductEndpoints::reArrangeProductPhotos(QList<qint64> mediaIds, qint64 productId) {
    return m_layer.send<Json>(
        Call::post(u"/api/Product/ReArrangeProductMedia",
                   Json{{"ProductID", productId}, {"PhotosArrangement", idList(mediaIds)}}),
        envelope);
}

Reply<Json> ProductEndpoints::deleteProductPhoto(qint64 mediaId) {
    return m_layer.send<Json>(
        Call::post(u"/api/Product/DeleteProductMedia", Query().add(u"photoID", mediaId)), envelope);
}

Reply<QList<ProductOptionEntity>> ProductEndpoints::getProductOptions(qint64 productId) {
    return m_layer.send<QList<ProductOptionEntity>>(
        Call::get(u"/api/Product/GetProductOptions", Query().add(u"productID", productId)), envelope);
}

Reply<QList<ProductOptionEntity>> ProductEndpoints::getMerchantOptionGroups(std::optional<QString> search) {
    const QString trimmed = search.value_or(QString()).trimmed();
    Query query;
    if (!trimmed.isEmpty()) query.add(u"search", trimmed);
    return m_layer.send<QList<ProductOptionEntity>>(Call::get(u"/api/Product/GetMerchantOptionGroups", query),
                                                    envelope);
}

Reply<ProductOptionEntity> ProductEndpoints::saveOptionGroup(ProductOptionEntity group) {
    return m_layer.send<ProductOptionEntity>(Call::post(u"/api/Product/SaveOptionGroup", group.toJson()),
                                             envelope);
}

Reply<ProductOptionEntity> ProductEndpoints::duplicateOptionGroup(qint64 groupId) {
    return m_layer.send<ProductOptionEntity>(
        Call::post(u"/api/Product/DuplicateOptionGroup", Json{{"ID", groupId}}), envelope);
}

Reply<Json> ProductEndpoints::deleteOptionGroup(qint64 groupId, bool force) {
    return m_layer.send<Json>(
        Call::post(u"/api/Product/DeleteOptionGroup", Json{{"ID", groupId}, {"Force", force}}), envelope);
}

Reply<ProductOptionPhotoEntity> ProductEndpoints::uploadProductOptionPhoto(QString fileExtension,
                                                                           QByteArray photoBytes) {
    Form form;
    form.file("Photo", std::move(photoBytes), QStringLiteral("image")).field("FileExtension", fileExtension);
    return m_layer.send<ProductOptionPhotoEntity>(Call::post(u"/api/Product/UploadProductOptionPhoto", form),
                                                  envelope);
}

Reply<QList<SpecificationEntity>> ProductEndpoints::getClassificationSpecifications(qint64 classificationId) {
    return m_layer.send<QList<SpecificationEntity>>(
        Call::get(u"/api/Classification/GetClassificationSpecifications",
                  Query().add(u"classificationID", classificationId)),
        envelope);
}

Reply<ProductSpecificationsEntity> ProductEndpoints::getProductSpecifications(qint64 productId) {
    return m_layer.send<ProductSpecificationsEntity>(
        Call::get(u"/api/Product/GetProductSpecifications", Query().add(u"productID", productId)), envelope);
}

Reply<QList<SpecificationEntity>> ProductEndpoints::getMerchantSpecifications(QString search) {
    Query query;
    if (!search.isEmpty()) query.add(u"search", search); // not trimmed, unlike the option groups
    return m_layer.send<QList<SpecificationEntity>>(
        Call::get(u"/api/Classification/GetMerchantSpecifications", query), envelope);
}

Reply<QList<DigitalFileEntity>> ProductEndpoints::getDigitalFiles(qint64 productId) {
    return m_layer.send<QList<DigitalFileEntity>>(
        Call::get(u"/api/DigitalProducts/GetFilesByProduct", Query().add(u"productId", productId)), envelope);
}

Reply<DigitalFileEntity> ProductEndpoints::uploadDigitalFile(qint64 productId, QByteArray fileBytes,
                                                             QString fileName, qint64 accessMode,
                                                             bool activateProduct) {
    Form form;
    form.field("productId", productId).file("file", std::move(fileBytes), fileName);
    form.field("accessMode", accessMode).field("activateProduct", activateProduct);
    return m_layer.send<DigitalFileEntity>(Call::post(u"/api/DigitalProducts/UploadFile", form), envelope);
}

Reply<DigitalFileEntity> ProductEndpoints::updateDigitalFile(qint64 fileId,
                                                             std::optional<QString> displayName,
                                                             std::optional<QString> previewPages,
                                                             std::optional<qint64> accessMode) {
    Form form;
    form.field("fileId", fileId);
    if (displayName) form.field("displayName", *displayName);
    if (previewPages) form.field("previewPages", *previewPages);
    if (accessMode) form.field("accessMode", *accessMode);
    return m_layer.send<DigitalFileEntity>(Call::post(u"/api/DigitalProducts/UpdateFile", form), envelope);
}

Reply<QList<DigitalFileEntity>> ProductEndpoints::reorderDigitalFiles(QList<qint64> fileIds,
                                                                      qint64 productId) {
    return m_layer.send<QList<DigitalFileEntity>>(
        Call::post(u"/api/DigitalProducts/ReorderFiles",
                   Json{{"productId", productId}, {"fileIds", idList(fileIds)}}),
        envelope);
}

Reply<Json> ProductEndpoints::deleteDigitalFile(qint64 fileId) {
    return m_layer.send<Json>(Call::post(u"/api/DigitalProducts/DeleteFile", Query().add(u"fileId", fileId)),
                              envelope);
}

QCoro::Task<std::optional<QByteArray>> ProductEndpoints::getDigitalFilePageThumbnail(qint64 fileId,
                                                                                     qint64 page) {
    return m_layer.sendForBytes(
        Call::get(u"/api/DigitalProducts/PageThumbnail", Query().add(u"fileId", fileId).add(u"page", page)));
}

Reply<QList<VariantCollectionEntity>> ProductEndpoints::getVariantsCollections() {
    return m_layer.send<QList<VariantCollectionEntity>>(Call::get(u"/api/Variants/GetVariantsCollections"),
                                                        envelope);
}

Reply<QList<VariantEntity>> ProductEndpoints::getCollectionVariantsAndAttributes(qint64 collectionId) {
    return m_layer.send<QList<VariantEntity>>(Call::get(u"/api/Variants/GetCollectionVariantsAndAttributes",
                                                        Query().add(u"collectionID", collectionId)),
                                              envelope);
}

Reply<Json> ProductEndpoints::createVariantsCollection(QString collectionName,
                                                       QList<VariantEntity> variants) {
    return m_layer.send<Json>(
        Call::post(u"/api/Variants/CreateVariantCollection",
                   Json{{"CollectionName", collectionName}, {"VariantsDTOs", entityList(variants)}}),
        envelope);
}

Reply<Json> ProductEndpoints::updateVariantsCollection(qint64 collectionId, QString collectionName,
                                                       QList<VariantEntity> variants) {
    return m_layer.send<Json>(
        Call::post(u"/api/Variants/UpdateVariantCollection", Json{{"Id", collectionId},
                                                                  {"CollectionName", collectionName},
                                                                  {"VariantsDTOs", entityList(variants)}}),
        envelope);
}

Reply<QList<VariantCollectionEntity>> ProductEndpoints::deleteVariantCollection(qint64 collectionId) {
    return m_layer.send<QList<VariantCollectionEntity>>(
        Call::post(u"/api/Variants/deleteVariantCollection", Query().add(u"collectionID", collectionId)),
        envelope);
}

Reply<FullVariantEntity> ProductEndpoints::getVariantCollectionGroups(qint64 collectionId) {
    return m_layer.send<FullVariantEntity>(
        Call::get(u"/api/Variants/GetVariantCollectionGroups", Query().add(u"collectionID", collectionId)),
        envelope);
}

Reply<Json> ProductEndpoints::updateVariantCollectionGroups(qint64 collectionId,
                                                            QList<VariantGroupEntity>& groups) {
    // The server wants the groups without their product copies.
    for (VariantGroupEntity& group : groups)
        group.targetProduct.reset();
    return m_layer.send<Json>(
        Call::post(u"/api/Variants/UpdateVariantCollectionGroups",
                   Json{{"CollectionID", collectionId}, {"attributeGroupsDTOs", entityList(groups)}}),
        envelope);
}

} // namespace velmora::api
