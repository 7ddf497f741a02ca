#include "api/classification_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {

namespace {

// Specifications travel as one text field holding a JSON array.
void addSpecifications(Form& form, const std::optional<QList<SpecificationEntity>>& specifications) {
    if (specifications) form.field("SpecificationsJson", jsonText(entityList(*specifications)));
}

void addBrandFields(Form& form, const BrandEntity& brand, std::optional<QByteArray> imageBytes) {
    form.field("nameEn", brand.nameEn)
        .field("nameAr", brand.nameAr)
        .field("ShouldUploadPhoto", brand.shouldUploadPhoto);
    if (imageBytes) form.file("UploadFile", std::move(*imageBytes), QStringLiteral("image"));
}

} // namespace

VELMORA_REQUEST_IMPL(TagRequest, (NameEn, nameEn), (NameAr, nameAr), (Color, color), (IsActive, isActive))

Json classificationsDisplayOrderBody(const QList<ClassificationEntity>& classifications) {
    Json list = Json::array();
    for (qsizetype i = 0; i < classifications.size(); ++i)
        if (classifications[i].id)
            list.push_back(Json{{"ID", *classifications[i].id}, {"DisplayNumber", qint64(i)}});
    return list;
}

Reply<QList<ClassificationEntity>> ClassificationEndpoints::getClassifications() {
    return m_layer.send<QList<ClassificationEntity>>(Call::get(u"/api/Classification/GetClassifications"),
                                                     envelope);
}

Reply<ClassificationEntity> ClassificationEndpoints::getClassificationById(qint64 classificationId) {
    return m_layer.send<ClassificationEntity>(Call::get(u"/api/Classification/GetClassificationById",
                                                        Query().add(u"classificationID", classificationId)),
                                              envelope);
}

Reply<Json>
ClassificationEndpoints::addClassification(ClassificationEntity c, std::optional<QByteArray> photoBytes,
                                           std::optional<QList<SpecificationEntity>> specifications) {
    Form form;
    form.field("ClassificationNameEn", c.classificationNameEn)
        .field("ClassificationNameAr", c.classificationNameAr);
    form.field("IsActive", c.isActive).field("TaxPercentage", c.taxPercentage);
    addSpecifications(form, specifications);
    if (photoBytes) form.file("Photo", std::move(*photoBytes), QStringLiteral("image"));
    return m_layer.send<Json>(Call::post(u"/api/Classification/CreateNewClassification", form), envelope);
}

Reply<Json>
ClassificationEndpoints::updateClassification(ClassificationEntity c, std::optional<QByteArray> imageBytes,
                                              std::optional<QList<SpecificationEntity>> specifications) {
    Form form;
    form.field("id", c.id).field("ShouldUpdatePhoto", c.shouldUpdatePhoto.value_or(false));
    form.field("ClassificationNameEn", c.classificationNameEn)
        .field("ClassificationNameAr", c.classificationNameAr);
    form.field("IsActive", c.isActive).field("TaxPercentage", c.taxPercentage).field("TypeID", c.typeID);
    addSpecifications(form, specifications);
    if (imageBytes) form.file("Photo", std::move(*imageBytes), QStringLiteral("image"));
    return m_layer.send<Json>(Call::post(u"/api/Classification/updateClassification", form), envelope);
}

Reply<Json> ClassificationEndpoints::deleteClassification(qint64 classificationId) {
    return m_layer.send<Json>(Call::post(u"/api/Classification/DeleteClassification",
                                         Query().add(u"classificationID", classificationId)),
                              envelope);
}

Reply<Json>
ClassificationEndpoints::updateClassificationsDisplayOrder(QList<ClassificationEntity> classifications) {
    return m_layer.send<Json>(Call::post(u"/api/Classification/UpdateClassificationsDisplayOrder",
                                         classificationsDisplayOrderBody(classifications)),
                              envelope);
}

Reply<QList<BrandEntity>> ClassificationEndpoints::getAllBrands() {
    return m_layer.send<QList<BrandEntity>>(Call::get(u"/api/Brand/GetAllBrands"), envelope);
}

Reply<Json> ClassificationEndpoints::createNewBrand(BrandEntity brand, std::optional<QByteArray> imageBytes) {
    Form form;
    addBrandFields(form, brand, std::move(imageBytes));
    return m_layer.send<Json>(Call::post(u"/api/Brand/CreateNewBrand", form), envelope);
}

Reply<Json> ClassificationEndpoints::updateBrand(BrandEntity brand, std::optional<QByteArray> imageBytes) {
    Form form;
    form.field("ID", brand.id);
    addBrandFields(form, brand, std::move(imageBytes));
    return m_layer.send<Json>(Call::post(u"/api/Brand/UpdateBrand", form), envelope);
}

Reply<Json> ClassificationEndpoints::deleteBrand(qint64 brandId) {
    return m_layer.send<Json>(Call::post(u"/api/Brand/DeleteBrand", Json{{"ID", brandId}}), envelope);
}

Reply<QList<TagEntity>> ClassificationEndpoints::getTags() {
    return m_layer.send<QList<TagEntity>>(Call::get(u"/api/Tags/GetTags"), envelope);
}

Reply<TagEntity> ClassificationEndpoints::createNewTag(TagRequest tag) {
    return m_layer.send<TagEntity>(Call::post(u"/api/Tags/CreateNewTag", tag.toJson()), envelope);
}

Reply<Json> ClassificationEndpoints::updateTag(qint64 tagId, TagRequest tag) {
    Json body{{"ID", tagId}};
    tag.appendTo(body);
    return m_layer.send<Json>(Call::post(u"/api/Tags/UpdateTag", std::move(body)), envelope);
}

Reply<Json> ClassificationEndpoints::assignTagToProducts(qint64 tagId, QList<qint64> productIds) {
    return m_layer.send<Json>(
        Call::post(u"/api/Tags/AssignTagToProducts", Json{{"EntityID", tagId}, {"List", idList(productIds)}}),
        envelope);
}

Reply<Json> ClassificationEndpoints::deleteTag(qint64 tagId) {
    return m_layer.send<Json>(Call::post(u"/api/Tags/DeleteTag", Json{{"ID", tagId}}), envelope);
}

} // namespace velmora::api
