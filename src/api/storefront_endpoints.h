#pragma once

// The storefront look calls of the endpoint catalogue. Call them as
// APICaller::instance().storefront().method(…). Definitions in storefront_endpoints.cpp.

#include "api/endpoints.h"
#include "core/json.h"
#include "models/store/homepage_records.h"
#include "models/store/merchant_theme_records.h"
#include "models/store/seo_records.h"
#include "models/store/theming_records.h"

#include <QList>
#include <QStringList>

namespace velmora::api {

// The product details page: its style and parameters, and those of its similar-products strip (both
// null while the page shows no such strip).
struct ProductDetailsThemeRequest {
    qint64 styleId = 0;
    QString customParameters;
    std::optional<qint64> similarProductsStyleId;
    std::optional<QString> similarProductsCustomParameters;
    VELMORA_REQUEST(ProductDetailsThemeRequest)
};

// A page of the pages and products to optimise for search engines; pages count from 0.
struct SeoEntitiesRequest {
    qint64 entityType = 0;
    qint64 pageIndex = 0;
    qint64 pageSize = 20;
    QString searchString; // trimmed; null when blank
    bool onlyMissing = false;
    VELMORA_REQUEST(SeoEntitiesRequest)
};

// The site's links, and whether they float as a button.
struct SiteLinksRequest {
    Json links;
    bool floatingButton = false;
    VELMORA_REQUEST(SiteLinksRequest)
};

class StorefrontEndpoints : public Endpoints {
public:
    using Endpoints::Endpoints;

    // Styles and the store's theme.
    [[nodiscard]] Reply<QList<ThemingEntity>> getAllThemingStylesForDept(QString themingDept);
    [[nodiscard]] Reply<QList<ThemingStyleWithSectionsEntity>>
    getThemingStylesWithSections(QStringList departments);
    // A store without a theme yet ("Cannot find merchant theming specified.") is no failure to show: that
    // envelope comes back silently; any other failed envelope is shown once.
    [[nodiscard]] ComposedReply<MerchantThemeEntity> getMerchantTheme();
    // The theme a look page keeps from that answer: the saved one, an empty one for a store without a
    // theme yet, nothing when the load failed.
    [[nodiscard]] static std::optional<MerchantThemeEntity>
    themeOf(const Result<MerchantThemeEntity>& answer);
    [[nodiscard]] Reply<Json> updateMerchantCustomCss(QString css);

    // One page's style and custom parameters (the JSON text of the edited style parameters).
    [[nodiscard]] Reply<Json> updateMerchantNavbarTheme(QString customParameters, qint64 styleId);
    [[nodiscard]] Reply<Json> updateMerchantFooterTheme(QString customParameters);
    [[nodiscard]] Reply<Json> updateMerchantGeneralSettings(QString customParameters);
    [[nodiscard]] Reply<Json> updateMerchantBankTransferTheme(QString customParameters, qint64 styleId);
    [[nodiscard]] Reply<Json> updateMerchantCartTheme(QString customParameters, qint64 styleId);
    [[nodiscard]] Reply<Json> updateMerchantLoginTheme(QString customParameters, qint64 styleId);
    [[nodiscard]] Reply<Json> updateMerchantProductTheme(QString customParameters, qint64 styleId);
    [[nodiscard]] Reply<Json> updateMerchantProductsPageTheme(QString customParameters, qint64 styleId);
    [[nodiscard]] Reply<Json> updateMerchantProfileTheme(QString customParameters, qint64 styleId);
    [[nodiscard]] Reply<Json> updateMerchantRatingsPageTheme(QString customParameters, qint64 styleId);
    [[nodiscard]] Reply<Json> updateMerchantSummaryTheme(QString customParameters, qint64 styleId);
    [[nodiscard]] Reply<Json> updateMerchantProductDetailsTheme(ProductDetailsThemeRequest theme);

    // Homepage, custom pages and navigation bar.
    [[nodiscard]] Reply<HomepageEntity> getHomePage();
    [[nodiscard]] Reply<HomepageEntity> updateHomePage(HomepageEntity homepage);
    [[nodiscard]] Reply<Json> setHomePageEnabled(bool enabled);
    [[nodiscard]] Reply<QList<PageEntity>> getMerchantPages();
    [[nodiscard]] Reply<Json> createMerchantPage(PageEntity page);
    [[nodiscard]] Reply<Json> updateMerchantPage(PageEntity page);
    [[nodiscard]] Reply<Json> deleteMerchantPage(qint64 pageId);
    [[nodiscard]] Reply<QList<NavbarElementEntity>> getNavbarElements();
    [[nodiscard]] Reply<QList<NavbarElementEntity>>
    updateMerchantNavbarElements(QList<qint64> deletedIds, QList<NavbarElementEntity> elements);

    // Product lists and picture blocks.
    [[nodiscard]] Reply<qint64> createMenuList(MenuListEntity list);
    [[nodiscard]] Reply<Json> editMenuList(MenuListEntity list);
    [[nodiscard]] Reply<qint64> createAdvertise(AdvertiseEntity block);
    [[nodiscard]] Reply<Json> updateAdvertise(AdvertiseEntity block);
    [[nodiscard]] Reply<Json> createAdvertiseItem(qint64 advertiseId, AdvertiseItemEntity item);
    [[nodiscard]] Reply<Json> updateAdvertiseItem(qint64 advertiseId, AdvertiseItemEntity item);
    [[nodiscard]] Reply<Json> deleteAdvertiseItem(qint64 itemId);

    // Search-engine settings.
    [[nodiscard]] Reply<SeoSettingsEntity> getSeoSettings();
    [[nodiscard]] Reply<SeoSettingsEntity> updateSeoSettings(SeoSettingsEntity settings);
    [[nodiscard]] Reply<SeoHealthEntity> getSeoHealth();
    [[nodiscard]] Reply<SeoItemListEntity> getSeoEntities(SeoEntitiesRequest request);
    [[nodiscard]] Reply<SeoItemEntity> updateSeoEntity(SeoItemEntity item);

    // The external storefront editor and the social links.
    [[nodiscard]] Reply<QString> getStorefrontEditorUrl(QString lang);
    [[nodiscard]] Reply<Json> getSiteLinks();
    [[nodiscard]] Reply<Json> saveSiteLinks(SiteLinksRequest links);
};

} // namespace velmora::api
