#include "commerce_test_support.h"
#include "core/json_convert.h"
#include "models/commerce/customer_records.h"
#include "models/commerce/discount_records.h"
#include "models/commerce/media_extension.h"
#include "models/commerce/product_records.h"
#include "support/json_text.h"

#include <QSet>

#include <unordered_set>

using namespace velmora;
using velmora::test::CommerceTest;
using velmora::test::j;
using velmora::test::keysOf;

TEST_F(CommerceTest, ProductFromEmptyObjectWritesAllKeysNull) {
    const Json out = ProductEntity::fromJson(Json::object()).toJson();
    const auto keys = keysOf(out);
    ASSERT_EQ(keys.size(), 44u);
    EXPECT_EQ(keys.front(), "id");
    EXPECT_EQ(keys.back(), "usableQTY");
    for (const auto& [key, value] : out.items())
        EXPECT_TRUE(value.is_null()) << key;
}

TEST_F(CommerceTest, ProductListFailuresClimbToTheEnclosingRecord) {
    // A null photo or a non-numeric payment-mean id fails the product, and a tag listing that product.
    for (const char* product : {R"({"id": 1, "productPhotoDTOs": [null]})",
                                R"({"id": 1, "allowedMerchantPaymentMeanIDs": ["x"]})"}) {
        EXPECT_THROW((void)ProductEntity::fromJson(j(product)), ConversionError) << product;
        Json tag = {{"id", 4}, {"assignedProducts", Json::array({j(product)})}};
        EXPECT_THROW((void)TagEntity::fromJson(tag), ConversionError) << product;
    }
    // A classification that is no object is left out; the rest reads on.
    const auto product =
        ProductEntity::fromJson(j(R"({"id": 3, "classification": "shoes", "weight": "1.5"})"));
    EXPECT_FALSE(product.classification);
    EXPECT_EQ(product.id, 3);
    EXPECT_EQ(product.weight, 1.5);
}

TEST_F(CommerceTest, MediaDefaultsHoldWithoutTheirKeys) {
    const auto media = MediaEntity::fromJson(j(R"({"markedForDelete": null, "mediaType": 1})"));
    EXPECT_EQ(media.markedForAddPath, QString());
    EXPECT_FALSE(media.markedForDelete);
    EXPECT_FALSE(media.isReplaced);
    const Json out = media.toJson();
    EXPECT_EQ(out["markedForAddPath"], "");
    EXPECT_EQ(out["markedForDelete"], false);
    EXPECT_EQ(out["isReplaced"], false);
    EXPECT_TRUE(out["photoID"].is_null());
}

TEST_F(CommerceTest, EqualityByIdOnly) {
    const auto a =
        ClassificationEntity::fromJson(j(R"({"id": 5, "classificationNameEn": "A", "taxPercentage": 5.5})"));
    const auto b = ClassificationEntity::fromJson(j(R"({"id": 5, "classificationNameEn": "B"})"));
    EXPECT_EQ(a.taxPercentage, 5);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(ProductOptionValueEntity{} == ProductOptionValueEntity{});
    ProductOptionValueEntity withId;
    withId.id = 1;
    EXPECT_FALSE(withId == ProductOptionValueEntity{});

    SpecificationValueEntity x, y;
    x.specificationID = y.specificationID = 9;
    x.valueEn = QStringLiteral("8 GB");
    y.valueEn = QStringLiteral("16 GB");
    EXPECT_EQ(QSet<SpecificationValueEntity>({x, y}).size(), 1);
    EXPECT_EQ((std::unordered_set<SpecificationValueEntity>{x, y}.size()), 1u);
}

// Pick with fallback, language "en" only on exactly "en" (so also Arabic before the first catalog load).
TEST_F(CommerceTest, ClassificationNamePicksWithFallbackOnEnglishLocale) {
    struct Case {
        const char* locale;
        const char* json;
        QString expected;
    };
    const Case cases[] = {
        {"en_US", R"({"classificationNameEn": "Shoes", "classificationNameAr": "أحذية"})",
         QStringLiteral("أحذية")},
        {"en", R"({"classificationNameEn": "Shoes", "classificationNameAr": "أحذية"})",
         QStringLiteral("Shoes")},
        {"en", R"({"classificationNameEn": "   ", "classificationNameAr": "أحذية"})",
         QStringLiteral("أحذية")},
        {"ar", R"({"classificationNameEn": "Shoes", "classificationNameAr": " "})", QStringLiteral("Shoes")},
        {"ar", R"({"classificationNameEn": "  "})", QStringLiteral("  ")},
        {"en", R"({})", QString()},
    };
    for (const auto& c : cases) {
        SessionFacts::setCurrentLocale(QString::fromLatin1(c.locale));
        EXPECT_EQ(ClassificationEntity::fromJson(j(c.json)).localizedClassificationName(), c.expected)
            << c.locale << " " << c.json;
    }
}

// No fallback, English only on exactly "en".
TEST_F(CommerceTest, CountryNameHasNoFallback) {
    const auto onlyArabic = CountryEntity::fromJson(j(R"({"countryNameAr": "عمان"})"));
    const auto both = CountryEntity::fromJson(j(R"({"countryNameEn": "Oman", "countryNameAr": "عمان"})"));
    EXPECT_EQ(both.getLocalizedName(), QStringLiteral("عمان")); // "en_US" is not "en"
    SessionFacts::setCurrentLocale(QStringLiteral("en"));
    EXPECT_EQ(both.getLocalizedName(), QStringLiteral("Oman"));
    EXPECT_EQ(onlyArabic.getLocalizedName(), std::nullopt);
}

TEST_F(CommerceTest, UserName) {
    struct Case {
        const char* json;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {R"({"isCompany": true, "firstName": "A"})", std::nullopt},
        {R"({"isCompany": true, "customerCompany": {"companyName": "Acme"}})", QStringLiteral("Acme")},
        {R"({})", QStringLiteral(" ")},
        {R"({"firstName": "Sara"})", QStringLiteral("Sara ")},
        {R"({"isCompany": false, "firstName": "Sara", "lastName": "Ali"})", QStringLiteral("Sara Ali")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserEntity::fromJson(j(c.json)).getName(), c.expected) << c.json;
}

TEST_F(CommerceTest, AddressCoordinatesTravelAsText) {
    const Json out = AddressEntity::fromJson(j(R"({"lat": 23.5, "long": 58})")).toJson();
    EXPECT_EQ(out["lat"], "23.5");
    EXPECT_EQ(out["long"], "58");
}

TEST_F(CommerceTest, DiscountTicksAndEnum) {
    const auto discount =
        ConfiguredDiscountEntity::fromJson(j(R"({"startingDateTicks": 621355968000000000})"));
    const Json out = discount.toJson();
    EXPECT_EQ(out["startingDateTicks"].dump(), "621355968000000000");
    EXPECT_TRUE(out["gatewayMeanIds"].is_null());
    EXPECT_EQ(enumValue(DiscountTypeEnum::paymentMethodDiscount), 9);
    EXPECT_EQ(enumText(DiscountTypeEnum::paymentMethodDiscount),
              QStringLiteral("DiscountTypeEnum.paymentMethodDiscount"));
    EXPECT_EQ(enumText(DiscountTypeEnum::loyalityDiscounts),
              QStringLiteral("DiscountTypeEnum.loyalityDiscounts"));
    EXPECT_EQ(discountTypeFromValue(1), DiscountTypeEnum::fixedAmount);
    EXPECT_EQ(discountTypeFromValue(10), std::nullopt);
    EXPECT_EQ(discountTypeFromValue(std::nullopt), std::nullopt);

    const Json mean =
        GatewayMeanEntity::fromJson(j(R"({"id": 1, "paymentMean": {"id": 2, "titleEn": "Card"}})")).toJson();
    EXPECT_EQ(keysOf(mean), (std::vector<std::string>{"id", "paymentGetwayId", "paymentMeanId",
                                                      "paymentGetway", "paymentMean"}));
    EXPECT_TRUE(mean["paymentGetway"].is_null());
    EXPECT_EQ(mean["paymentMean"]["titleEn"], "Card");
}

TEST(MediaExtension, ExtensionFromNameOrSignature) {
    struct Case {
        std::optional<QString> name;
        QByteArray bytes;
        const char* expected;
    };
    const Case cases[] = {
        {"photo.JPEG", "\x89PNG....", "jpeg"},
        {"photo.", "\x89PNG", ""},
        {std::nullopt, QByteArray("\x89PNG\r\n", 6), "png"},
        {"", QByteArray("\x89PNG", 4), "png"},
        {std::nullopt, "\x89PN", "jpg"},
        {std::nullopt, "BM......", "bmp"},
        {std::nullopt, "MM.*", "tiff"},
        {std::nullopt, "GIF89a", "gif"},
        {std::nullopt, "RIFF....WEBPVP8 ", "webp"},
        {std::nullopt, "RIFF....WAVEfmt ", "jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getExtension(c.name, c.bytes), c.expected) << c.expected;
    MediaEntity media;
    media.markedForAddBytes = QList<qint64>{0x89, 0x50, 0x4E, 0x47, 0x0D};
    EXPECT_EQ(getExtension(media), "png");
}
