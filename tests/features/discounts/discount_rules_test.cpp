#include "core/date_time.h"
#include "core/session_facts.h"
#include "features/discounts/discount_rules.h"
#include "l10n/s.h"

#include <gtest/gtest.h>

#include <ctime>

namespace velmora::test {
namespace discount_rules_test {

using namespace discounts;

// Runs `body` with the process's zone set to `zone` (a POSIX TZ text).
template <class Body> void inZone(const char* zone, Body body) {
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", zone);
    tzset();
    body();
    if (previous.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", previous);
    tzset();
}

ProductEntity product(qint64 id, double price, qint64 tax) {
    ProductEntity p;
    p.id = id;
    p.sellingPrice = price;
    ClassificationEntity c;
    c.taxPercentage = tax;
    p.classification = c;
    return p;
}

class DiscountRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        S::load("en");
        SessionFacts::setStoreCurrencyDecimals(3);
    }
    void TearDown() override { SessionFacts::reset(); }
};

TEST_F(DiscountRulesTest, StyleTypeAndPaymentMethodsOfAStoredDiscount) {
    ConfiguredDiscountEntity d;
    EXPECT_EQ(discountStyle(d), DiscountStyle::permanent);
    d.isCoupon = true;
    EXPECT_EQ(discountStyle(d), DiscountStyle::coupon);
    d.isAffiliate = true; // a coupon that is a promo link shows as the link
    EXPECT_EQ(discountStyle(d), DiscountStyle::promoLink);

    EXPECT_EQ(paymentMethodCount(d), 0);
    d.gatewayMeanId = 5;
    d.gatewayMeanIds = QList<qint64>{};
    EXPECT_EQ(paymentMethodCount(d), 1);
    d.gatewayMeanIds = QList<qint64>{3, 4};
    EXPECT_EQ(paymentMethodCount(d), 2);

    EXPECT_EQ(shownDiscountType(9), 2);
    EXPECT_EQ(shownDiscountType(3), 3);
    EXPECT_EQ(shownDiscountType(std::nullopt), std::nullopt);
}

TEST_F(DiscountRulesTest, TicksReadAsLocalTimeInEveryZone) {
    // 2025-03-01 12:00 UTC.
    const qint64 ticks = ticksOf(QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC));
    inZone("UTC-4", [&] { EXPECT_EQ(ticksText(ticks), "2025-03-01 16:00"); });
    inZone("UTC+3:30", [&] { EXPECT_EQ(ticksText(ticks), "2025-03-01 08:30"); });
    EXPECT_EQ(ticksText(std::nullopt), "---");
    // A picked local moment goes out as its UTC ticks.
    inZone("UTC-4", [&] {
        DiscountEntries e;
        e.typeId = 2;
        e.name = QStringLiteral("Spring");
        e.allProducts = true;
        e.startOn = true;
        e.start = QDateTime(QDate(2025, 3, 1), QTime(16, 0));
        const auto check = checkDiscount(e, {}, false);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->request.startingDateTicks, ticks);
        e.startOn = false; // the picked date stays, but no longer applies
        EXPECT_EQ(checkDiscount(e, {}, false)->request.startingDateTicks, std::nullopt);
    });
}

TEST_F(DiscountRulesTest, AStoredDiscountOpensAsItIsKept) {
    ConfiguredDiscountEntity d;
    d.discountTypeID = 9;
    d.gatewayMeanId = 5;
    d.discountPercentage = 12.5;
    d.discountAmount = 2;
    d.name = QStringLiteral("Card days");
    d.allProducts = true;
    const DiscountEntries e = entriesOf(d);
    EXPECT_EQ(e.typeId, 2);
    EXPECT_EQ(e.paymentMethodIds, QList<qint64>{5});
    EXPECT_EQ(e.percentage, "12.5");
    EXPECT_EQ(e.fixedAmount, "2.0");
    EXPECT_FALSE(e.coupon);
    const auto check = checkDiscount(e, {}, false);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->kind, 2);
    EXPECT_EQ(check->conditions.value, 12.5); // not rounded to 13
    EXPECT_EQ(check->conditions.gatewayMeanIds, QList<qint64>{5});
}

TEST_F(DiscountRulesTest, ChecksStopAtTheFirstFailureInTheirOrder) {
    const S s = S::current();
    DiscountEntries e;
    struct Step {
        std::function<void(DiscountEntries&)> change;
        QString expected;
    };
    const Step steps[] = {
        {[](DiscountEntries&) {}, s.ADD_EDIT_DISCOUNT_pleaseChooseDiscountType()},
        {[](DiscountEntries& x) { x.typeId = 1; }, s.ADD_EDIT_DISCOUNT_pleaseSpecifyDiscountName()},
        {[](DiscountEntries& x) {
             x.name = QStringLiteral(" "); // a blank name passes
             x.startOn = true;
         },
         s.ADD_EDIT_DISCOUNT_startDateIsEnabledPleaseSpecifyItFromTheCalender()},
        {[](DiscountEntries& x) {
             x.start = QDateTime::currentDateTime();
             x.endOn = true;
         },
         s.ADD_EDIT_DISCOUNT_endDateIsEnabledPleaseSpecifyItFromTheCalender()},
        {[](DiscountEntries& x) {
             x.endOn = false;
             x.minimumOrderAmount = QStringLiteral("0");
         },
         s.ADD_EDIT_DISCOUNT_minimumOrderAmountMustBePositive()},
        {[](DiscountEntries& x) { x.minimumOrderAmount = QStringLiteral(" 5 "); },
         s.ADD_EDIT_DISCOUNT_pleaseSelectProductsToAddToDiscount()},
        {[](DiscountEntries& x) {
             x.allProducts = true;
             x.coupon = true;
             x.promoLink = true;
             x.linkTarget = LinkTarget::product;
         },
         s.ADD_EDIT_DISCOUNT_pleaseSelectAProductForAffiliateLink()},
        {[](DiscountEntries& x) {
             x.linkProductId = 7;
             x.fixedAmount.clear();
         },
         s.ADD_EDIT_DISCOUNT_pleaseEnterAValidDiscountAmount()},
    };
    for (const Step& step : steps) {
        step.change(e);
        EXPECT_EQ(checkDiscount(e, {}, false).error(), step.expected);
    }
    // A type the form has no save for sends nothing and says nothing.
    e.typeId = 4;
    const auto none = checkDiscount(e, {}, false);
    EXPECT_TRUE(none.error().isEmpty());
    EXPECT_FALSE(none.ok());
}

TEST_F(DiscountRulesTest, ThePermanentTabSendsNoneOfTheCouponsValues) {
    DiscountEntries e;
    e.typeId = 2;
    e.name = QStringLiteral("Oud week");
    e.allProducts = true;
    e.couponCode = QStringLiteral("OUD");
    e.maxUsesOn = true;
    e.maxUses = QStringLiteral("10");
    e.promoLink = true;
    e.oneUsePerCustomer = true;
    const api::DiscountRequest permanent = checkDiscount(e, {}, false)->request;
    EXPECT_FALSE(permanent.isCoupon);
    EXPECT_EQ(permanent.couponCode, std::nullopt);
    EXPECT_EQ(permanent.maximumUses, std::nullopt);
    EXPECT_FALSE(permanent.isAffiliate);
    EXPECT_FALSE(permanent.oneUsePerCustomer);
    e.coupon = true;
    const api::DiscountRequest coupon = checkDiscount(e, {}, false)->request;
    EXPECT_EQ(coupon.couponCode, "OUD");
    EXPECT_EQ(coupon.maximumUses, 10);
    EXPECT_TRUE(coupon.isAffiliate && coupon.oneUsePerCustomer);
    e.maxUses = QStringLiteral("ten");
    EXPECT_EQ(checkDiscount(e, {}, false)->request.maximumUses, std::nullopt);
}

TEST_F(DiscountRulesTest, ProductPricesWithVatDiscountsAndTargets) {
    const ProductEntity p = product(1, 10, 5);
    EXPECT_DOUBLE_EQ(rowPrice(p, true), 10.5);
    EXPECT_DOUBLE_EQ(rowPrice(p, false), 10);
    EXPECT_EQ(storeAmount(priceAfterDiscount(1, 10.5, "2", "0")), "8.500");
    EXPECT_EQ(storeAmount(priceAfterDiscount(2, 10.5, "0", "10")), "9.450");
    EXPECT_EQ(storeAmount(priceAfterDiscount(1, 10.5, "20", "0")), "0.000");
    EXPECT_EQ(storeAmount(priceAfterDiscount(1, 10.5, "x", "0")), "10.500");
    EXPECT_EQ(storeAmount(priceAfterDiscount(8, 10.5, "2", "10")), "10.500");
    // A stored amount of 1 before VAT: the target is 10.5 less 1.05.
    DiscountProduct row = discountProduct(p, 1, true);
    EXPECT_EQ(row.targetPrice, "9.450");
    EXPECT_NEAR(targetDiscountAmount(row, true), 1, 1e-9);
    row.targetPrice = QStringLiteral("11");
    EXPECT_NEAR(targetDiscountAmount(row, true), -0.476190, 1e-6);
    row.targetPrice = QStringLiteral("x"); // no number: nothing off
    EXPECT_NEAR(targetDiscountAmount(row, true), 0, 1e-9);
    // A target-price save sends the amounts of the typed targets.
    DiscountEntries e;
    e.typeId = 8;
    e.name = QStringLiteral("Musk");
    row.targetPrice = QStringLiteral("9.45");
    const auto check = checkDiscount(e, {row}, true);
    ASSERT_TRUE(check);
    ASSERT_EQ(check->request.products.size(), 1);
    EXPECT_NEAR(check->request.products[0].discountAmount.value_or(0), 1, 1e-9);
    EXPECT_EQ(check->request.products[0].productId, 1);
}

TEST_F(DiscountRulesTest, ThePromoLinkCarriesTheCodeAndTheEnd) {
    const QString store = QStringLiteral("https://muscat-perfumes.example/");
    DiscountEntries e;
    e.couponCode = QStringLiteral(" OMAN20 ");
    EXPECT_EQ(promoLink(store, e), store + "?_t=" + QByteArray("OMAN20").toBase64());
    e.linkTarget = LinkTarget::classification;
    EXPECT_EQ(promoLink(store, e), std::nullopt);
    EXPECT_EQ(promoLinkPlaceholder(e),
              S::current().ADD_EDIT_DISCOUNT_pleaseSelectAClassificationForAffiliateLink());
    e.linkClassificationId = 4;
    e.end = QDateTime::fromSecsSinceEpoch(1767225600);
    EXPECT_EQ(promoLink(store, e), store + "products?c=4&_t=" + QByteArray("OMAN20").toBase64());
    e.endOn = true;
    EXPECT_EQ(promoLink(store, e), store + "products?c=4&_t=" + QByteArray("OMAN20|1767225600").toBase64());
    e.linkTarget = LinkTarget::product;
    e.linkProductId = 12;
    EXPECT_EQ(promoLink(store, e),
              store + "productdetails?code=12&_t=" + QByteArray("OMAN20|1767225600").toBase64());
    EXPECT_EQ(promoLink(QString(), e), std::nullopt);
    e.couponCode = QStringLiteral("  ");
    EXPECT_EQ(promoLink(store, e), std::nullopt);
    EXPECT_EQ(promoLinkPlaceholder(e), S::current().ADD_EDIT_DISCOUNT_pleaseTypeCouponCodeForLink());
}

TEST_F(DiscountRulesTest, TheTargetPriceTypeTakesOffWhatItHasNoUseFor) {
    DiscountEntries e;
    e.allProducts = true;
    e.minimumOrderAmount = QStringLiteral("5");
    e.paymentMethodIds = {1, 2};
    e.percentage = QStringLiteral("15");
    chooseType(e, 8);
    EXPECT_EQ(e.typeId, 8);
    EXPECT_FALSE(e.allProducts);
    EXPECT_TRUE(e.minimumOrderAmount.isEmpty());
    EXPECT_TRUE(e.paymentMethodIds.isEmpty());
    EXPECT_EQ(e.percentage, "15"); // typed values stay
    EXPECT_FALSE(hasAmountField(8));
    EXPECT_TRUE(hasAmountField(1) && hasAmountField(2));
}

} // namespace discount_rules_test
} // namespace velmora::test
