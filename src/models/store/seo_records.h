#pragma once

// The store's search-engine settings. The settings and the items go to the server as their toJson()
// maps, every key included, unset ones as null.

#include "core/record.h"

namespace velmora {

// How many products, classifications and pages have custom SEO.
struct SeoHealthEntity {
    std::optional<qint64> productsTotal;
    std::optional<qint64> productsWithSeo;
    std::optional<qint64> classificationsTotal;
    std::optional<qint64> classificationsWithSeo;
    std::optional<qint64> pagesTotal;
    std::optional<qint64> pagesWithSeo;
    std::optional<qint64> coveragePercent;
    VELMORA_RECORD(SeoHealthEntity)
};

// The SEO texts of one product (1), classification (2) or page (3).
struct SeoItemEntity {
    std::optional<qint64> id;
    std::optional<qint64> entityType;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<QString> seoTitleEn;
    std::optional<QString> seoTitleAr;
    std::optional<QString> seoDescriptionEn;
    std::optional<QString> seoDescriptionAr;
    std::optional<QString> slugEn;
    std::optional<QString> slugAr;
    std::optional<bool> hasCustomSeo;

    // The name in the interface locale ("en" exactly, else Arabic); the other language's name when
    // that one is blank; the empty text when both are.
    [[nodiscard]] QString localizedName() const;

    VELMORA_RECORD(SeoItemEntity)
};

// One page of SEO items of one kind, with the counts of that kind.
struct SeoItemListEntity {
    std::optional<QList<SeoItemEntity>> items;
    std::optional<qint64> totalCount;
    std::optional<qint64> missingCount;
    std::optional<qint64> overallCount;
    VELMORA_RECORD(SeoItemListEntity)
};

// The store-wide search-engine settings. "id" and "indexNowKey" go back as received.
struct SeoSettingsEntity {
    std::optional<qint64> id;
    std::optional<QString> metaDescriptionEn;
    std::optional<QString> metaDescriptionAr;
    std::optional<QString> googleSiteVerification;
    std::optional<QString> bingSiteVerification;
    std::optional<QString> indexNowKey;
    VELMORA_RECORD(SeoSettingsEntity)
};

} // namespace velmora
