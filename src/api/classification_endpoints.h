#pragma once

// The classification, brand and tag calls of the endpoint catalogue. Call them as
// APICaller::instance().classifications().method(…). Definitions in classification_endpoints.cpp.

#include "api/endpoints.h"
#include "core/json.h"
#include "models/commerce/option_specification_records.h"
#include "models/commerce/product_records.h"

#include <QByteArray>
#include <QList>

namespace velmora::api {

// The display-order list: {"ID", "DisplayNumber"} for each classification with an id; positions are taken
// before those without an id are skipped.
[[nodiscard]] Json classificationsDisplayOrderBody(const QList<ClassificationEntity>& classifications);

// A product tag to create or update.
struct TagRequest {
    QString nameEn;
    QString nameAr;
    QString color;
    bool isActive = true;
    VELMORA_REQUEST(TagRequest)
};

class ClassificationEndpoints : public Endpoints {
public:
    using Endpoints::Endpoints;

    [[nodiscard]] Reply<QList<ClassificationEntity>> getClassifications();
    [[nodiscard]] Reply<ClassificationEntity> getClassificationById(qint64 classificationId);
    [[nodiscard]] Reply<Json> addClassification(ClassificationEntity classification,
                                                std::optional<QByteArray> photoBytes,
                                                std::optional<QList<SpecificationEntity>> specifications);
    [[nodiscard]] Reply<Json>
    updateClassification(ClassificationEntity classification,
                         std::optional<QByteArray> imageBytes = std::nullopt,
                         std::optional<QList<SpecificationEntity>> specifications = std::nullopt);
    [[nodiscard]] Reply<Json> deleteClassification(qint64 classificationId);
    [[nodiscard]] Reply<Json> updateClassificationsDisplayOrder(QList<ClassificationEntity> classifications);

    [[nodiscard]] Reply<QList<BrandEntity>> getAllBrands();
    [[nodiscard]] Reply<Json> createNewBrand(BrandEntity brand, std::optional<QByteArray> imageBytes);
    [[nodiscard]] Reply<Json> updateBrand(BrandEntity brand, std::optional<QByteArray> imageBytes);
    [[nodiscard]] Reply<Json> deleteBrand(qint64 brandId);

    [[nodiscard]] Reply<QList<TagEntity>> getTags();
    [[nodiscard]] Reply<TagEntity> createNewTag(TagRequest tag);
    [[nodiscard]] Reply<Json> updateTag(qint64 tagId, TagRequest tag);
    [[nodiscard]] Reply<Json> assignTagToProducts(qint64 tagId, QList<qint64> productIds);
    [[nodiscard]] Reply<Json> deleteTag(qint64 tagId);
};

} // namespace velmora::api
