#include "models/store/seo_records.h"
#include "models/commerce/bilingual.h"

namespace velmora {

VELMORA_RECORD_IMPL(SeoHealthEntity,
    field("productsTotal", &SeoHealthEntity::productsTotal),
    field("productsWithSeo", &SeoHealthEntity::productsWithSeo),
    field("classificationsTotal", &SeoHealthEntity::classificationsTotal),
    field("classificationsWithSeo", &SeoHealthEntity::classificationsWithSeo),
    field("pagesTotal", &SeoHealthEntity::pagesTotal),
    field("pagesWithSeo", &SeoHealthEntity::pagesWithSeo),
    field("coveragePercent", &SeoHealthEntity::coveragePercent))

VELMORA_RECORD_IMPL(SeoItemEntity,
    field("id", &SeoItemEntity::id),
    field("entityType", &SeoItemEntity::entityType),
    field("nameEn", &SeoItemEntity::nameEn),
    field("nameAr", &SeoItemEntity::nameAr),
    field("seoTitleEn", &SeoItemEntity::seoTitleEn),
    field("seoTitleAr", &SeoItemEntity::seoTitleAr),
    field("seoDescriptionEn", &SeoItemEntity::seoDescriptionEn),
    field("seoDescriptionAr", &SeoItemEntity::seoDescriptionAr),
    field("slugEn", &SeoItemEntity::slugEn),
    field("slugAr", &SeoItemEntity::slugAr),
    field("hasCustomSeo", &SeoItemEntity::hasCustomSeo))

VELMORA_RECORD_IMPL(SeoItemListEntity,
    field("items", &SeoItemListEntity::items),
    field("totalCount", &SeoItemListEntity::totalCount),
    field("missingCount", &SeoItemListEntity::missingCount),
    field("overallCount", &SeoItemListEntity::overallCount))

VELMORA_RECORD_IMPL(SeoSettingsEntity,
    field("id", &SeoSettingsEntity::id),
    field("metaDescriptionEn", &SeoSettingsEntity::metaDescriptionEn),
    field("metaDescriptionAr", &SeoSettingsEntity::metaDescriptionAr),
    field("googleSiteVerification", &SeoSettingsEntity::googleSiteVerification),
    field("bingSiteVerification", &SeoSettingsEntity::bingSiteVerification),
    field("indexNowKey", &SeoSettingsEntity::indexNowKey))

QString SeoItemEntity::localizedName() const { return pickOnEnglishLocale(nameEn, nameAr); }

} // namespace velmora
