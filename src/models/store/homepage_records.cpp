#include "models/store/homepage_records.h"
#include "models/store/stored_language.h"

namespace velmora {

VELMORA_RECORD_IMPL(AdvertiseEntity,
    field("id", &AdvertiseEntity::id),
    field("advertiseNameEn", &AdvertiseEntity::advertiseNameEn),
    field("advertiseNameAr", &AdvertiseEntity::advertiseNameAr),
    field("type", &AdvertiseEntity::type),
    field("advertiseItemsDTOs", &AdvertiseEntity::advertiseItemsDTOs))

VELMORA_RECORD_IMPL(AdvertiseItemEntity,
    field("id", &AdvertiseItemEntity::id),
    field("advertiseID", &AdvertiseItemEntity::advertiseID),
    field("shouldUpdatePhoto", &AdvertiseItemEntity::shouldUpdatePhoto),
    field("fileBytes", &AdvertiseItemEntity::fileBytes),
    field("fileName", &AdvertiseItemEntity::fileName),
    field("fileType", &AdvertiseItemEntity::fileType),
    field("imageURLString", &AdvertiseItemEntity::imageURLString),
    field("link", &AdvertiseItemEntity::link),
    field("products", &AdvertiseItemEntity::products),
    field("productsIDs", &AdvertiseItemEntity::productsIDs),
    field("titleEn", &AdvertiseItemEntity::titleEn),
    field("titleAr", &AdvertiseItemEntity::titleAr),
    field("descriptionEn", &AdvertiseItemEntity::descriptionEn),
    field("descriptionAr", &AdvertiseItemEntity::descriptionAr),
    field("typeID", &AdvertiseItemEntity::typeID),
    field("sortBy", &AdvertiseItemEntity::sortBy),
    field("displayOrder", &AdvertiseItemEntity::displayOrder))

VELMORA_RECORD_IMPL(HomepageComponentEntity,
    field("id", &HomepageComponentEntity::id),
    field("typeID", &HomepageComponentEntity::typeID),
    field("menuList", &HomepageComponentEntity::menuList),
    field("menuListID", &HomepageComponentEntity::menuListID),
    field("advertise", &HomepageComponentEntity::advertise),
    field("advertiseID", &HomepageComponentEntity::advertiseID),
    field("isActive", &HomepageComponentEntity::isActive),
    field("index", &HomepageComponentEntity::index),
    field("styleID", &HomepageComponentEntity::styleID),
    field("styleParameters", &HomepageComponentEntity::styleParameters),
    field("sections", &HomepageComponentEntity::sections))

VELMORA_RECORD_IMPL(HomepageEntity,
    field("components", &HomepageEntity::components),
    field("theming", &HomepageEntity::theming))

VELMORA_RECORD_IMPL(MenuListEntity,
    field("id", &MenuListEntity::id),
    field("nameEn", &MenuListEntity::nameEn),
    field("nameAr", &MenuListEntity::nameAr),
    field("shuffle", &MenuListEntity::shuffle),
    field("inStockFirst", &MenuListEntity::inStockFirst),
    field("sourceTypeID", &MenuListEntity::sourceTypeID),
    field("productsToDisplay", &MenuListEntity::productsToDisplay),
    field("lastModifiedDate", &MenuListEntity::lastModifiedDate),
    field("products", &MenuListEntity::products),
    field("productsIDs", &MenuListEntity::productsIDs))

VELMORA_RECORD_IMPL(NavbarElementEntity,
    field("id", &NavbarElementEntity::id),
    field("nameEn", &NavbarElementEntity::nameEn),
    field("nameAr", &NavbarElementEntity::nameAr),
    field("localizedName", &NavbarElementEntity::localizedName),
    field("typeID", &NavbarElementEntity::typeID),
    field("sortBy", &NavbarElementEntity::sortBy),
    field("classificationID", &NavbarElementEntity::classificationID),
    field("classification", &NavbarElementEntity::classification),
    field("groupID", &NavbarElementEntity::groupID),
    field("link", &NavbarElementEntity::link),
    field("color", &NavbarElementEntity::color),
    field("parentNavbarID", &NavbarElementEntity::parentNavbarID),
    field("displayOrder", &NavbarElementEntity::displayOrder),
    field("subElements", &NavbarElementEntity::subElements),
    field("productsIDs", &NavbarElementEntity::productsIDs),
    field("products", &NavbarElementEntity::products))

VELMORA_RECORD_IMPL(PageEntity,
    field("id", &PageEntity::id),
    field("pageNameEn", &PageEntity::pageNameEn),
    field("pageNameAr", &PageEntity::pageNameAr),
    field("localizedPageName", &PageEntity::localizedPageName),
    field("pageContentEn", &PageEntity::pageContentEn),
    field("pageContentAr", &PageEntity::pageContentAr),
    field("localizedPageContent", &PageEntity::localizedPageContent))

QString MenuListSourceModel::localizedName() const { return *chooseEnglishOnEnglishLanguage(nameEn, nameAr); }

QList<MenuListSourceModel> MenuListSourceModel::getMenuListSources() {
    return {
        {1, QStringLiteral("Products I Pick"), QStringLiteral("منتجات أختارها"), QStringLiteral("hand-pointer")},
        {2, QStringLiteral("Top Sellers"), QStringLiteral("الأكثر مبيعاً"), QStringLiteral("fire")},
        {3, QStringLiteral("Newest Products"), QStringLiteral("أحدث المنتجات"), QStringLiteral("new-badge")},
    };
}

QString AdvertiseTypeModel::localizedName() const { return *chooseEnglishOnEnglishLanguage(nameEn, nameAr); }

QList<AdvertiseTypeModel> AdvertiseTypeModel::getAdvertiseTypes() {
    return {
        {4, QStringLiteral("Carousel"), QStringLiteral("شريط صور متحرك"), QStringLiteral("carousel"), 0, 1},
        {5, QStringLiteral("One Picture"), QStringLiteral("صورة واحدة"), QStringLiteral("square"), 0, 1},
        {6, QStringLiteral("Two Pictures"), QStringLiteral("صورتان"), QStringLiteral("grip-lines"), 3, 2},
        {7, QStringLiteral("Two + One"), QStringLiteral("صورتان + صورة"), QStringLiteral("mosaic"), 2, 3},
        {8, QStringLiteral("One + Two"), QStringLiteral("صورة + صورتان"), QStringLiteral("mosaic"), 0, 3},
        {9, QStringLiteral("Grid 2x2"), QStringLiteral("شبكة صور 2x2"), QStringLiteral("window"), 0, 4},
        {10, QStringLiteral("Three Pictures"), QStringLiteral("3 صور"), QStringLiteral("columns"), 0, 3},
    };
}

QString AdvertiseEntity::localizedName() const { return pickOnEnglishLanguage(advertiseNameEn, advertiseNameAr); }

QString MenuListEntity::localizedName() const { return pickOnEnglishLanguage(nameEn, nameAr); }

} // namespace velmora
