#include "models/store/homepage_records.h"

#include "core/record_table.h"
#include "models/store/stored_language.h"

namespace velmora {

VELMORA_RECORD_IMPL(AdvertiseEntity, id, advertiseNameEn, advertiseNameAr, type, advertiseItemsDTOs)

VELMORA_RECORD_IMPL(AdvertiseItemEntity, id, advertiseID, shouldUpdatePhoto, fileBytes, fileName, fileType,
                    imageURLString, link, products, productsIDs, titleEn, titleAr, descriptionEn,
                    descriptionAr, typeID, sortBy, displayOrder)

VELMORA_RECORD_IMPL(HomepageComponentEntity, id, typeID, menuList, menuListID, advertise, advertiseID,
                    isActive, index, styleID, styleParameters, sections)

VELMORA_RECORD_IMPL(HomepageEntity, components, theming)

VELMORA_RECORD_IMPL(MenuListEntity, id, nameEn, nameAr, shuffle, inStockFirst, sourceTypeID,
                    productsToDisplay, lastModifiedDate, products, productsIDs)

VELMORA_RECORD_IMPL(NavbarElementEntity, id, nameEn, nameAr, localizedName, typeID, sortBy, classificationID,
                    classification, groupID, link, color, parentNavbarID, displayOrder, subElements,
                    productsIDs, products)

VELMORA_RECORD_IMPL(PageEntity, id, pageNameEn, pageNameAr, localizedPageName, pageContentEn, pageContentAr,
                    localizedPageContent)

QString MenuListSourceModel::localizedName() const {
    return *chooseEnglishOnEnglishLanguage(nameEn, nameAr);
}

QList<MenuListSourceModel> MenuListSourceModel::getMenuListSources() {
    return {
        {1, QStringLiteral("Products I Pick"), QStringLiteral("منتجات أختارها"),
         QStringLiteral("hand-pointer")},
        {2, QStringLiteral("Top Sellers"), QStringLiteral("الأكثر مبيعاً"), QStringLiteral("fire")},
        {3, QStringLiteral("Newest Products"), QStringLiteral("أحدث المنتجات"), QStringLiteral("new-badge")},
    };
}

QString AdvertiseTypeModel::localizedName() const {
    return *chooseEnglishOnEnglishLanguage(nameEn, nameAr);
}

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

QString AdvertiseEntity::localizedName() const {
    return pickOnEnglishLanguage(advertiseNameEn, advertiseNameAr);
}

QString MenuListEntity::localizedName() const {
    return pickOnEnglishLanguage(nameEn, nameAr);
}

} // namespace velmora
