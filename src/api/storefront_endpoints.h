#pragma once

// The storefront look calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in storefront_endpoints.cpp.

#include "api/endpoint_types.h"
#include "core/json.h"
#include "models/store/homepage_records.h"
#include "models/store/merchant_theme_records.h"
#include "models/store/seo_records.h"
#include "models/store/theming_records.h"

#include <QList>
#include <QStringList>

namespace velmora::api {

class StorefrontEndpoints {
public:
    // Styles and the store's theme.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<ThemingEntity>>>> getAllThemingStylesForDept(QString themingDept);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<ThemingStyleWithSectionsEntity>>>>
    getThemingStylesWithSections(QStringList departments);
    // A store without a theme yet ("Cannot find merchant theming specified.") is no failure to show: that
    // envelope comes back silently; any other failed envelope is shown once.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<MerchantThemeEntity>>> getMerchantTheme();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateMerchantCustomCss(QString css);

    // One page's style and custom parameters (the JSON text of the edited style parameters).
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateMerchantNavbarTheme(QString customParameters, qint64 styleId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateMerchantFooterTheme(QString customParameters);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateMerchantGeneralSettings(QString customParameters);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateMerchantBankTransferTheme(QString customParameters, qint64 styleId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateMerchantCartTheme(QString customParameters, qint64 styleId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateMerchantLoginTheme(QString customParameters, qint64 styleId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateMerchantProductTheme(QString customParameters, qint64 styleId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateMerchantProductsPageTheme(QString customParameters, qint64 styleId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateMerchantProfileTheme(QString customParameters, qint64 styleId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateMerchantRatingsPageTheme(QString customParameters, qint64 styleId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateMerchantSummaryTheme(QString customParameters, qint64 styleId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    updateMerchantProductDetailsTheme(QString customParameters, QString similarProductsCustomParameters,
                                      std::optional<qint64> similarProductsStyleId, qint64 styleId);

    // Homepage, custom pages and navigation bar.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<HomepageEntity>>> getHomePage();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<HomepageEntity>>> updateHomePage(HomepageEntity homepage);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> setHomePageEnabled(bool enabled);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<PageEntity>>>> getMerchantPages();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> createMerchantPage(PageEntity page);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateMerchantPage(PageEntity page);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteMerchantPage(qint64 pageId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<NavbarElementEntity>>>> getNavbarElements();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<NavbarElementEntity>>>>
    updateMerchantNavbarElements(QList<qint64> deletedIds, QList<NavbarElementEntity> elements);

    // Product lists and picture blocks.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<qint64>>> createMenuList(MenuListEntity list);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> editMenuList(MenuListEntity list);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<qint64>>> createAdvertise(AdvertiseEntity block);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateAdvertise(AdvertiseEntity block);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> createAdvertiseItem(qint64 advertiseId, AdvertiseItemEntity item);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateAdvertiseItem(qint64 advertiseId, AdvertiseItemEntity item);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteAdvertiseItem(qint64 itemId);

    // Search-engine settings.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<SeoSettingsEntity>>> getSeoSettings();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<SeoSettingsEntity>>> updateSeoSettings(SeoSettingsEntity settings);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<SeoHealthEntity>>> getSeoHealth();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<SeoItemListEntity>>>
    getSeoEntities(qint64 entityType, bool onlyMissing, qint64 pageIndex, qint64 pageSize, QString searchText);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<SeoItemEntity>>> updateSeoEntity(SeoItemEntity item);

    // The external storefront editor and the social links.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QString>>> getStorefrontEditorUrl(QString lang);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> getSiteLinks();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> saveSiteLinks(bool floatingButton, Json links);
};

} // namespace velmora::api
