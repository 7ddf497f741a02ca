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
        for (const ProductEntity& product : *list.products)
            ids.push_back(orNull(product.id));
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
            for (qint64 b : *item.fileBytes)
                bytes.append(char(quint8(b)));
        }
        form.file(QStringLiteral("File"), std::move(bytes), QStringLiteral("image"));
    }
    return form;
}

Reply<Json> pageTheme(net::APIManager& layer, QStringView path, Json body) {
    return layer.send<Json>(Call::post(path, std::move(body)), envelope);
}

Json styled(const char* styleKey, qint64 styleId, const char* parametersKey, const QString& parameters) {
    Json body = Json::object();
    body[styleKey] = styleId;
    body[parametersKey] = parameters;
    return body;
}

} // namespace

// "Id" with a small d in the similar-products style: the server's spelling.
VELMORA_REQUEST_IMPL(ProductDetailsThemeRequest, (ProductDetailsStyleID, styleId),
                     (ProductDetailsCustomParameters, customParameters),
                     (ProductDetailsSimilarProductsStyleId, similarProductsStyleId),
                     (ProductDetailsSimilarProductsCustomParameters, similarProductsCustomParameters))
VELMORA_REQUEST_IMPL(SeoEntitiesRequest, (entityType, entityType), (pageIndex, pageIndex),
                     (pageSize, pageSize), (searchString, searchString, TrimmedOrNull),
                     (onlyMissing, onlyMissing))
VELMORA_REQUEST_IMPL(SiteLinksRequest, (links, links), (floatingButton, floatingButton))

Reply<QList<ThemingEntity>> StorefrontEndpoints::getAllThemingStylesForDept(QString themingDept) {
    return m_layer.send<QList<ThemingEntity>>(
        Call::get(u"/api/Theming/GetAllThemingStylesForDept", Query().add(u"themingDept", themingDept)),
        envelope);
}

Reply<QList<ThemingStyleWithSectionsEntity>>
StorefrontEndpoints::getThemingStylesWithSections(QStringList departments) {
    Json body = Json::array();
    for (const QString& name : departments)
        body.push_back(name);
    return m_layer.send<QList<ThemingStyleWithSectionsEntity>>(
        Call::post(u"/api/Theming/GetThemingStylesWithSections", std::move(body)), envelope);
}

ComposedReply<MerchantThemeEntity> StorefrontEndpoints::getMerchantTheme() {
    // The one answer is read twice: silently first, and once more with the failure shown unless the
    // store simply has no theme yet.
    const APIResponse<Json> raw = co_await m_layer.sendRaw(Call::get(u"/api/Theming/GetMerchantTheme"));
    Result<MerchantThemeEntity> quiet = m_layer.readAnswer<MerchantThemeEntity>(raw, silent, true);
    if (quiet.success() == false && quiet.message() != kCannotFindMerchantTheming)
        co_return m_layer.readAnswer<MerchantThemeEntity>(raw, envelope, true);
    co_return quiet;
}

std::optional<MerchantThemeEntity> StorefrontEndpoints::themeOf(const Result<MerchantThemeEntity>& answer) {
    if (answer.entity()) return *answer.entity();
    if (answer.message() == kCannotFindMerchantTheming) return MerchantThemeEntity{};
    return std::nullopt;
}

Reply<Json> StorefrontEndpoints::updateMerchantCustomCss(QString css) {
    return m_layer.send<Json>(Call::post(u"/api/Theming/UpdateMerchantCustomCss", Json{{"CustomCss", css}}),
                              envelope);
}

Reply<Json> StorefrontEndpoints::updateMerchantNavbarTheme(QString customParameters, qint64 styleId) {
    return pageTheme(m_layer, u"/api/Theming/UpdateMerchantNavbarTheme",
                     styled("NavbarStyleID", styleId, "NavbarCustomParameters", customParameters));
}

Reply<Json> StorefrontEndpoints::updateMerchantFooterTheme(QString customParameters) {
    return pageTheme(m_layer, u"/api/Theming/UpdateMerchantFooterTheme",
                     Json{{"FooterCustomParameters", customParameters}});
}

Reply<Json> StorefrontEndpoints::updateMerchantGeneralSettings(QString customParameters) {
    return pageTheme(m_layer, u"/api/Theming/UpdateMerchantGeneralSettings",
                     Json{{"GeneralCustomParameters", customParameters}});
}

Reply<Json> StorefrontEndpoints::updateMerchantBankTransferTheme(QString customParameters, qint64 styleId) {
    return pageTheme(
        m_layer, u"/api/Theming/UpdateMerchantBankTransferTheme",
        styled("BankTransferStyleID", styleId, "BankTransferCustomParameters", customParameters));
}

Reply<Json> StorefrontEndpoints::updateMerchantCartTheme(QString customParameters, qint64 styleId) {
    return pageTheme(m_layer, u"/api/Theming/UpdateMerchantCartTheme",
                     styled("CartStyleID", styleId, "CartCustomParameters", customParameters));
}

Reply<Json> StorefrontEndpoints::updateMerchantLoginTheme(QString customParameters, qint64 styleId) {
    return pageTheme(m_layer, u"/api/Theming/UpdateMerchantLoginTheme",
                     styled("LoginStyleID", styleId, "LoginCustomParameters", customParameters));
}

Reply<Json> StorefrontEndpoints::updateMerchantProductTheme(QString customParameters, qint64 styleId) {
    Json body = styled("ProductStyleID", styleId, "ProductCustomParameters", customParameters);
    // The style parameters are the merchant's own design values, no secret; the debug line helps when
    // the storefront renders a product page differently from the editor.
    qCDebug(lcApi).noquote() << "updateMerchantProductTheme body:" << jsonText(body);
    return pageTheme(m_layer, u"/api/Theming/UpdateMerchantProductTheme", std::move(body));
}

Reply<Json> StorefrontEndpoints::updateMerchantProductsPageTheme(QString customParameters, qint64 styleId) {
    // The server spells this path with a small u.
    return pageTheme(
        m_layer, u"/api/Theming/updateMerchantProductsPageTheme",
        styled("ProductsPageStyleID", styleId, "ProductsPageCustomParameters", customParameters));
}

Reply<Json> StorefrontEndpoints::updateMerchantProfileTheme(QString customParameters, qint64 styleId) {
    return pageTheme(m_layer, u"/api/Theming/UpdateMerchantProfileTheme",
                     styled("ProfileStyleID", styleId, "ProfileCustomParameters", customParameters));
}

Reply<Json> StorefrontEndpoints::updateMerchantRatingsPageTheme(QString customParameters, qint64 styleId) {
    return pageTheme(m_layer, u"/api/Theming/UpdateMerchantRatingsPageTheme",
                     styled("RatingsPageStyleID", styleId, "RatingsPageCustomParameters", customParameters));
}

Reply<Json> StorefrontEndpoints::updateMerchantSummaryTheme(QString customParameters, qint64 styleId) {
    return pageTheme(m_layer, u"/api/Theming/UpdateMerchantSummaryTheme",
                     styled("SummaryStyleID", styleId, "SummaryCustomParameters", customParameters));
}

Reply<Json> StorefrontEndpoints::updateMerchantProductDetailsTheme(ProductDetailsThemeRequest theme) {
    return pageTheme(m_layer, u"/api/Theming/UpdateMerchantProductDetailsTheme", theme.toJson());
}

Reply<HomepageEntity> StorefrontEndpoints::getHomePage() {
    return m_layer.send<HomepageEntity>(Call::get(u"/api/PageDesign/GetHomePage"), envelope);
}

Reply<HomepageEntity> StorefrontEndpoints::updateHomePage(HomepageEntity homepage) {
    return m_layer.send<HomepageEntity>(Call::post(u"/api/PageDesign/UpdateHomePage", homepage.toJson()),
                                        envelope);
}

Reply<Json> StorefrontEndpoints::setHomePageEnabled(bool enabled) {
    return m_layer.send<Json>(Call::post(u"/api/PageDesign/SetHomePageEnabled", Json{{"IsActive", enabled}}),
                              envelope);
}

Reply<QList<PageEntity>> StorefrontEndpoints::getMerchantPages() {
    return m_layer.send<QList<PageEntity>>(Call::get(u"/api/PageDesign/GetMerchantPages"), envelope);
}

Reply<Json> StorefrontEndpoints::createMerchantPage(PageEntity page) {
    return m_layer.send<Json>(Call::post(u"/api/PageDesign/CreateMerchantPage", pageKeys(page)), envelope);
}

Reply<Json> StorefrontEndpoints::updateMerchantPage(PageEntity page) {
    Json body = Json::object();
    body["ID"] = orNull(page.id);
    body.update(pageKeys(page));
    return m_layer.send<Json>(Call::post(u"/api/PageDesign/UpdateMerchantPage", std::move(body)), envelope);
}

Reply<Json> StorefrontEndpoints::deleteMerchantPage(qint64 pageId) {
    return m_layer.send<Json>(Call::post(u"/api/PageDesign/DeleteMerchantPage", Json{{"ID", pageId}}),
                              envelope);
}

Reply<QList<NavbarElementEntity>> StorefrontEndpoints::getNavbarElements() {
    return m_layer.send<QList<NavbarElementEntity>>(Call::get(u"/api/PageDesign/GetNavbarElements"),
                                                    envelope);
}

Reply<QList<NavbarElementEntity>>
StorefrontEndpoints::updateMerchantNavbarElements(QList<qint64> deletedIds,
                                                  QList<NavbarElementEntity> elements) {
    Json body = Json::object();
    Json list = Json::array();
    for (const NavbarElementEntity& element : elements)
        list.push_back(element.toJson());
    body["elements"] = std::move(list);
    body["deletedIDs"] = deletedIds;
    return m_layer.send<QList<NavbarElementEntity>>(
        Call::post(u"/api/PageDesign/UpdateMerchantNavbarElements", std::move(body)), envelope);
}

Reply<qint64> StorefrontEndpoints::createMenuList(MenuListEntity list) {
    Json body = Json::object();
    addMenuListKeys(body, list);
    return m_layer.send<qint64>(Call::post(u"/api/MenuList/CreateMenuList", std::move(body)), envelope);
}

Reply<Json> StorefrontEndpoints::editMenuList(MenuListEntity list) {
    Json body = Json::object();
    body["Id"] = orNull(list.id);
    addMenuListKeys(body, list);
    return m_layer.send<Json>(Call::post(u"/api/MenuList/UpdateMenuList", std::move(body)), envelope);
}

Reply<qint64> StorefrontEndpoints::createAdvertise(AdvertiseEntity block) {
    Json body = Json::object();
    addAdvertiseKeys(body, block);
    return m_layer.send<qint64>(Call::post(u"/api/Advertise/CreateAdvertise", std::move(body)), envelope);
}

Reply<Json> StorefrontEndpoints::updateAdvertise(AdvertiseEntity block) {
    Json body = Json::object();
    body["ID"] = orNull(block.id);
    addAdvertiseKeys(body, block);
    return m_layer.send<Json>(Call::post(u"/api/Advertise/UpdateAdvertise", std::move(body)), envelope);
}

Reply<Json> StorefrontEndpoints::createAdvertiseItem(qint64 advertiseId, AdvertiseItemEntity item) {
    return m_layer.send<Json>(
        Call::post(u"/api/Advertise/CreateAdvertiseItem", advertiseItemForm(advertiseId, item, false)),
        envelope);
}

Reply<Json> StorefrontEndpoints::updateAdvertiseItem(qint64 advertiseId, AdvertiseItemEntity item) {
    return m_layer.send<Json>(
        Call::post(u"/api/Advertise/UpdateAdvertiseItem", advertiseItemForm(advertiseId, item, true)),
        envelope);
}

Reply<Json> StorefrontEndpoints::deleteAdvertiseItem(qint64 itemId) {
    return m_layer.send<Json>(Call::post(u"/api/Advertise/DeleteAdvertiseItem", Json{{"ID", itemId}}),
                              envelope);
}

Reply<SeoSettingsEntity> StorefrontEndpoints::getSeoSettings() {
    return m_layer.send<SeoSettingsEntity>(Call::get(u"/api/SeoSettings/GetSeoSettings"), envelope);
}

Reply<SeoSettingsEntity> StorefrontEndpoints::updateSeoSettings(SeoSettingsEntity settings) {
    return m_layer.send<SeoSettingsEntity>(
        Call::post(u"/api/SeoSettings/UpdateSeoSettings", settings.toJson()), envelope);
}

Reply<SeoHealthEntity> StorefrontEndpoints::getSeoHealth() {
    return m_layer.send<SeoHealthEntity>(Call::get(u"/api/SeoSettings/GetSeoHealth"), envelope);
}

Reply<SeoItemListEntity> StorefrontEndpoints::getSeoEntities(SeoEntitiesRequest request) {
    return m_layer.send<SeoItemListEntity>(Call::post(u"/api/SeoSettings/GetSeoEntities", request.toJson()),
                                           envelope);
}

Reply<SeoItemEntity> StorefrontEndpoints::updateSeoEntity(SeoItemEntity item) {
    return m_layer.send<SeoItemEntity>(Call::post(u"/api/SeoSettings/UpdateSeoEntity", item.toJson()),
                                       envelope);
}

Reply<QString> StorefrontEndpoints::getStorefrontEditorUrl(QString lang) {
    return m_layer.send<QString>(
        Call::get(u"/api/StorefrontEditor/GetEditorToken", Query().add(u"lang", lang)), envelope);
}

Reply<Json> StorefrontEndpoints::getSiteLinks() {
    return m_layer.send<Json>(Call::get(u"/api/StorefrontEditor/GetSiteLinks"), envelope);
}

Reply<Json> StorefrontEndpoints::saveSiteLinks(SiteLinksRequest links) {
    return m_layer.send<Json>(Call::post(u"/api/StorefrontEditor/SaveSiteLinks", links.toJson()), envelope);
}

} // namespace velmora::api
