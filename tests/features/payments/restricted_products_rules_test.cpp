// The restricted payment products page's decisions: the methods' column labels, the switches' changes
// kept across pages (a switch turned back leaves nothing), the rows a save sends in the order of the
// changes, the saved state on the products shown, and the price with VAT.
#include "features/payments/restricted_products_rules.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

MerchantPaymentMeanEntity mean(qint64 id, qint64 gatewayId, const char* gateway, const char* title) {
    MerchantPaymentMeanEntity m;
    m.id = id;
    if (*title) {
        m.paymentMean.emplace();
        m.paymentMean->titleEn = QString::fromLatin1(title);
    }
    m.getwayMean.emplace();
    m.getwayMean->paymentGetwayId = gatewayId;
    m.getwayMean->paymentGetway.emplace();
    m.getwayMean->paymentGetway->getwayNameEn = QString::fromLatin1(gateway);
    return m;
}

ProductEntity product(qint64 id, std::optional<QList<qint64>> allowed) {
    ProductEntity p;
    p.id = id;
    p.allowedMerchantPaymentMeanIDs = std::move(allowed);
    return p;
}

TEST(RestrictedProductsRules, ColumnLabels) {
    EXPECT_EQ(payments::restrictedMeanColumnLabel(mean(5, 1, "Velmora Pay", "Cash on Delivery"), true),
              "Cash on Delivery"); // the built-in gateway: the title alone
    EXPECT_EQ(payments::restrictedMeanColumnLabel(mean(6, 4, "Tamara", "Pay in 3"), true),
              "Tamara\nPay in 3");
    EXPECT_EQ(payments::restrictedMeanColumnLabel(mean(7, 4, "Tamara", ""), true), "Tamara");
    EXPECT_EQ(payments::restrictedMeanColumnLabel(mean(6, 4, "Tamara", "Pay in 3"), false),
              ""); // no Arabic names
}

TEST(RestrictedProductsRules, ChangesAcrossPagesAreKeptInOrderAndSaved) {
    const auto cash = mean(5, 1, "", "Cash");
    const auto card = mean(6, 4, "Tamara", "Pay in 3");
    ProductEntity first = product(11, QList<qint64>{5});
    ProductEntity bare = product(12, std::nullopt); // no list: every switch off
    ProductEntity later = product(31, QList<qint64>{});
    payments::PendingRestrictions pending;
    EXPECT_TRUE(payments::isAllowed(first, cash, pending));
    EXPECT_FALSE(payments::isAllowed(bare, card, pending));

    // Turned on and off again: nothing left.
    payments::togglePending(pending, bare, card, true);
    payments::togglePending(pending, bare, card, false);
    EXPECT_EQ(payments::pendingCount(pending), 0);
    EXPECT_TRUE(pending.isEmpty());

    payments::togglePending(pending, later, card, true); // page 2 first
    payments::togglePending(pending, first, cash, false);
    payments::togglePending(pending, first, card, true);
    payments::togglePending(pending, later, card, true); // the same change again
    EXPECT_EQ(payments::pendingCount(pending), 3);
    EXPECT_FALSE(payments::isAllowed(first, cash, pending));
    EXPECT_TRUE(payments::isAllowed(later, card, pending));
    EXPECT_EQ(payments::restrictionItems(pending).dump(),
              Json::parse(R"([{"ProductID":31,"MerchantPaymentMeanID":6,"Allowed":true},
                              {"ProductID":11,"MerchantPaymentMeanID":5,"Allowed":false},
                              {"ProductID":11,"MerchantPaymentMeanID":6,"Allowed":true}])")
                  .dump());

    // A product or method without an id never changes.
    payments::togglePending(pending, product(0, std::nullopt), card, true);
    ProductEntity noId;
    payments::togglePending(pending, noId, card, true);
    EXPECT_FALSE(payments::isAllowed(noId, card, pending));
    EXPECT_EQ(payments::pendingCount(pending), 4); // id 0 is an id

    // The products shown take the saved values.
    QList<ProductEntity> shown{first, later};
    payments::applySavedRestrictions(shown, pending);
    EXPECT_EQ(shown[0].allowedMerchantPaymentMeanIDs, (QList<qint64>{6}));
    EXPECT_EQ(shown[1].allowedMerchantPaymentMeanIDs, (QList<qint64>{6}));
}

TEST(RestrictedProductsRules, PriceWithTheClassificationsVat) {
    ProductEntity p = product(1, std::nullopt);
    p.sellingPrice = 10;
    p.classification.emplace();
    p.classification->taxPercentage = 5;
    EXPECT_EQ(payments::restrictedProductPrice(p, true, "OMR", 3), "OMR 10.500");
    EXPECT_EQ(payments::restrictedProductPrice(p, false, "OMR", 3), "OMR 10.000");
    p.sellingPrice.reset();
    p.classification.reset();
    EXPECT_EQ(payments::restrictedProductPrice(p, true, "SAR", 2), "SAR 0.00");
}

} // namespace
} // namespace velmora::test
