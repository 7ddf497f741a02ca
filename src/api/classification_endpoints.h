#pragma once

// The classification, brand and tag calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in classification_endpoints.cpp.

#include "api/endpoint_types.h"
#include "core/json.h"
#include "models/commerce/option_specification_records.h"
#include "models/commerce/product_records.h"

#include <QByteArray>
#include <QList>

namespace velmora::api {

// The display-order list: {"ID", "DisplayNumber"} for each classification with an id; positions are taken
// before those without an id are skipped.
[[nodiscard]] Json classificationsDisplayOrderBody(const QList<ClassificationEntity>& classifications);

class ClassificationEndpoints {
public:
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<ClassificationEntity>>>> getClassifications();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<ClassificationEntity>>> getClassificationById(qint64 classificationId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> addClassification(ClassificationEntity classification,
                                                                                    std::optional<QByteArray> photoBytes,
                                                                                    std::optional<QList<SpecificationEntity>> specifications);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateClassification(
        ClassificationEntity classification, std::optional<QByteArray> imageBytes = std::nullopt,
        std::optional<QList<SpecificationEntity>> specifications = std::nullopt);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteClassification(qint64 classificationId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateClassificationsDisplayOrder(QList<ClassificationEntity> classifications);

    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<BrandEntity>>>> getAllBrands();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> createNewBrand(BrandEntity brand, std::optional<QByteArray> imageBytes);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateBrand(BrandEntity brand, std::optional<QByteArray> imageBytes);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteBrand(qint64 brandId);

    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<TagEntity>>>> getTags();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<TagEntity>>> createNewTag(QString color, bool isActive, QString nameAr, QString nameEn);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateTag(QString color, qint64 tagId, bool isActive, QString nameAr, QString nameEn);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> assignTagToProducts(qint64 tagId, QList<qint64> productIds);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteTag(qint64 tagId);
};

} // namespace velmora::api
