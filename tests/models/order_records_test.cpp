#include "commerce_test_support.h"
#include "core/json_convert.h"
#include "models/commerce/order_records.h"
#include "support/json_text.h"

using namespace velmora;
using velmora::test::CommerceTest;
using velmora::test::j;
using velmora::test::keysOf;

namespace {

const QChar kLri(0x2066);
const QChar kRli(0x2067);
const QChar kPdi(0x2069);

QString ltr(const QString& text) {
    return kLri + text + kPdi;
}
QString rtl(const QString& text) {
    return kRli + text + kPdi;
}

OrderItemEntity line(std::optional<double> price, std::optional<double> discount,
                     std::optional<double> coupon, std::optional<double> tax) {
    OrderItemEntity item;
    item.pricePerUnit = price;
    item.discountPerUnit = discount;
    item.couponDiscountPerUnit = coupon;
    item.taxPerUnit = tax;
    return item;
}

SelectedOptionEntity option(std::optional<double> delta, std::optional<qint64> qty = std::nullopt) {
    SelectedOptionEntity o;
    o.priceDelta = delta;
    o.qty = qty;
    return o;
}

} // namespace

TEST_F(CommerceTest, OrderLineVatArithmetic) {
    struct Case {
        OrderItemEntity item;
        double price, discounts, finalPrice;
    };
    const Case cases[] = {
        {line(10, 2, std::nullopt, 2), 12.5, 2.5, 10},
        {line(std::nullopt, std::nullopt, std::nullopt, std::nullopt), 0, 0, 0},
        // Discounts at or above the price: multiplier 1, and the final price may fall to zero or below.
        {line(10, 6, 4, 1), 10, 10, 1},
        {line(10, 8, 4, 0), 10, 12, -2},
        {line(10, 0, 0, 0), 10, 0, 10}, // no tax: plain values
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.item.priceIncludingVat(), c.price);
        EXPECT_DOUBLE_EQ(c.item.discountsIncludingVat(), c.discounts);
        EXPECT_DOUBLE_EQ(c.item.finalPriceIncludingVat(), c.finalPrice);
    }
}

TEST_F(CommerceTest, OrderLineOptionTexts) {
    const OrderItemEntity plain = line(10, 0, 0, 0);
    EXPECT_EQ(plain.optionPriceText(option(1.5)), ltr(QStringLiteral("+OMR 1.500")));
    EXPECT_EQ(plain.optionPriceText(option(-0.25)), ltr(QStringLiteral("-OMR 0.250")));
    EXPECT_EQ(plain.optionPriceText(option(0)), QString());
    SessionFacts::setStoreCurrencyCode(QStringLiteral("SAR"));
    SessionFacts::setStoreCurrencyDecimals(2);
    EXPECT_EQ(plain.optionPriceText(option(1.5, 2)), ltr(QStringLiteral("+SAR 3.00")));

    // The quantity counts once for absent, 0 or 1, and shows only above 1; VAT applies to the delta.
    const OrderItemEntity taxed = line(10, 2, std::nullopt, 2);
    for (std::optional<qint64> qty :
         {std::optional<qint64>(), std::optional<qint64>(0), std::optional<qint64>(1)}) {
        EXPECT_DOUBLE_EQ(taxed.optionDeltaIncludingVat(option(2, qty)), 2.5);
        EXPECT_EQ(taxed.optionQtyText(option(2, qty)), QString());
    }
    EXPECT_DOUBLE_EQ(taxed.optionDeltaIncludingVat(option(2, 2)), 5);
    EXPECT_EQ(taxed.optionQtyText(option(2, 3)), ltr(QStringLiteral("3×")) + QLatin1Char(' '));
}

TEST_F(CommerceTest, OrderLineOptionsSummary) {
    SessionFacts::setCurrentLocale(QStringLiteral("en"));
    OrderItemEntity item = line(10, 0, 0, 0);
    EXPECT_EQ(item.optionsSummary(), QString());
    item.options = QList<SelectedOptionEntity>{};
    EXPECT_EQ(item.optionsSummary(), QString());

    SelectedOptionEntity size = option(0);
    size.optionNameEn = QStringLiteral("Size");
    size.valueNameEn = QStringLiteral("L");
    SelectedOptionEntity sauce = option(0.5, 2);
    sauce.optionNameEn = QStringLiteral("Sauce");
    sauce.valueNameAr = QStringLiteral("ثوم"); // no English value: falls back to Arabic
    item.options = QList<SelectedOptionEntity>{size, sauce};
    EXPECT_EQ(item.optionsSummary(),
              ltr(QStringLiteral("Size")) + QStringLiteral(": ") + ltr(QStringLiteral("L")) +
                  QLatin1Char('\n') + ltr(QStringLiteral("Sauce")) + QStringLiteral(": ") +
                  ltr(QStringLiteral("2×")) + QLatin1Char(' ') + rtl(QStringLiteral("ثوم")) +
                  QStringLiteral("  ") + ltr(QStringLiteral("+OMR 1.000")));
}

TEST_F(CommerceTest, OrderLineDisplayNameAndIsolation) {
    EXPECT_EQ(OrderItemEntity::isolate(std::nullopt), ltr(QString()));
    EXPECT_EQ(OrderItemEntity::isolate(QStringLiteral("abc ش def")), rtl(QStringLiteral("abc ش def")));
    EXPECT_EQ(OrderItemEntity::isolate(QStringLiteral("ﻻ")), rtl(QStringLiteral("ﻻ"))); // presentation form
    EXPECT_EQ(OrderItemEntity::isolate(QString::fromUcs4(U"\U0001F600 x")),
              ltr(QString::fromUcs4(U"\U0001F600 x")));

    OrderItemEntity item;
    EXPECT_EQ(item.productDisplayName(), ltr(QString()));
    ProductEntity product;
    product.productNameEn = QStringLiteral(" Tea ");
    product.productNameAr = QStringLiteral("شاي");
    item.product = product;
    // A store without its languages set uses both, English first.
    EXPECT_EQ(item.productDisplayName(),
              ltr(QStringLiteral("Tea")) + QLatin1Char('\n') + rtl(QStringLiteral("شاي")));
    // An Arabic-only store still shows the English name of a product that has no Arabic one.
    SessionFacts::setStoreLanguages(QStringLiteral("ar"), std::nullopt);
    product.productNameAr.reset();
    item.product = product;
    EXPECT_EQ(item.productDisplayName(), ltr(QStringLiteral("Tea")));
    product.productNameAr = QStringLiteral("Tea");
    item.product = product;
    EXPECT_EQ(item.productDisplayName(), ltr(QStringLiteral("Tea")));
}

TEST_F(CommerceTest, OrderLineCopyWithKeepsUnsetFields) {
    const auto source = OrderItemEntity::fromJson(j(
        R"({"id": 4, "qty": 5, "pricePerUnit": 2.5, "product": {"id": 9}, "options": [{"productOptionID": 1}]})"));
    EXPECT_EQ(source.copyWith().toJson(), source.toJson());
    const auto returned = source.copyWith({.qty = 2});
    EXPECT_EQ(returned.qty, 2);
    EXPECT_EQ(returned.id, 4);
    EXPECT_EQ(returned.product->id, 9);
    EXPECT_EQ(source.qty, 5);
}

TEST_F(CommerceTest, OrderRoundTripKeepsAllKeys) {
    const Json input = j(R"({
        "id": "17", "posid": 3, "paymentGetwayID": 2, "paymentGetway": {"id": 2, "getwayNameEn": "Card"},
        "paymentMean": {"id": 5}, "orderState": {"id": 1, "stateNameEn": "New"},
        "items": [{"id": 1, "pricePerUnit": 4.0, "product": {"id": 8, "classification": {"id": 2}}}],
        "assignedForms": [{"id": 6, "items": [{"id": 1, "baedInFormItemID": 12, "order": {"id": 17, "items": []}}]}],
        "pos": {"id": 3, "branch": {"id": 1, "pointsOfSale": [{"id": 3, "title": "Front"}]}},
        "deliveryOrders": [{"id": 1, "weight": 2.5}],
        "vatEnabled": 1, "nationalAddress": "X"
    })");
    const auto order = OrderEntity::fromJson(input);
    const Json out = order.toJson();
    const auto keys = keysOf(out);
    ASSERT_EQ(keys.size(), 39u);
    EXPECT_EQ(keys.front(), "id");
    EXPECT_EQ(keys.back(), "nationalAddress");
    EXPECT_EQ(out["id"], 17);
    EXPECT_EQ(out["posid"], 3);
    EXPECT_EQ(out["paymentGetwayID"], 2);
    EXPECT_EQ(out["paymentGetway"]["getwayNameEn"], "Card");
    EXPECT_EQ(out["vatEnabled"], true);
    EXPECT_TRUE(out["payments"].is_null()); // absent lists stay absent
    EXPECT_TRUE(out["returnOrders"].is_null());
    EXPECT_EQ(out["deliveryOrders"][0]["weight"], "2.5");
    // The loops order -> form -> order and branch -> point of sale -> branch read and write whole.
    const Json& filled = out["assignedForms"][0]["items"][0];
    EXPECT_EQ(filled["baedInFormItemID"], 12);
    EXPECT_EQ(filled["order"]["id"], 17);
    EXPECT_EQ(filled["order"]["items"], Json::array());
    EXPECT_EQ(out["pos"]["branch"]["pointsOfSale"][0]["title"], "Front");
    EXPECT_EQ(OrderEntity::fromJson(out).toJson(), out);
}

// No fallback, English only on exactly "en".
TEST_F(CommerceTest, StateAndAttachmentNamesHaveNoFallback) {
    const auto state = OrderStateEntity::fromJson(j(R"({"stateNameEn": "New"})"));
    EXPECT_EQ(state.localizedName(), std::nullopt); // "en_US" and "ar" both ask for Arabic
    SessionFacts::setCurrentLocale(QStringLiteral("en"));
    EXPECT_EQ(state.localizedName(), QStringLiteral("New"));
    const auto attachment =
        AttachmentEntity::fromJson(j(R"({"nameAr": "فاتورة", "localizedName": "Invoice"})"));
    EXPECT_EQ(attachment.localizedNameGet(), std::nullopt);
}

TEST_F(CommerceTest, ReturnCreateRowsWriteTheirThreeKeys) {
    ReturnOrderCreateEntity row;
    row.orderItemID = 4;
    row.qTY = 1;
    EXPECT_EQ(row.toJson().dump(), R"({"orderItemID":4,"qTY":1,"checked":null})");
}
