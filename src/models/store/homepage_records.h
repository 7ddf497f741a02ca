#pragma once

// The storefront's content structure: the homepage as an ordered list of blocks, the navigation bar as a
// tree of elements, product lists, picture advertisements and the store's own pages. The homepage and the
// navigation elements go to the server as their toJson() maps.
//
// Homepage block kinds ("typeID"): 1 product list, 2 classification, 3 special block, 4 carousel, 5 to 10
// the picture layouts, 11 customer ratings, 12 questions and answers.

#include "core/record.h"
#include "models/commerce/product_records.h"
#include "models/store/merchant_theme_records.h"
#include "models/store/theming_records.h"

#include <QList>
#include <QString>

namespace velmora {

// A source of the products of a product list ("sourceTypeID" of MenuListEntity).
struct MenuListSourceModel {
    qint64 id = 0;
    QString nameEn;
    QString nameAr;
    // Name of the icon in the dashboard's icon set.
    QString icon;

    // "nameEn" when the stored language is exactly "en", else "nameAr".
    [[nodiscard]] QString localizedName() const;
    // The three sources, a new list at every call.
    [[nodiscard]] static QList<MenuListSourceModel> getMenuListSources();
};

// A layout of advertisement pictures: the homepage block typeID of the layout, 4 to 10.
struct AdvertiseTypeModel {
    qint64 typeID = 0;
    QString nameEn;
    QString nameAr;
    QString icon;
    // The icon is drawn turned clockwise by this many quarter turns.
    int iconQuarterTurns = 0;
    // The fewest pictures the layout needs; the advertisement editor refuses to save with fewer.
    int pictureCount = 1;

    // "nameEn" when the stored language is exactly "en", else "nameAr".
    [[nodiscard]] QString localizedName() const;
    // The seven layouts, a new list at every call.
    [[nodiscard]] static QList<AdvertiseTypeModel> getAdvertiseTypes();
};

// One picture of an advertisement.
struct AdvertiseItemEntity {
    std::optional<qint64> id;
    std::optional<qint64> advertiseID;
    std::optional<bool> shouldUpdatePhoto;
    // The new picture's content, one integer per byte.
    std::optional<QList<qint64>> fileBytes;
    std::optional<QString> fileName;
    std::optional<QString> fileType;
    std::optional<QString> imageURLString;
    std::optional<QString> link;
    std::optional<QList<ProductEntity>> products;
    // The chosen products' ids as one text joined with ",", unlike the integer lists elsewhere.
    std::optional<QString> productsIDs;
    std::optional<QString> titleEn;
    std::optional<QString> titleAr;
    std::optional<QString> descriptionEn;
    std::optional<QString> descriptionAr;
    std::optional<qint64> typeID;
    std::optional<qint64> sortBy;
    std::optional<qint64> displayOrder;
    VELMORA_RECORD(AdvertiseItemEntity)
};

// An advertisement: the pictures a carousel or picture block shows.
struct AdvertiseEntity {
    std::optional<qint64> id;
    std::optional<QString> advertiseNameEn;
    std::optional<QString> advertiseNameAr;
    std::optional<qint64> type;
    std::optional<QList<AdvertiseItemEntity>> advertiseItemsDTOs;

    // The name in the stored language ("en" exactly, else Arabic); the other name when that one is
    // blank; the empty text when both are.
    [[nodiscard]] QString localizedName() const;

    VELMORA_RECORD(AdvertiseEntity)
};

// The content of a product-list block.
struct MenuListEntity {
    std::optional<qint64> id;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<bool> shuffle;
    std::optional<bool> inStockFirst;
    std::optional<qint64> sourceTypeID;
    std::optional<qint64> productsToDisplay;
    // As the server writes it: a time without a zone is UTC (parseServerDateToLocal reads it).
    std::optional<QString> lastModifiedDate;
    std::optional<QList<ProductEntity>> products;
    std::optional<QList<qint64>> productsIDs;

    // The name in the stored language ("en" exactly, else Arabic); the other name when that one is
    // blank; the empty text when both are.
    [[nodiscard]] QString localizedName() const;

    VELMORA_RECORD(MenuListEntity)
};

// One homepage block.
struct HomepageComponentEntity {
    std::optional<qint64> id;
    std::optional<qint64> typeID;
    std::optional<MenuListEntity> menuList;
    std::optional<qint64> menuListID;
    std::optional<AdvertiseEntity> advertise;
    std::optional<qint64> advertiseID;
    std::optional<bool> isActive;
    std::optional<qint64> index;
    std::optional<qint64> styleID;
    // The saved section values as a JSON text (a list of saved sections), "[]" when none.
    std::optional<QString> styleParameters;
    std::optional<QList<ThemingSectionEntity>> sections;

    VELMORA_RECORD(HomepageComponentEntity)
};

// The storefront homepage: its blocks in display order and their styles. Its toJson() is the save body.
struct HomepageEntity {
    std::optional<QList<HomepageComponentEntity>> components;
    std::optional<MerchantThemeEntity> theming;
    VELMORA_RECORD(HomepageEntity)
};

// One element of the storefront navigation bar; elements form a tree. Its toJson() is what the navigation
// editor sends.
struct NavbarElementEntity {
    // Elements created in the dashboard carry negative temporary ids until the backend stores them.
    std::optional<qint64> id;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<QString> localizedName;
    std::optional<qint64> typeID;
    std::optional<qint64> sortBy;
    std::optional<qint64> classificationID;
    std::optional<ClassificationEntity> classification;
    std::optional<qint64> groupID;
    std::optional<QString> link;
    std::optional<QString> color;
    std::optional<qint64> parentNavbarID;
    // Never unset: 0 until a value with an integer form replaces it.
    qint64 displayOrder = 0;
    std::optional<QList<NavbarElementEntity>> subElements;
    std::optional<QList<qint64>> productsIDs;
    std::optional<QList<ProductEntity>> products;
    VELMORA_RECORD(NavbarElementEntity)
};

// A page of the store's own, with a title and HTML content per language.
struct PageEntity {
    std::optional<qint64> id;
    std::optional<QString> pageNameEn;
    std::optional<QString> pageNameAr;
    std::optional<QString> localizedPageName;
    std::optional<QString> pageContentEn;
    std::optional<QString> pageContentAr;
    std::optional<QString> localizedPageContent;
    VELMORA_RECORD(PageEntity)
};

} // namespace velmora
