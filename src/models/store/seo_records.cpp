#include "models/store/seo_records.h"

#include "core/record_table.h"
#include "models/commerce/bilingual.h"

namespace velmora {

VELMORA_RECORD_IMPL(SeoHealthEntity, productsTotal, productsWithSeo, classificationsTotal,
                    classificationsWithSeo, pagesTotal, pagesWithSeo, coveragePercent)

VELMORA_RECORD_IMPL(SeoItemEntity, id, entityType, nameEn, nameAr, seoTitleEn, seoTitleAr, seoDescriptionEn,
                    seoDescriptionAr, slugEn, slugAr, hasCustomSeo)

VELMORA_RECORD_IMPL(SeoItemListEntity, items, totalCount, missingCount, overallCount)

VELMORA_RECORD_IMPL(SeoSettingsEntity, id, metaDescriptionEn, metaDescriptionAr, googleSiteVerification,
                    bingSiteVerification, indexNowKey)

QString SeoItemEntity::localizedName() const {
    return pickOnEnglishLocale(nameEn, nameAr);
}

} // namespace velmora
