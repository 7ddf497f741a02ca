#include "commerce_test_support.h"
#include "core/json_convert.h"
#include "models/commerce/cart_recovery_records.h"
#include "models/commerce/delivery_records.h"
#include "models/commerce/global_search_records.h"
#include "models/commerce/inventory_records.h"
#include "models/commerce/shipping_records.h"
#include "models/commerce/supply_records.h"
#include "models/commerce/variant_records.h"
#include "support/json_text.h"

using namespace velmora;
using velmora::test::CommerceTest;
using velmora::test::j;
using velmora::test::keysOf;

TEST_F(CommerceTest, GlobalSearchListsAreStrictAndHitsTolerant) {
    const auto empty = GlobalSearchEntity::fromJson(Json::object());
    EXPECT_TRUE(empty.products.isEmpty() && empty.orders.isEmpty() && empty.customers.isEmpty() &&
                empty.classifications.isEmpty() && empty.discounts.isEmpty());
    for (const char* bad : {R"({"products": [null]})", R"({"products": {}})", R"({"orders": [1]})",
                            R"({"products": [], "discounts": "x"})"})
        EXPECT_THROW((void)GlobalSearchEntity::fromJson(j(bad)), ConversionError) << bad;

    const auto result = GlobalSearchEntity::fromJson(j(R"({
        "products": [{"id": 12.9, "nameEn": 5}, {"id": "12", "nameEn": true}, {"id": -3.5, "nameAr": 2.0}, {}],
        "discounts": [{"id": 1, "isCoupon": "true", "isAffiliate": 1}, {"isCoupon": true}],
        "orders": null
    })"));
    ASSERT_EQ(result.products.size(), 4);
    EXPECT_EQ(result.products[0].id, 12);
    EXPECT_EQ(result.products[0].nameEn, QStringLiteral("5"));
    EXPECT_EQ(result.products[1].id, 0);
    EXPECT_EQ(result.products[1].nameEn, QStringLiteral("true"));
    EXPECT_EQ(result.products[2].id, -3);
    EXPECT_EQ(result.products[2].nameAr, QStringLiteral("2.0"));
    EXPECT_EQ(result.products[3].nameEn, std::nullopt);
    EXPECT_FALSE(result.discounts[0].isCoupon);
    EXPECT_FALSE(result.discounts[0].isAffiliate);
    EXPECT_TRUE(result.discounts[1].isCoupon);
    EXPECT_TRUE(result.orders.isEmpty());
}

// Pick in the locale itself: "en_US" prefers English here, while order states prefer Arabic.
TEST_F(CommerceTest, GlobalSearchDisplayValues) {
    const GlobalSearchProduct product{1, QStringLiteral("Tea"), QStringLiteral("   "), std::nullopt};
    const GlobalSearchOrder order{1, std::nullopt, QStringLiteral("New"), std::nullopt};
    EXPECT_EQ(product.localizedName(), QStringLiteral("Tea")); // before the first load
    EXPECT_EQ(order.localizedState(), QStringLiteral("New"));  // Arabic first, absent: falls back
    SessionFacts::setCurrentLocale(QStringLiteral("ar"));
    EXPECT_EQ(product.localizedName(), QStringLiteral("Tea"));
    EXPECT_EQ((GlobalSearchOrder{1, std::nullopt, QStringLiteral("New"), QString()}).localizedState(),
              QString());
    SessionFacts::setCurrentLocale(QStringLiteral("en"));
    EXPECT_EQ((GlobalSearchProduct{1, QString(), QStringLiteral("  "), std::nullopt}).localizedName(),
              QStringLiteral("  "));
    EXPECT_EQ((GlobalSearchClassification{}).localizedName(), QString());

    struct Case {
        GlobalSearchCustomer customer;
        QString expected;
    };
    const Case cases[] = {
        {{1, QStringLiteral("Sara"), QStringLiteral("Ali"), {}, {}, true, QString()},
         QStringLiteral("Sara Ali")},
        {{1, std::nullopt, QStringLiteral("Ali"), {}, {}, false, QStringLiteral("Acme")},
         QStringLiteral("Ali")},
        {{1, QStringLiteral("Sara"), std::nullopt, {}, {}, true, QStringLiteral(" ")}, QStringLiteral(" ")},
        {{}, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.customer.displayName(), c.expected);
}

TEST_F(CommerceTest, DimensionReadinessIsStrict) {
    const auto empty = ProductDimensionReadinessEntity::fromJson(Json::object());
    EXPECT_EQ(empty.totalProducts, 0);
    EXPECT_FALSE(empty.hasDefaultBox);
    const auto read = ProductDimensionReadinessEntity::fromJson(
        j(R"({"totalProducts": 7, "productsMissingWeight": null, "productsMissingDimensions": 2,
              "dimensionsEnabled": false, "hasDefaultBox": true, "other": "x"})"));
    EXPECT_EQ(read.totalProducts, 7);
    EXPECT_EQ(read.productsMissingDimensions, 2);
    EXPECT_TRUE(read.hasDefaultBox);
    for (const char* bad :
         {R"({"totalProducts": 3.0})", R"({"productsMissingWeight": "3"})",
          R"({"dimensionsEnabled": "true"})", R"({"dangerousGoodsEnabled": 1})", R"({"hasDefaultBox": 0})"})
        EXPECT_THROW((void)ProductDimensionReadinessEntity::fromJson(j(bad)), ConversionError) << bad;
}

TEST_F(CommerceTest, SupplyOrderListsAreNeverNull) {
    const Json out = SupplyOrderEntity::fromJson(j(R"({"items": null})")).toJson();
    EXPECT_EQ(out["items"], Json::array());
    EXPECT_EQ(out["adjustments"], Json::array());
    EXPECT_EQ(SupplyOrderAdjustmentEntity::fromJson(Json::object()).toJson()["itemAdjustments"],
              Json::array());

    SupplyOrderEntity a, b;
    a.items.push_back(SupplyOrderItemEntity{});
    EXPECT_TRUE(b.items.isEmpty());

    EXPECT_EQ(enumValue(SupplyOrderAdjustmentTypeEnum::delete_), 2);
    EXPECT_EQ(enumText(SupplyOrderAdjustmentTypeEnum::delete_),
              QStringLiteral("SupplyOrderAdjustmentTypeEnum.delete"));
    EXPECT_EQ(enumText(SupplyOrderStatusEnum::draft), QStringLiteral("SupplyOrderStatusEnum.draft"));
    EXPECT_EQ(supplyOrderStatusFromValue(1), SupplyOrderStatusEnum::draft);
    for (std::optional<qint64> other :
         {std::optional<qint64>(3), std::optional<qint64>(0), std::optional<qint64>()})
        EXPECT_EQ(supplyOrderStatusFromValue(other), SupplyOrderStatusEnum::posted);
    EXPECT_EQ(supplyOrderAdjustmentTypeFromValue(2), SupplyOrderAdjustmentTypeEnum::delete_);
    for (std::optional<qint64> other :
         {std::optional<qint64>(1), std::optional<qint64>(3), std::optional<qint64>()})
        EXPECT_EQ(supplyOrderAdjustmentTypeFromValue(other), SupplyOrderAdjustmentTypeEnum::edit);
}

// No fallback on exactly "ar" (transfer states) and the stored preference (transaction kinds).
TEST_F(CommerceTest, TransferAndTransactionNamesUseTheirOwnLanguageSource) {
    const auto state = TransferStateEntity::fromJson(j(R"({"stateNameEn": "Sent", "actionNameEn": "Send"})"));
    EXPECT_EQ(state.stateNameLocalized(), QStringLiteral("Sent")); // "en_US" is not "ar"
    SessionFacts::setCurrentLocale(QStringLiteral("ar"));
    EXPECT_EQ(state.stateNameLocalized(), std::nullopt);
    EXPECT_EQ(state.actionNameLocalized(), std::nullopt);

    const auto kind = TransactionTypeEntity::fromJson(j(R"({"typeNameEn": "", "typeNameAr": "بيع"})"));
    SessionFacts::setCurrentLocale(QStringLiteral("en"));
    EXPECT_EQ(kind.localizedName(), QStringLiteral("بيع")); // no stored preference counts as Arabic
    SessionFacts::setCurrentLanguageCode(QStringLiteral("en"));
    EXPECT_EQ(kind.localizedName(), QString(""));
}

TEST_F(CommerceTest, TransferLinesAndTransactionsWriteTheirTables) {
    TransferItemEntity item;
    item.productID = 7;
    item.qty = 3;
    EXPECT_EQ(item.toJson().dump(), R"({"id":null,"requestID":null,"productID":7,"product":null,"qty":3})");
    const auto keys =
        keysOf(TransactionEntity::fromJson(j(R"({"addedBy": {"userID": 2}, "items": []})")).toJson());
    EXPECT_EQ(keys.size(), 17u);
    EXPECT_EQ(keys[15], "items");
    EXPECT_EQ(keys[16], "transferRequestID");
    EXPECT_EQ(TransferEntity::fromJson(j(R"({"addedBy": 4})")).addedBy, 4);
}

TEST_F(CommerceTest, AramexAccountSecretsTravelButAreNeverShown) {
    const auto account = AramexDeliveryAccountEntity::fromJson(
        j(R"({"accountNumber": "123", "accountPin": "4321", "username": "a@b.c", "password": "hunter2"})"));
    const Json wire = account.toJson();
    EXPECT_EQ(wire["accountPin"], "4321");
    EXPECT_EQ(wire["password"], "hunter2");
    const QString text = account.toString();
    EXPECT_FALSE(text.contains(QStringLiteral("4321")));
    EXPECT_FALSE(text.contains(QStringLiteral("hunter2")));
    EXPECT_TRUE(text.contains(QStringLiteral("123")));
}

TEST_F(CommerceTest, DeliveryRecordsCarryValuesAsReceived) {
    const Json upload = j(R"({"name": "logo.png", "bytes": [1, 2]})");
    Json company = {{"id", 2}, {"uploadFile", upload}, {"shouldUploadPhoto", "yes"}};
    const Json out = DeliveryCompanyEntity::fromJson(company).toJson();
    EXPECT_EQ(out["uploadFile"], upload);
    EXPECT_EQ(out["shouldUploadPhoto"], "yes");
    EXPECT_EQ(
        CityCoverageCityEntity::fromJson(j(R"({"reachableBy": [2, "5"]})")).toJson()["reachableBy"].dump(),
        "[2,5]");
    EXPECT_TRUE(CityCoverageSourceEntity::fromJson(j(R"({"sourceType": "AllCities"})"))
                    .toJson()["isIncluded"]
                    .is_null());
}

TEST_F(CommerceTest, StepBindingsAreAMapOfTexts) {
    const auto step =
        CartRecoveryStepEntity::fromJson(j(R"({"parameterBindings": {"2": "cart_total", "1": 1}})"));
    ASSERT_TRUE(step.parameterBindings);
    EXPECT_EQ(step.parameterBindings->value(QStringLiteral("1")), QStringLiteral("1"));
    EXPECT_EQ(step.toJson()["parameterBindings"].dump(), R"({"2":"cart_total","1":"1"})");
    EXPECT_TRUE(CartRecoveryStepEntity::fromJson(Json::object()).toJson()["parameterBindings"].is_null());
    EXPECT_TRUE(
        CartRecoveryStepEntity::fromJson(j(R"({"parameterBindings": {}})")).parameterBindings->isEmpty());

    // A null binding fails the step, and the campaign that lists it.
    const Json bad = j(R"({"parameterBindings": {"1": null}})");
    EXPECT_THROW((void)CartRecoveryStepEntity::fromJson(bad), ConversionError);
    EXPECT_THROW((void)CartRecoveryScriptEntity::fromJson(Json{{"id", 1}, {"steps", Json::array({bad})}}),
                 ConversionError);
    EXPECT_TRUE(
        AbandonedCartRowEntity::fromJson(j(R"({"itemCount": 3})")).toJson()["itemCount"].is_number_float());
}

TEST_F(CommerceTest, VariantNamesMoveBetweenRecordsAndInputs) {
    auto variant = VariantEntity::fromJson(j(
        R"({"variantNameEn": "Size", "isPhotosAttributes": null, "attributeDTOs": [{"attributeNameAr": "كبير"}]})"));
    EXPECT_FALSE(variant.isPhotosAttributes);
    QList<VariantEntity> variants{variant, VariantEntity{}};
    const auto inputs = VariantNameInputs::filledFrom(variants);
    EXPECT_EQ(inputs.variants[0].en->text(), QStringLiteral("Size"));
    EXPECT_EQ(inputs.variants[0].ar->text(), QString());
    EXPECT_EQ(inputs.attributes[0][0].ar->text(), QStringLiteral("كبير"));
    inputs.attributes[0][0].en->setText(QStringLiteral(" Large "));
    inputs.writeInto(variants);
    EXPECT_EQ(variants[0].variantNameAr, QString(""));
    EXPECT_EQ((*variants[0].attributeDTOs)[0].attributeNameEn, QStringLiteral(" Large "));
    EXPECT_EQ(variants[1].variantNameEn, QString(""));
    EXPECT_FALSE(variants[1].attributeDTOs);

    EXPECT_EQ(keysOf(VariantGroupEntity::fromJson(j(R"({"attributes": [1]})")).toJson()),
              (std::vector<std::string>{"groupID", "targetProductID", "targetProduct", "attributesIDs"}));
    InventoryUpdateEntity update;
    update.productID = 3;
    update.newQTY = 10;
    EXPECT_EQ(update.toJson().dump(),
              R"({"inventoryID":null,"productID":3,"newQTY":10,"expectedCurrentQTY":null})");
}

// Pick with fallback, "en" only on exactly "en".
TEST_F(CommerceTest, ShippingEtaAndCountryName) {
    const auto result =
        ShippingPriceResultEntity::fromJson(j(R"({"deliveryEtaEn": "  ", "deliveryEtaAr": ""})"));
    EXPECT_EQ(result.getLocalizedEta(), QStringLiteral("  ")); // "en_US" asks for Arabic, which is blank
    SessionFacts::setCurrentLocale(QStringLiteral("en"));
    EXPECT_EQ(result.getLocalizedEta(), QString(""));
    EXPECT_EQ(ShippingPriceResultEntity{}.getLocalizedEta(), QString());
    SessionFacts::setCurrentLocale(QStringLiteral("ar"));
    EXPECT_EQ(result.getLocalizedEta(), QStringLiteral("  "));
    EXPECT_EQ(ShippingCountryEntity::fromJson(j(R"({"countryNameEn": "Oman"})")).getLocalizedCountryName(),
              std::nullopt);
}

TEST_F(CommerceTest, OwnParserAndWriteOnlyRecordsAreNotRegistered) {
    const auto& registry = jsonConvert().registry();
    for (const char* name : {"InventoryUpdateEntity", "GlobalSearchProduct", "GlobalSearchOrder",
                             "GlobalSearchCustomer", "GlobalSearchClassification", "GlobalSearchDiscount"})
        EXPECT_FALSE(registry.containsKey(name)) << name;
    // A list of records asked for as the whole answer finds its element type by name.
    const auto statuses =
        JsonConvert::fromJsonAsT<QList<AramexDeliveryStatusEntity>>(j(R"([{"updateCode": "SH014"}])"));
    ASSERT_TRUE(statuses);
    EXPECT_EQ((*statuses)[0].updateCode, QStringLiteral("SH014"));
}
