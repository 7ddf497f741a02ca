#include "api/product_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {

namespace {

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

VELMORA_REQUEST_IMPL(ProductPageRequest, (pageIndex, pageIndex), (pageSize, pageSize),
                     (classificationID, classificationID), (showZeros, showZeros),
                     (showInactive, showInactive), (search, search), (inventoryIDs, inventoryIDs))
VELMORA_REQUEST_IMPL(OptionGroupDeletion, (ID, id), (Force, force))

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

Reply<QList<ProductEntity>> ProductEndpoints::getProductsForDashboard(ProductPageRequest request) {
    if (!request.search) request.search = QString(); // the product list always sends a text
    return m_layer.send<QList<ProductEntity>>(Call::post(u"/api/Product/GetProducts", request.toJson()),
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

Reply<MediaEntity> ProductEndpoints::uploadProductPhoto(ProductPhotoRequest photo) {
    Form form;
    form.field("EntityID", photo.productId);
    if (photo.photoBytes)
        form.file("Photo", std::move(*photo.photoBytes), QStringLiteral("image"));
    else
        form.field("Photo", QString());
    form.field("FileExtension", photo.fileExtension)
        .field("MediaType", 1)
        .field("IsOuterMedia", photo.isOuterMedia)
        .field("OuterMediaLink", photo.outerMediaLink);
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

Reply<Json> ProductEndpoints::deleteOptionGroup(OptionGroupDeletion deletion) {
    return m_layer.send<Json>(Call::post(u"/api/Product/DeleteOptionGroup", deletion.toJson()), envelope);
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

Reply<DigitalFileEntity> ProductEndpoints::uploadDigitalFile(DigitalFileUpload file) {
    Form form;
    form.field("productId", file.productId).file("file", std::move(file.fileBytes), file.fileName);
    form.field("accessMode", file.accessMode).field("activateProduct", file.activateProduct);
    return m_layer.send<DigitalFileEntity>(Call::post(u"/api/DigitalProducts/UploadFile", form), envelope);
}

Reply<DigitalFileEntity> ProductEndpoints::updateDigitalFile(DigitalFileChange change) {
    Form form;
    form.field("fileId", change.fileId);
    if (change.displayName) form.field("displayName", *change.displayName);
    if (change.previewPages) form.field("previewPages", *change.previewPages);
    if (change.accessMode) form.field("accessMode", *change.accessMode);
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
