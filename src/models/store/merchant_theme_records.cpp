#include "models/store/merchant_theme_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(MerchantThemeEntity, generalCustomParameters, customCss, navbarStyleID,
                    navbarCustomParameters, productStyleID, productCustomParameters, productDetailsStyleID,
                    productDetailsCustomParameters, profileStyleID, profileCustomParameters, summaryStyleID,
                    summaryCustomParameters, loginStyleID, loginCustomParameters, productsPageStyleID,
                    productsPageCustomParameters, cartStyleID, cartCustomParameters, bankTransferStyleID,
                    bankTransferCustomParameters, ratingsPageStyleID, ratingsPageCustomParameters,
                    footerCustomParameters, productDetailsSimilarProductsStyleID,
                    productDetailsSimilarProductsCustomParameters, carouselStyles, carouselCustomParameters,
                    advertiseStyles, advertiseCustomParameters, menuListStyles, menuListCustomParameters,
                    classificationStyles, classificationCustomParameters, ratingsStyles,
                    ratingsCustomParameters, navBarUnconvertedStyleParameters,
                    footerUnconvertedStyleParameters)

VELMORA_RECORD_IMPL(ThemingUpdateEntityStyle, EntityID, StyleID)

VELMORA_RECORD_IMPL(ThemingUpdateEntityParameter, EntityID, CustomParameters)

} // namespace velmora
