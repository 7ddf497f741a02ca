#include "api/storefront_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {


namespace {

const QString kCannotFindMerchantTheming = QStringLiteral("Cannot find merchant theming specified.");

Json pageKeys(const PageEntity& page) {
    Json body = Json::object();
    body["PageNameEn"] = orNull(page.pageNameEn);
    body["PageNameAr"] = orNull(page.pageNameAr);
    body["PageContentEn"] = orNull(page.pageContentEn);
    body["PageContentAr"] = orNull(page.pageContentAr);
    return body;
}

void addMenuListKeys(Json& body, const MenuListEntity& list) {
    body["NameEn"] = orNull(list.nameEn);
    body["NameAr"] = orNull(list.nameAr);
    body["Shuffle"] = orNull(list.shuffle);
    body["InStockFirst"] = orNull(list.inStockFirst);
    body["SourceTypeID"] = orNull(list.sourceTypeID);
    body["ProductsToDisplay"] = orNull(list.productsToDisplay);
    if (list.products) {
        Json ids = Json::array();
        for (const ProductEntity& product : *list.products) ids.push_back(orNull(product.id));
        body["ProductsIDs"] = std::move(ids);
    } else {
        body["ProductsIDs"] = nullptr;
    }
}

void addAdvertiseKeys(Json& body, const AdvertiseEntity& block) {
    body["AdvertiseNameEn"] = orNull(block.advertiseNameEn);
    body["AdvertiseNameAr"] = orNull(block.advertiseNameAr);
    body["Type"] = orNull(block.type);
}

// The picture form; "Id" only for an update. The file goes only with a new upload (a file name is set).
Form advertiseItemForm(qint64 advertiseId, const AdvertiseItemEntity& item, bool withId) {
    Form form;
    form.field(QStringLiteral("AdvertiseID"), advertiseId)
        .field(QStringLiteral("ShouldUpdatePhoto"), item.shouldUpdatePhoto)
        .field(QStringLiteral("FileType"), item.fileType)
        .field(QStringLiteral("Link"), item.link)
        .field(QStringLiteral("TitleEn"), item.titleEn)
        .field(QStringLiteral("TitleAr"), item.titleAr)
        .field(QStringLiteral("DescriptionEn"), item.descriptionEn)
        .field(QStringLiteral("DescriptionAr"), item.descriptionAr);
    if (withId) form.field(QStringLiteral("Id"), item.id);
    form.field(QStringLiteral("typeID"), item.typeID)
        .field(QStringLiteral("sortBy"), item.sortBy)
        .field(QStringLiteral("productsIDs"), item.productsIDs)
        .field(QStringLiteral("displayOrder"), item.displayOrder);
    if (item.fileName) {
        QByteArray bytes;
        if (item.fileBytes) {
            bytes.reserve(item.fileBytes->size());
            for (qint64 b : *item.fileBytes) bytes.append(char(quint8(b)));
        }
        form.file(QStringLiteral("File"), std::move(bytes), QStringLiteral("image"));
    }
    return form;
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> pageTheme(QStringView path, Json body) {
    return untyped(Call::post(path, std::move(body)));
}

Json styled(const char* styleKey, qint64 styleId, const char* parametersKey, const QString& parameters) {
    Json body = Json::object();
    body[styleKey] = styleId;
    body[parametersKey] = parameters;
    return body;
}

} // namespace

QCoro::Task<APIResponse<IsSuccessEntity<QList<ThemingEntity>>>> StorefrontEndpoints::getAllThemingStylesForDept(QString themingDept) {
    return envelope<QList<ThemingEntity>>(Call::get(u"/api/Theming/GetAllThemingStylesForDept", Query().add(u"themingDept", themingDept)));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<ThemingStyleWithSectionsEntity>>>>
StorefrontEndpoints::getThemingStylesWithSections(QStringList departments) {
    Json body = Json::array();
    for (const QString& name : departments) body.push_back(name);
    return envelope<QList<ThemingStyleWithSectionsEntity>>(Call::post(u"/api/Theming/GetThemingStylesWithSections", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<MerchantThemeEntity>>> StorefrontEndpoints::getMerchantTheme() {
    // The one answer is read twice: silently first, and once more with the failure shown unless the
    // store simply has no theme yet.
    const APIResponse<Json> raw = co_await send(Call::get(u"/api/Theming/GetMerchantTheme"));
    auto& manager = net::APIManager::instance();
    auto quiet = manager.handleIsSuccessEntity<MerchantThemeEntity>(raw, false);
    if (quiet.ok() && quiet.value->success == false && quiet.value->message.value_or(QString()) != kCannotFindMerchantTheming)
        co_return manager.handleIsSuccessEntity<MerchantThemeEntity>(raw, true);
    co_return quiet;
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantCustomCss(QString css) {
    Json body = Json::object();
    body["CustomCss"] = css;
    return untyped(Call::post(u"/api/Theming/UpdateMerchantCustomCss", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantNavbarTheme(QString customParameters, qint64 styleId) {
    return pageTheme(u"/api/Theming/UpdateMerchantNavbarTheme",
                     styled("NavbarStyleID", styleId, "NavbarCustomParameters", customParameters));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantFooterTheme(QString customParameters) {
    Json body = Json::object();
    body["FooterCustomParameters"] = customParameters;
    return pageTheme(u"/api/Theming/UpdateMerchantFooterTheme", std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantGeneralSettings(QString customParameters) {
    Json body = Json::object();
    body["GeneralCustomParameters"] = customParameters;
    return pageTheme(u"/api/Theming/UpdateMerchantGeneralSettings", std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantBankTransferTheme(QString customParameters, qint64 styleId) {
    return pageTheme(u"/api/Theming/UpdateMerchantBankTransferTheme",
                     styled("BankTransferStyleID", styleId, "BankTransferCustomParameters", customParameters));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantCartTheme(QString customParameters, qint64 styleId) {
    return pageTheme(u"/api/Theming/UpdateMerchantCartTheme",
                     styled("CartStyleID", styleId, "CartCustomParameters", customParameters));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantLoginTheme(QString customParameters, qint64 styleId) {
    return pageTheme(u"/api/Theming/UpdateMerchantLoginTheme",
                     styled("LoginStyleID", styleId, "LoginCustomParameters", customParameters));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantProductTheme(QString customParameters, qint64 styleId) {
    Json body = styled("ProductStyleID", styleId, "ProductCustomParameters", customParameters);
    // The style parameters are the merchant's own design values, no secret; the debug line helps when
    // the storefront renders a product page differently from the editor.
    qCDebug(lcApi).noquote() << "updateMerchantProductTheme body:" << jsonText(body);
    return pageTheme(u"/api/Theming/UpdateMerchantProductTheme", std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantProductsPageTheme(QString customParameters, qint64 styleId) {
    // The server spells this path with a small u.
    return pageTheme(u"/api/Theming/updateMerchantProductsPageTheme",
                     styled("ProductsPageStyleID", styleId, "ProductsPageCustomParameters", customParameters));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantProfileTheme(QString customParameters, qint64 styleId) {
    return pageTheme(u"/api/Theming/UpdateMerchantProfileTheme",
                     styled("ProfileStyleID", styleId, "ProfileCustomParameters", customParameters));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantRatingsPageTheme(QString customParameters, qint64 styleId) {
    return pageTheme(u"/api/Theming/UpdateMerchantRatingsPageTheme",
                     styled("RatingsPageStyleID", styleId, "RatingsPageCustomParameters", customParameters));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantSummaryTheme(QString customParameters, qint64 styleId) {
    return pageTheme(u"/api/Theming/UpdateMerchantSummaryTheme",
                     styled("SummaryStyleID", styleId, "SummaryCustomParameters", customParameters));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
StorefrontEndpoints::updateMerchantProductDetailsTheme(QString customParameters, QString similarProductsCustomParameters,
                                                       std::optional<qint64> similarProductsStyleId, qint64 styleId) {
    Json body = styled("ProductDetailsStyleID", styleId, "ProductDetailsCustomParameters", customParameters);
    body["ProductDetailsSimilarProductsStyleId"] = orNull(similarProductsStyleId); // small d: the server's spelling
    body["ProductDetailsSimilarProductsCustomParameters"] = similarProductsCustomParameters;
    return pageTheme(u"/api/Theming/UpdateMerchantProductDetailsTheme", std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<HomepageEntity>>> StorefrontEndpoints::getHomePage() {
    return envelope<HomepageEntity>(Call::get(u"/api/PageDesign/GetHomePage"));
}

QCoro::Task<APIResponse<IsSuccessEntity<HomepageEntity>>> StorefrontEndpoints::updateHomePage(HomepageEntity homepage) {
    return envelope<HomepageEntity>(Call::post(u"/api/PageDesign/UpdateHomePage", homepage.toJson()));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::setHomePageEnabled(bool enabled) {
    Json body = Json::object();
    body["IsActive"] = enabled;
    return untyped(Call::post(u"/api/PageDesign/SetHomePageEnabled", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<PageEntity>>>> StorefrontEndpoints::getMerchantPages() {
    return envelope<QList<PageEntity>>(Call::get(u"/api/PageDesign/GetMerchantPages"));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::createMerchantPage(PageEntity page) {
    return untyped(Call::post(u"/api/PageDesign/CreateMerchantPage", pageKeys(page)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantPage(PageEntity page) {
    Json body = Json::object();
    body["ID"] = orNull(page.id);
    body.update(pageKeys(page));
    return untyped(Call::post(u"/api/PageDesign/UpdateMerchantPage", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::deleteMerchantPage(qint64 pageId) {
    Json body = Json::object();
    body["ID"] = pageId;
    return untyped(Call::post(u"/api/PageDesign/DeleteMerchantPage", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<NavbarElementEntity>>>> StorefrontEndpoints::getNavbarElements() {
    return envelope<QList<NavbarElementEntity>>(Call::get(u"/api/PageDesign/GetNavbarElements"));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<NavbarElementEntity>>>>
StorefrontEndpoints::updateMerchantNavbarElements(QList<qint64> deletedIds, QList<NavbarElementEntity> elements) {
    Json body = Json::object();
    Json list = Json::array();
    for (const NavbarElementEntity& element : elements) list.push_back(element.toJson());
    body["elements"] = std::move(list);
    body["deletedIDs"] = deletedIds;
    return envelope<QList<NavbarElementEntity>>(Call::post(u"/api/PageDesign/UpdateMerchantNavbarElements", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<qint64>>> StorefrontEndpoints::createMenuList(MenuListEntity list) {
    Json body = Json::object();
    addMenuListKeys(body, list);
    return envelope<qint64>(Call::post(u"/api/MenuList/CreateMenuList", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::editMenuList(MenuListEntity list) {
    Json body = Json::object();
    body["Id"] = orNull(list.id);
    addMenuListKeys(body, list);
    return untyped(Call::post(u"/api/MenuList/UpdateMenuList", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<qint64>>> StorefrontEndpoints::createAdvertise(AdvertiseEntity block) {
    Json body = Json::object();
    addAdvertiseKeys(body, block);
    return envelope<qint64>(Call::post(u"/api/Advertise/CreateAdvertise", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateAdvertise(AdvertiseEntity block) {
    Json body = Json::object();
    body["ID"] = orNull(block.id);
    addAdvertiseKeys(body, block);
    return untyped(Call::post(u"/api/Advertise/UpdateAdvertise", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::createAdvertiseItem(qint64 advertiseId, AdvertiseItemEntity item) {
    return untyped(Call::post(u"/api/Advertise/CreateAdvertiseItem", advertiseItemForm(advertiseId, item, false)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateAdvertiseItem(qint64 advertiseId, AdvertiseItemEntity item) {
    return untyped(Call::post(u"/api/Advertise/UpdateAdvertiseItem", advertiseItemForm(advertiseId, item, true)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::deleteAdvertiseItem(qint64 itemId) {
    Json body = Json::object();
    body["ID"] = itemId;
    return untyped(Call::post(u"/api/Advertise/DeleteAdvertiseItem", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<SeoSettingsEntity>>> StorefrontEndpoints::getSeoSettings() {
    return envelope<SeoSettingsEntity>(Call::get(u"/api/SeoSettings/GetSeoSettings"));
}

QCoro::Task<APIResponse<IsSuccessEntity<SeoSettingsEntity>>> StorefrontEndpoints::updateSeoSettings(SeoSettingsEntity settings) {
    return envelope<SeoSettingsEntity>(Call::post(u"/api/SeoSettings/UpdateSeoSettings", settings.toJson()));
}

QCoro::Task<APIResponse<IsSuccessEntity<SeoHealthEntity>>> StorefrontEndpoints::getSeoHealth() {
    return envelope<SeoHealthEntity>(Call::get(u"/api/SeoSettings/GetSeoHealth"));
}

QCoro::Task<APIResponse<IsSuccessEntity<SeoItemListEntity>>>
StorefrontEndpoints::getSeoEntities(qint64 entityType, bool onlyMissing, qint64 pageIndex, qint64 pageSize, QString searchText) {
    const QString search = searchText.trimmed();
    Json body = Json::object();
    body["entityType"] = entityType;
    body["pageIndex"] = pageIndex;
    body["pageSize"] = pageSize;
    body["searchString"] = search.isEmpty() ? Json(nullptr) : Json(search);
    body["onlyMissing"] = onlyMissing;
    return envelope<SeoItemListEntity>(Call::post(u"/api/SeoSettings/GetSeoEntities", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<SeoItemEntity>>> StorefrontEndpoints::updateSeoEntity(SeoItemEntity item) {
    return envelope<SeoItemEntity>(Call::post(u"/api/SeoSettings/UpdateSeoEntity", item.toJson()));
}

QCoro::Task<APIResponse<IsSuccessEntity<QString>>> StorefrontEndpoints::getStorefrontEditorUrl(QString lang) {
    return envelope<QString>(Call::get(u"/api/StorefrontEditor/GetEditorToken", Query().add(u"lang", lang)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::getSiteLinks() {
    return untyped(Call::get(u"/api/StorefrontEditor/GetSiteLinks"));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::saveSiteLinks(bool floatingButton, Json links) {
    Json body = Json::object();
    body["links"] = std::move(links);
    body["floatingButton"] = floatingButton;
    return untyped(Call::post(u"/api/StorefrontEditor/SaveSiteLinks", std::move(body)));
}

} // namespace velmora::api
