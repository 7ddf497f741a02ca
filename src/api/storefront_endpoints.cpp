#include "api/storefront_endpoints.h"

#include "api/direct_request.h"

namespace velmora::api {

using namespace direct;
using net::MultipartForm;
using net::RequestBody;
using net::RequestType;

namespace {

const QString kCannotFindMerchantTheming = QStringLiteral("Cannot find merchant theming specified.");

Json pageKeys(const PageEntity& page) {
    Json body = Json::object();
    body["PageNameEn"] = page.pageNameEn ? Json(*page.pageNameEn) : Json(nullptr);
    body["PageNameAr"] = page.pageNameAr ? Json(*page.pageNameAr) : Json(nullptr);
    body["PageContentEn"] = page.pageContentEn ? Json(*page.pageContentEn) : Json(nullptr);
    body["PageContentAr"] = page.pageContentAr ? Json(*page.pageContentAr) : Json(nullptr);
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
MultipartForm advertiseItemForm(qint64 advertiseId, const AdvertiseItemEntity& item, bool withId) {
    MultipartForm form;
    form.add(QStringLiteral("AdvertiseID"), QString::number(advertiseId))
        .add(QStringLiteral("ShouldUpdatePhoto"), formText(item.shouldUpdatePhoto))
        .add(QStringLiteral("FileType"), formText(item.fileType))
        .add(QStringLiteral("Link"), formText(item.link))
        .add(QStringLiteral("TitleEn"), formText(item.titleEn))
        .add(QStringLiteral("TitleAr"), formText(item.titleAr))
        .add(QStringLiteral("DescriptionEn"), formText(item.descriptionEn))
        .add(QStringLiteral("DescriptionAr"), formText(item.descriptionAr));
    if (withId) form.add(QStringLiteral("Id"), formText(item.id));
    form.add(QStringLiteral("typeID"), formText(item.typeID))
        .add(QStringLiteral("sortBy"), formText(item.sortBy))
        .add(QStringLiteral("productsIDs"), formText(item.productsIDs))
        .add(QStringLiteral("displayOrder"), formText(item.displayOrder));
    if (item.fileName) {
        QByteArray bytes;
        if (item.fileBytes) {
            bytes.reserve(item.fileBytes->size());
            for (qint64 b : *item.fileBytes) bytes.append(char(quint8(b)));
        }
        form.addFile(QStringLiteral("File"), std::move(bytes), QStringLiteral("image"));
    }
    return form;
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> pageTheme(QString path, Json body) {
    co_return envelope<Json>(co_await send(RequestType::POST, std::move(path), std::move(body)));
}

Json styled(const char* styleKey, qint64 styleId, const char* parametersKey, const QString& parameters) {
    Json body = Json::object();
    body[styleKey] = styleId;
    body[parametersKey] = parameters;
    return body;
}

} // namespace

QCoro::Task<APIResponse<IsSuccessEntity<QList<ThemingEntity>>>> StorefrontEndpoints::getAllThemingStylesForDept(QString themingDept) {
    co_return envelope<QList<ThemingEntity>>(
        co_await send(RequestType::GET, QStringLiteral("/api/Theming/GetAllThemingStylesForDept?themingDept=") + encoded(themingDept)));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<ThemingStyleWithSectionsEntity>>>>
StorefrontEndpoints::getThemingStylesWithSections(QStringList departments) {
    Json body = Json::array();
    for (const QString& name : departments) body.push_back(name);
    co_return envelope<QList<ThemingStyleWithSectionsEntity>>(
        co_await send(RequestType::POST, QStringLiteral("/api/Theming/GetThemingStylesWithSections"), std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<MerchantThemeEntity>>> StorefrontEndpoints::getMerchantTheme() {
    const APIResponse<Json> raw = co_await send(RequestType::GET, QStringLiteral("/api/Theming/GetMerchantTheme"));
    auto silent = envelope<MerchantThemeEntity>(raw, false);
    if (silent.ok() && silent.value->success == false && silent.value->message.value_or(QString()) != kCannotFindMerchantTheming)
        co_return envelope<MerchantThemeEntity>(raw, true);
    co_return silent;
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantCustomCss(QString css) {
    Json body = Json::object();
    body["CustomCss"] = css;
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/Theming/UpdateMerchantCustomCss"), std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantNavbarTheme(QString customParameters, qint64 styleId) {
    return pageTheme(QStringLiteral("/api/Theming/UpdateMerchantNavbarTheme"),
                     styled("NavbarStyleID", styleId, "NavbarCustomParameters", customParameters));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantFooterTheme(QString customParameters) {
    Json body = Json::object();
    body["FooterCustomParameters"] = customParameters;
    return pageTheme(QStringLiteral("/api/Theming/UpdateMerchantFooterTheme"), std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantGeneralSettings(QString customParameters) {
    Json body = Json::object();
    body["GeneralCustomParameters"] = customParameters;
    return pageTheme(QStringLiteral("/api/Theming/UpdateMerchantGeneralSettings"), std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantBankTransferTheme(QString customParameters, qint64 styleId) {
    return pageTheme(QStringLiteral("/api/Theming/UpdateMerchantBankTransferTheme"),
                     styled("BankTransferStyleID", styleId, "BankTransferCustomParameters", customParameters));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantCartTheme(QString customParameters, qint64 styleId) {
    return pageTheme(QStringLiteral("/api/Theming/UpdateMerchantCartTheme"),
                     styled("CartStyleID", styleId, "CartCustomParameters", customParameters));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantLoginTheme(QString customParameters, qint64 styleId) {
    return pageTheme(QStringLiteral("/api/Theming/UpdateMerchantLoginTheme"),
                     styled("LoginStyleID", styleId, "LoginCustomParameters", customParameters));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantProductTheme(QString customParameters, qint64 styleId) {
    Json body = styled("ProductStyleID", styleId, "ProductCustomParameters", customParameters);
    // The style parameters are the merchant's own design values, no secret; the debug line helps when
    // the storefront renders a product page differently from the editor.
    qCDebug(lcApi).noquote() << "updateMerchantProductTheme body:" << jsonText(body);
    return pageTheme(QStringLiteral("/api/Theming/UpdateMerchantProductTheme"), std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantProductsPageTheme(QString customParameters, qint64 styleId) {
    // The server spells this path with a small u.
    return pageTheme(QStringLiteral("/api/Theming/updateMerchantProductsPageTheme"),
                     styled("ProductsPageStyleID", styleId, "ProductsPageCustomParameters", customParameters));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantProfileTheme(QString customParameters, qint64 styleId) {
    return pageTheme(QStringLiteral("/api/Theming/UpdateMerchantProfileTheme"),
                     styled("ProfileStyleID", styleId, "ProfileCustomParameters", customParameters));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantRatingsPageTheme(QString customParameters, qint64 styleId) {
    return pageTheme(QStringLiteral("/api/Theming/UpdateMerchantRatingsPageTheme"),
                     styled("RatingsPageStyleID", styleId, "RatingsPageCustomParameters", customParameters));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantSummaryTheme(QString customParameters, qint64 styleId) {
    return pageTheme(QStringLiteral("/api/Theming/UpdateMerchantSummaryTheme"),
                     styled("SummaryStyleID", styleId, "SummaryCustomParameters", customParameters));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
StorefrontEndpoints::updateMerchantProductDetailsTheme(QString customParameters, QString similarProductsCustomParameters,
                                                       std::optional<qint64> similarProductsStyleId, qint64 styleId) {
    Json body = styled("ProductDetailsStyleID", styleId, "ProductDetailsCustomParameters", customParameters);
    body["ProductDetailsSimilarProductsStyleId"] = orNull(similarProductsStyleId); // small d: the server's spelling
    body["ProductDetailsSimilarProductsCustomParameters"] = similarProductsCustomParameters;
    return pageTheme(QStringLiteral("/api/Theming/UpdateMerchantProductDetailsTheme"), std::move(body));
}

QCoro::Task<APIResponse<IsSuccessEntity<HomepageEntity>>> StorefrontEndpoints::getHomePage() {
    co_return envelope<HomepageEntity>(co_await send(RequestType::GET, QStringLiteral("/api/PageDesign/GetHomePage")));
}

QCoro::Task<APIResponse<IsSuccessEntity<HomepageEntity>>> StorefrontEndpoints::updateHomePage(HomepageEntity homepage) {
    co_return envelope<HomepageEntity>(
        co_await send(RequestType::POST, QStringLiteral("/api/PageDesign/UpdateHomePage"), homepage.toJson()));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::setHomePageEnabled(bool enabled) {
    Json body = Json::object();
    body["IsActive"] = enabled;
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/PageDesign/SetHomePageEnabled"), std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<PageEntity>>>> StorefrontEndpoints::getMerchantPages() {
    co_return envelope<QList<PageEntity>>(co_await send(RequestType::GET, QStringLiteral("/api/PageDesign/GetMerchantPages")));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::createMerchantPage(PageEntity page) {
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/PageDesign/CreateMerchantPage"), pageKeys(page)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateMerchantPage(PageEntity page) {
    Json body = Json::object();
    body["ID"] = orNull(page.id);
    body.update(pageKeys(page));
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/PageDesign/UpdateMerchantPage"), std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::deleteMerchantPage(qint64 pageId) {
    Json body = Json::object();
    body["ID"] = pageId;
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/PageDesign/DeleteMerchantPage"), std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<NavbarElementEntity>>>> StorefrontEndpoints::getNavbarElements() {
    co_return envelope<QList<NavbarElementEntity>>(co_await send(RequestType::GET, QStringLiteral("/api/PageDesign/GetNavbarElements")));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<NavbarElementEntity>>>>
StorefrontEndpoints::updateMerchantNavbarElements(QList<qint64> deletedIds, QList<NavbarElementEntity> elements) {
    Json body = Json::object();
    Json list = Json::array();
    for (const NavbarElementEntity& element : elements) list.push_back(element.toJson());
    body["elements"] = std::move(list);
    body["deletedIDs"] = deletedIds;
    co_return envelope<QList<NavbarElementEntity>>(
        co_await send(RequestType::POST, QStringLiteral("/api/PageDesign/UpdateMerchantNavbarElements"), std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<qint64>>> StorefrontEndpoints::createMenuList(MenuListEntity list) {
    Json body = Json::object();
    addMenuListKeys(body, list);
    co_return envelope<qint64>(co_await send(RequestType::POST, QStringLiteral("/api/MenuList/CreateMenuList"), std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::editMenuList(MenuListEntity list) {
    Json body = Json::object();
    body["Id"] = orNull(list.id);
    addMenuListKeys(body, list);
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/MenuList/UpdateMenuList"), std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<qint64>>> StorefrontEndpoints::createAdvertise(AdvertiseEntity block) {
    Json body = Json::object();
    addAdvertiseKeys(body, block);
    co_return envelope<qint64>(co_await send(RequestType::POST, QStringLiteral("/api/Advertise/CreateAdvertise"), std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateAdvertise(AdvertiseEntity block) {
    Json body = Json::object();
    body["ID"] = orNull(block.id);
    addAdvertiseKeys(body, block);
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/Advertise/UpdateAdvertise"), std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::createAdvertiseItem(qint64 advertiseId, AdvertiseItemEntity item) {
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/Advertise/CreateAdvertiseItem"),
                                           advertiseItemForm(advertiseId, item, false)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::updateAdvertiseItem(qint64 advertiseId, AdvertiseItemEntity item) {
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/Advertise/UpdateAdvertiseItem"),
                                           advertiseItemForm(advertiseId, item, true)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::deleteAdvertiseItem(qint64 itemId) {
    Json body = Json::object();
    body["ID"] = itemId;
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/Advertise/DeleteAdvertiseItem"), std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<SeoSettingsEntity>>> StorefrontEndpoints::getSeoSettings() {
    co_return envelope<SeoSettingsEntity>(co_await send(RequestType::GET, QStringLiteral("/api/SeoSettings/GetSeoSettings")));
}

QCoro::Task<APIResponse<IsSuccessEntity<SeoSettingsEntity>>> StorefrontEndpoints::updateSeoSettings(SeoSettingsEntity settings) {
    co_return envelope<SeoSettingsEntity>(
        co_await send(RequestType::POST, QStringLiteral("/api/SeoSettings/UpdateSeoSettings"), settings.toJson()));
}

QCoro::Task<APIResponse<IsSuccessEntity<SeoHealthEntity>>> StorefrontEndpoints::getSeoHealth() {
    co_return envelope<SeoHealthEntity>(co_await send(RequestType::GET, QStringLiteral("/api/SeoSettings/GetSeoHealth")));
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
    co_return envelope<SeoItemListEntity>(co_await send(RequestType::POST, QStringLiteral("/api/SeoSettings/GetSeoEntities"), std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<SeoItemEntity>>> StorefrontEndpoints::updateSeoEntity(SeoItemEntity item) {
    co_return envelope<SeoItemEntity>(co_await send(RequestType::POST, QStringLiteral("/api/SeoSettings/UpdateSeoEntity"), item.toJson()));
}

QCoro::Task<APIResponse<IsSuccessEntity<QString>>> StorefrontEndpoints::getStorefrontEditorUrl(QString lang) {
    co_return envelope<QString>(
        co_await send(RequestType::GET, QStringLiteral("/api/StorefrontEditor/GetEditorToken?lang=") + encoded(lang)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::getSiteLinks() {
    co_return envelope<Json>(co_await send(RequestType::GET, QStringLiteral("/api/StorefrontEditor/GetSiteLinks")));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StorefrontEndpoints::saveSiteLinks(bool floatingButton, Json links) {
    Json body = Json::object();
    body["links"] = std::move(links);
    body["floatingButton"] = floatingButton;
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/StorefrontEditor/SaveSiteLinks"), std::move(body)));
}

} // namespace velmora::api
