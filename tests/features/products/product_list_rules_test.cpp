// The products list's decisions: the body of a load, the "All" inventory, the price and quantity cells
// and the picks of the picker.
#include "core/session_facts.h"
#include "features/products/product_list_rules.h"
#include "l10n/s.h"
#include "net/net_fixture.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using namespace products;

ProductEntity product(qint64 id, std::optional<double> price = std::nullopt,
                      std::optional<qint64> taxPercentage = std::nullopt) {
    ProductEntity p;
    p.id = id;
    p.sellingPrice = price;
    if (taxPercentage) {
        ClassificationEntity c;
        c.taxPercentage = taxPercentage;
        p.classification = c;
    }
    return p;
}

InventoryQTYsEntity stock(qint64 inventoryId, std::optional<qint64> qty) {
    InventoryQTYsEntity q;
    q.inventoryID = inventoryId;
    q.qty = qty;
    return q;
}

TEST(ProductListRules, TheLoadTrimsTheSearchAndSendsOnlyOneInventory) {
    ListRequest<ProductFilter> request{.pageIndex = 2, .pageSize = 50, .search = QStringLiteral("   ")};
    EXPECT_EQ(productPageRequest(request).toJson(), Json::parse(R"({"pageIndex": 2, "pageSize": 50,
        "classificationID": null, "showZeros": true, "showInactive": true, "search": "", "inventoryIDs": null})"));
    request.search = QStringLiteral(" oud ");
    request.filter = {.classificationId = 4, .inventoryId = 21, .showZeros = false, .showInactive = false};
    EXPECT_EQ(productPageRequest(request).toJson(), Json::parse(R"({"pageIndex": 2, "pageSize": 50,
        "classificationID": 4, "showZeros": false, "showInactive": false, "search": "oud", "inventoryIDs": [21]})"));
    request.filter.inventoryId = kAllInventoriesId;
    EXPECT_TRUE(productPageRequest(request).toJson()["inventoryIDs"].is_null());
}

TEST(ProductListRules, ThePriceIncludesTheClassificationsTaxOnlyWithVat) {
    SessionFacts::reset(); // OMR with 3 decimals
    struct Case {
        ProductEntity product;
        bool vat;
        const char* shown;
    };
    const Case cases[] = {
        {product(1, 20, 15), true, "OMR 23.000"}, {product(1, 20, 15), false, "OMR 20.000"},
        {product(1, 10, 5), true, "OMR 10.500"},  {product(1, 10), true, "OMR 10.000"},
        {product(1), true, "OMR 0.000"},          {product(1, 29.25, 5), true, "OMR 30.713"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(productPriceText(c.product, c.vat), c.shown);
    SessionFacts::setStoreCurrencyCode(QStringLiteral("SAR"));
    SessionFacts::setStoreCurrencyDecimals(2);
    EXPECT_EQ(productPriceText(product(1, 20, 15), true), "SAR 23.00");
    SessionFacts::reset();
}

TEST(ProductListRules, TheQuantityIsTheSelectedInventorysOrTheTotal) {
    ProductEntity p = product(1);
    p.inventoryQTYs = QList<InventoryQTYsEntity>{stock(21, 4), stock(22, std::nullopt), stock(23, 3)};
    EXPECT_EQ(productQuantity(p, std::nullopt).quantity, 7);
    EXPECT_EQ(productQuantity(p, kAllInventoriesId).quantity, 7);
    EXPECT_EQ(productQuantity(p, 21).quantity, 4);
    EXPECT_TRUE(productQuantity(p, 22).zero());
    EXPECT_TRUE(productQuantity(p, 99).zero()); // no entry for the inventory: a red 0
    EXPECT_TRUE(productQuantity(product(2), std::nullopt).zero());
    p.enableInventoryTracking = false;
    EXPECT_FALSE(productQuantity(p, 22).tracked);
    EXPECT_FALSE(productQuantity(p, 22).zero()); // "Not tracked", not a red 0
}

// A stock below zero (more sent out than came in) keeps its minus before its digits in an Arabic
// table: the number stands in a left-to-right run of its own.
TEST(ProductListRules, ANegativeQuantityIsWrittenLeftToRight) {
    const QString leftToRight = QString(QChar(0x2066)) + QStringLiteral("-9983") + QChar(0x2069);
    EXPECT_EQ(quantityCellText({.quantity = -9983}), leftToRight);
    EXPECT_EQ(quantityCellText({.quantity = 16}), "16");
    EXPECT_EQ(quantityCellText({.quantity = 0}), "0");
    EXPECT_EQ(quantityCellText({.quantity = -3, .tracked = false}), S::current().PRODUCTSVIEW_notTracked());
}

TEST(ProductListRules, ASinglePickIsReplacedAndMultiplePicksToggle) {
    QList<ProductEntity> picked;
    togglePick(picked, product(1), false);
    togglePick(picked, product(1), false); // tapping the pick keeps it
    ASSERT_EQ(picked.size(), 1);
    togglePick(picked, product(2), false);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0].id, 2);

    picked = {product(5)};
    togglePick(picked, product(1), true);
    togglePick(picked, product(3), true);
    togglePick(picked, product(1), true);
    EXPECT_EQ(pickedIds(picked), (QList<qint64>{5, 3}));

    const QList<ProductEntity> page{product(3), product(4)};
    togglePagePicks(picked, page, false);
    EXPECT_EQ(pickedIds(picked), (QList<qint64>{5, 3}));
    togglePagePicks(picked, page, true); // ticks the unticked rows
    EXPECT_EQ(pickedIds(picked), (QList<qint64>{5, 3, 4}));
    togglePagePicks(picked, page, true); // all ticked: unticks them all
    EXPECT_EQ(pickedIds(picked), (QList<qint64>{5}));
    picked.append(ProductEntity{});
    EXPECT_EQ(pickedIds(picked), (QList<qint64>{5})); // a pick without an id is not moved
}

} // namespace
} // namespace velmora::test
