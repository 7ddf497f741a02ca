#include "models/store/merchant_theme_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(MerchantThemeEntity,
    field("generalCustomParameters", &MerchantThemeEntity::generalCustomParameters),
    field("customCss", &MerchantThemeEntity::customCss),
    field("navbarStyleID", &MerchantThemeEntity::navbarStyleID),
    field("navbarCustomParameters", &MerchantThemeEntity::navbarCustomParameters),
    field("productStyleID", &MerchantThemeEntity::productStyleID),
    field("productCustomParameters", &MerchantThemeEntity::productCustomParameters),
    field("productDetailsStyleID", &MerchantThemeEntity::productDetailsStyleID),
    field("productDetailsCustomParameters", &MerchantThemeEntity::productDetailsCustomParameters),
    field("profileStyleID", &MerchantThemeEntity::profileStyleID),
    field("profileCustomParameters", &MerchantThemeEntity::profileCustomParameters),
    field("summaryStyleID", &MerchantThemeEntity::summaryStyleID),
    field("summaryCustomParameters", &MerchantThemeEntity::summaryCustomParameters),
    field("loginStyleID", &MerchantThemeEntity::loginStyleID),
    field("loginCustomParameters", &MerchantThemeEntity::loginCustomParameters),
    field("productsPageStyleID", &MerchantThemeEntity::productsPageStyleID),
    field("productsPageCustomParameters", &MerchantThemeEntity::productsPageCustomParameters),
    field("cartStyleID", &MerchantThemeEntity::cartStyleID),
    field("cartCustomParameters", &MerchantThemeEntity::cartCustomParameters),
    field("bankTransferStyleID", &MerchantThemeEntity::bankTransferStyleID),
    field("bankTransferCustomParameters", &MerchantThemeEntity::bankTransferCustomParameters),
    field("ratingsPageStyleID", &MerchantThemeEntity::ratingsPageStyleID),
    field("ratingsPageCustomParameters", &MerchantThemeEntity::ratingsPageCustomParameters),
    field("footerCustomParameters", &MerchantThemeEntity::footerCustomParameters),
    field("productDetailsSimilarProductsStyleID", &MerchantThemeEntity::productDetailsSimilarProductsStyleID),
    field("productDetailsSimilarProductsCustomParameters", &MerchantThemeEntity::productDetailsSimilarProductsCustomParameters),
    field("carouselStyles", &MerchantThemeEntity::carouselStyles),
    field("carouselCustomParameters", &MerchantThemeEntity::carouselCustomParameters),
    field("advertiseStyles", &MerchantThemeEntity::advertiseStyles),
    field("advertiseCustomParameters", &MerchantThemeEntity::advertiseCustomParameters),
    field("menuListStyles", &MerchantThemeEntity::menuListStyles),
    field("menuListCustomParameters", &MerchantThemeEntity::menuListCustomParameters),
    field("classificationStyles", &MerchantThemeEntity::classificationStyles),
    field("classificationCustomParameters", &MerchantThemeEntity::classificationCustomParameters),
    field("ratingsStyles", &MerchantThemeEntity::ratingsStyles),
    field("ratingsCustomParameters", &MerchantThemeEntity::ratingsCustomParameters),
    field("navBarUnconvertedStyleParameters", &MerchantThemeEntity::navBarUnconvertedStyleParameters),
    field("footerUnconvertedStyleParameters", &MerchantThemeEntity::footerUnconvertedStyleParameters))

VELMORA_RECORD_IMPL(ThemingUpdateEntityStyle,
    field("EntityID", &ThemingUpdateEntityStyle::EntityID),
    field("StyleID", &ThemingUpdateEntityStyle::StyleID))

VELMORA_RECORD_IMPL(ThemingUpdateEntityParameter,
    field("EntityID", &ThemingUpdateEntityParameter::EntityID),
    field("CustomParameters", &ThemingUpdateEntityParameter::CustomParameters))

} // namespace velmora
