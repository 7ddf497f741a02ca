#pragma once

// The store's saved storefront look: per page the chosen style and saved values, the custom CSS, and per
// homepage block its style and values.

#include "core/record.h"
#include "models/store/theming_tool_model.h"

namespace velmora {

// The style of one homepage block; the keys are Pascal-case on the wire.
struct ThemingUpdateEntityStyle {
    std::optional<qint64> EntityID;
    std::optional<qint64> StyleID;
    VELMORA_RECORD(ThemingUpdateEntityStyle)
};

// The saved section values of one homepage block, as JSON text ("[]" without sections).
struct ThemingUpdateEntityParameter {
    std::optional<qint64> EntityID;
    std::optional<QString> CustomParameters;
    VELMORA_RECORD(ThemingUpdateEntityParameter)
};

// The store's saved storefront look. Every "...CustomParameters" text is a JSON list of saved sections, or
// "[]".
struct MerchantThemeEntity {
    std::optional<QString> generalCustomParameters;
    std::optional<QString> customCss;
    std::optional<qint64> navbarStyleID;
    std::optional<QString> navbarCustomParameters;
    std::optional<qint64> productStyleID;
    std::optional<QString> productCustomParameters;
    std::optional<qint64> productDetailsStyleID;
    std::optional<QString> productDetailsCustomParameters;
    std::optional<qint64> profileStyleID;
    std::optional<QString> profileCustomParameters;
    std::optional<qint64> summaryStyleID;
    std::optional<QString> summaryCustomParameters;
    std::optional<qint64> loginStyleID;
    std::optional<QString> loginCustomParameters;
    std::optional<qint64> productsPageStyleID;
    std::optional<QString> productsPageCustomParameters;
    std::optional<qint64> cartStyleID;
    std::optional<QString> cartCustomParameters;
    std::optional<qint64> bankTransferStyleID;
    std::optional<QString> bankTransferCustomParameters;
    std::optional<qint64> ratingsPageStyleID;
    std::optional<QString> ratingsPageCustomParameters;
    std::optional<QString> footerCustomParameters;
    // Unset when the product details page shows no similar-products block.
    std::optional<qint64> productDetailsSimilarProductsStyleID;
    std::optional<QString> productDetailsSimilarProductsCustomParameters;
    std::optional<QList<ThemingUpdateEntityStyle>> carouselStyles;
    std::optional<QList<ThemingUpdateEntityParameter>> carouselCustomParameters;
    std::optional<QList<ThemingUpdateEntityStyle>> advertiseStyles;
    std::optional<QList<ThemingUpdateEntityParameter>> advertiseCustomParameters;
    std::optional<QList<ThemingUpdateEntityStyle>> menuListStyles;
    std::optional<QList<ThemingUpdateEntityParameter>> menuListCustomParameters;
    std::optional<QList<ThemingUpdateEntityStyle>> classificationStyles;
    std::optional<QList<ThemingUpdateEntityParameter>> classificationCustomParameters;
    std::optional<QList<ThemingUpdateEntityStyle>> ratingsStyles;
    std::optional<QList<ThemingUpdateEntityParameter>> ratingsCustomParameters;
    std::optional<QList<ThemingToolModel>> navBarUnconvertedStyleParameters;
    std::optional<QList<ThemingToolModel>> footerUnconvertedStyleParameters;
    VELMORA_RECORD(MerchantThemeEntity)
};

} // namespace velmora
