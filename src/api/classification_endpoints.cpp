#include "api/classification_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {

namespace {

// Specifications travel as one text field holding a JSON array.
void addSpecifications(Form& form, const std::optional<QList<SpecificationEntity>>& specifications) {
    if (specifications) form.field("SpecificationsJson", jsonText(entityList(*specifications)));
}

void addBrandFields(Form& form, const BrandEntity& brand, std::optional<QByteArray> imageBytes) {
    form.field("nameEn", brand.nameEn).field("nameAr", brand.nameAr).field("ShouldUploadPhoto", brand.shouldUploadPhoto);
    if (imageBytes) form.file("UploadFile", std::move(*imageBytes), QStringLiteral("image"));
}

} // namespace

Json classificationsDisplayOrderBody(const QList<ClassificationEntity>& classifications) {
    Json list = Json::array();
    for (qsizetype i = 0; i < classifications.size(); ++i)
        if (classifications[i].id) list.push_back(Json{{"ID", *classifications[i].id}, {"DisplayNumber", qint64(i)}});
    return list;
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<ClassificationEntity>>>> ClassificationEndpoints::getClassifications() {
    return envelope<QList<ClassificationEntity>>(Call::get(u"/api/Classification/GetClassifications"));
}

QCoro::Task<APIResponse<IsSuccessEntity<ClassificationEntity>>> ClassificationEndpoints::getClassificationById(qint64 classificationId) {
    return envelope<ClassificationEntity>(
        Call::get(u"/api/Classification/GetClassificationById", Query().add(u"classificationID", classificationId)));
}

QCoro::Task<APIResponse<Untyped>> ClassificationEndpoints::addClassification(ClassificationEntity c, std::optional<QByteArray> photoBytes,
                                                                             std::optional<QList<SpecificationEntity>> specifications) {
    Form form;
    form.field("ClassificationNameEn", c.classificationNameEn).field("ClassificationNameAr", c.classificationNameAr);
    form.field("IsActive", c.isActive).field("TaxPercentage", c.taxPercentage);
    addSpecifications(form, specifications);
    if (photoBytes) form.file("Photo", std::move(*photoBytes), QStringLiteral("image"));
    return untyped(Call::post(u"/api/Classification/CreateNewClassification", form));
}

QCoro::Task<APIResponse<Untyped>> ClassificationEndpoints::updateClassification(ClassificationEntity c, std::optional<QByteArray> imageBytes,
                                                                                std::optional<QList<SpecificationEntity>> specifications) {
    Form form;
    form.field("id", c.id).field("ShouldUpdatePhoto", c.shouldUpdatePhoto.value_or(false));
    form.field("ClassificationNameEn", c.classificationNameEn).field("ClassificationNameAr", c.classificationNameAr);
    form.field("IsActive", c.isActive).field("TaxPercentage", c.taxPercentage).field("TypeID", c.typeID);
    addSpecifications(form, specifications);
    if (imageBytes) form.file("Photo", std::move(*imageBytes), QStringLiteral("image"));
    return untyped(Call::post(u"/api/Classification/updateClassification", form));
}

QCoro::Task<APIResponse<Untyped>> ClassificationEndpoints::deleteClassification(qint64 classificationId) {
    return untyped(Call::post(u"/api/Classification/DeleteClassification", net::RequestBody{}, Query().add(u"classificationID", classificationId)));
}

QCoro::Task<APIResponse<Untyped>> ClassificationEndpoints::updateClassificationsDisplayOrder(QList<ClassificationEntity> classifications) {
    return untyped(Call::post(u"/api/Classification/UpdateClassificationsDisplayOrder", classificationsDisplayOrderBody(classifications)));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<BrandEntity>>>> ClassificationEndpoints::getAllBrands() {
    return envelope<QList<BrandEntity>>(Call::get(u"/api/Brand/GetAllBrands"));
}

QCoro::Task<APIResponse<Untyped>> ClassificationEndpoints::createNewBrand(BrandEntity brand, std::optional<QByteArray> imageBytes) {
    Form form;
    addBrandFields(form, brand, std::move(imageBytes));
    return untyped(Call::post(u"/api/Brand/CreateNewBrand", form));
}

QCoro::Task<APIResponse<Untyped>> ClassificationEndpoints::updateBrand(BrandEntity brand, std::optional<QByteArray> imageBytes) {
    Form form;
    form.field("ID", brand.id);
    addBrandFields(form, brand, std::move(imageBytes));
    return untyped(Call::post(u"/api/Brand/UpdateBrand", form));
}

QCoro::Task<APIResponse<Untyped>> ClassificationEndpoints::deleteBrand(qint64 brandId) {
    return untyped(Call::post(u"/api/Brand/DeleteBrand", Json{{"ID", brandId}}));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<TagEntity>>>> ClassificationEndpoints::getTags() {
    return envelope<QList<TagEntity>>(Call::get(u"/api/Tags/GetTags"));
}

QCoro::Task<APIResponse<IsSuccessEntity<TagEntity>>> ClassificationEndpoints::createNewTag(QString color, bool isActive, QString nameAr, QString nameEn) {
    return envelope<TagEntity>(
        Call::post(u"/api/Tags/CreateNewTag", Json{{"NameEn", nameEn}, {"NameAr", nameAr}, {"Color", color}, {"IsActive", isActive}}));
}

QCoro::Task<APIResponse<Untyped>> ClassificationEndpoints::updateTag(QString color, qint64 tagId, bool isActive, QString nameAr, QString nameEn) {
    return untyped(Call::post(u"/api/Tags/UpdateTag",
                              Json{{"ID", tagId}, {"NameEn", nameEn}, {"NameAr", nameAr}, {"Color", color}, {"IsActive", isActive}}));
}

QCoro::Task<APIResponse<Untyped>> ClassificationEndpoints::assignTagToProducts(qint64 tagId, QList<qint64> productIds) {
    return untyped(Call::post(u"/api/Tags/AssignTagToProducts", Json{{"EntityID", tagId}, {"List", idList(productIds)}}));
}

QCoro::Task<APIResponse<Untyped>> ClassificationEndpoints::deleteTag(qint64 tagId) {
    return untyped(Call::post(u"/api/Tags/DeleteTag", Json{{"ID", tagId}}));
}

} // namespace velmora::api
