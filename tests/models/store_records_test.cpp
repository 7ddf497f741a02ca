#include "models/store/addition_records.h"
#include "models/store/display_currency_records.h"
#include "models/store/messaging_plan_records.h"
#include "models/store/notification_records.h"
#include "models/store/payment_records.h"
#include "models/store/seo_records.h"
#include "models/store/subscription_records.h"
#include "models/store/team_records.h"
#include "models/store/token_entity.h"
#include "models/store/wallet_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace velmora;

namespace {

Json j(const char* text) {
    return Json::parse(text);
}

std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

template <class T> Json emptyWritten() {
    return T::fromJson(Json::object()).toJson();
}

struct EmptyCase {
    const char* record;
    std::function<Json()> written;
    std::size_t keys;
    const char* first;
    const char* last;
};

} // namespace

// A record built from {} writes every key of its table, null, in table order: the count and the ends of
// the table catch a dropped, doubled or misplaced key.
TEST(StoreRecords, EmptyObjectWritesTheWholeTable) {
    const EmptyCase cases[] = {
        {"TokenEntity", emptyWritten<TokenEntity>, 2, "tokenString", "expireDate"},
        {"CurrencyEntity", emptyWritten<CurrencyEntity>, 7, "currencyID", "decimalPlaces"},
        {"WalletEntity", emptyWritten<WalletEntity>, 6, "id", "updatedAt"},
        {"WalletTransactionEntity", emptyWritten<WalletTransactionEntity>, 14, "id", "addedBy"},
        {"PaymentGatewayEntity", emptyWritten<PaymentGatewayEntity>, 15, "id", "supportedCurrencyCodes"},
        {"PaymentMeanEntity", emptyWritten<PaymentMeanEntity>, 6, "id", "isActive"},
        {"MerchantPaymentGetwayEntity", emptyWritten<MerchantPaymentGetwayEntity>, 15, "id",
         "merchantPaymentMeans"},
        {"CodCountryFeeEntity", emptyWritten<CodCountryFeeEntity>, 2, "countryCode", "fee"},
        {"GetwayMeanEntity", emptyWritten<GetwayMeanEntity>, 5, "id", "paymentMean"},
        {"MerchantPaymentMeanPaymentMean", emptyWritten<MerchantPaymentMeanPaymentMean>, 6, "id",
         "description"},
        {"EncryptedEntity", emptyWritten<EncryptedEntity>, 3, "data", "link"},
        {"SavedPaymentMethodEntity", emptyWritten<SavedPaymentMethodEntity>, 8, "id", "isDefault"},
        {"DashNotificationEntity", emptyWritten<DashNotificationEntity>, 9, "id", "category"},
        {"AppVersionEntity", emptyWritten<AppVersionEntity>, 9, "id", "isCurrentMaximum"},
        {"BugLogEntity", emptyWritten<BugLogEntity>, 5, "id", "dep"},
        {"SeoSettingsEntity", emptyWritten<SeoSettingsEntity>, 6, "id", "indexNowKey"},
        {"SeoHealthEntity", emptyWritten<SeoHealthEntity>, 7, "productsTotal", "coveragePercent"},
        {"SeoItemEntity", emptyWritten<SeoItemEntity>, 11, "id", "hasCustomSeo"},
        {"SeoItemListEntity", emptyWritten<SeoItemListEntity>, 4, "items", "overallCount"},
        {"TeamMemberEntity", emptyWritten<TeamMemberEntity>, 13, "userId", "canManage"},
        {"RoleEntity", emptyWritten<RoleEntity>, 10, "id", "canEdit"},
        {"PermissionAreaEntity", emptyWritten<PermissionAreaEntity>, 8, "areaKey", "maxGrantableLevel"},
        {"MyPermissionsEntity", emptyWritten<MyPermissionsEntity>, 6, "isOwner", "levels"},
        {"ServiceSeatsEntity", emptyWritten<ServiceSeatsEntity>, 5, "service", "memberUserIds"},
        {"SubscriptionPlanEntity", emptyWritten<SubscriptionPlanEntity>, 41, "id", "supportRatings"},
        {"SubscriptionPlanCountryPriceEntity", emptyWritten<SubscriptionPlanCountryPriceEntity>, 9, "id", "starterCredit"},
        {"NewSubscriptionPriceEntity", emptyWritten<NewSubscriptionPriceEntity>, 10, "price", "walletCanPay"},
        {"MerchantSubscriptionEntity", emptyWritten<MerchantSubscriptionEntity>, 13, "currentSubscriptionPlanID", "ordersWaitingToConfirm"},
        {"SubscriptionBillingEntity", emptyWritten<SubscriptionBillingEntity>, 8, "allowWalletAutoRenew", "missingDetails"},
        {"SubscriptionTotalEntity", emptyWritten<SubscriptionTotalEntity>, 8, "planId", "currencyDecimals"},
        {"AdditionsEntity", emptyWritten<AdditionsEntity>, 12, "service", "additions"},
        {"AdditionEntity", emptyWritten<AdditionEntity>, 10, "typeId", "minimum"},
        {"AdditionsQuoteEntity", emptyWritten<AdditionsQuoteEntity>, 5, "payNow", "walletCurrencyDecimals"},
        {"WhatsAppMyPlanEntity", emptyWritten<WhatsAppMyPlanEntity>, 8, "planType", "walletCurrencyCode"},
        {"MessagingSubscriptionPageEntity", emptyWritten<MessagingSubscriptionPageEntity>, 13, "currentPlanType", "plans"},
        {"MessagingPlanCardEntity", emptyWritten<MessagingPlanCardEntity>, 15, "planType", "features"},
        {"MessagingMonthlyTotalEntity", emptyWritten<MessagingMonthlyTotalEntity>, 7, "baseFee", "currencyDecimals"},
        {"WhatsAppDowngradePreviewEntity", emptyWritten<WhatsAppDowngradePreviewEntity>, 9, "canDowngrade", "paidExtraSeats"},
        {"DisplayCurrencySettingEntity", emptyWritten<DisplayCurrencySettingEntity>, 19, "currencyId", "rateWarning"},
        {"DisplayCurrencySettingsEntity", emptyWritten<DisplayCurrencySettingsEntity>, 4, "baseCurrencyId", "currencies"},
    };
    for (const auto& c : cases) {
        const Json written = c.written();
        const auto keys = keysOf(written);
        ASSERT_EQ(keys.size(), c.keys) << c.record;
        EXPECT_EQ(keys.front(), c.first) << c.record;
        EXPECT_EQ(keys.back(), c.last) << c.record;
        for (const auto& [key, value] : written.items())
            EXPECT_TRUE(value.is_null()) << c.record << " " << key;
    }
}

TEST(PaymentRecords, GatewayKeysRoundTripButAreNeverShown) {
    const Json input = j(R"({"id": 7, "paymentGetwayID": 3, "encryptedKey1Value": "enc-AAA==",
        "encryptedKey2Value": "enc-BBB==", "encryptedKey3Value": "enc-CCC==", "hasKey1Value": true})");
    const auto gateway = MerchantPaymentGetwayEntity::fromJson(input);
    const Json written = gateway.toJson();
    EXPECT_EQ(written["encryptedKey1Value"], "enc-AAA==");
    EXPECT_EQ(written["encryptedKey2Value"], "enc-BBB==");
    EXPECT_EQ(written["encryptedKey3Value"], "enc-CCC==");
    const QString text = gateway.toString();
    EXPECT_FALSE(text.contains(QStringLiteral("enc-"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(R"("hasKey1Value":true)")));
    EXPECT_TRUE(text.contains(QStringLiteral(R"("encryptedKey2Value":"***")")));
}

TEST(PaymentRecords, GatewayCarriesAsReceivedValuesAndStrictLists) {
    const auto gateway = PaymentGatewayEntity::fromJson(
        j(R"({"uploadFile": {"a": [1, 2.0]}, "shouldUploadPhoto": "yes", "paymentMeans": [],
              "paymentMeansIDs": [1, "2"]})"));
    const Json written = gateway.toJson();
    EXPECT_EQ(written["uploadFile"].dump(), R"({"a":[1,2.0]})");
    EXPECT_EQ(written["shouldUploadPhoto"], "yes");
    EXPECT_EQ(written["paymentMeans"], Json::array());
    EXPECT_EQ(written["paymentMeansIDs"], j("[1, 2]"));

    for (const char* bad : {R"({"paymentMeans": "x"})", R"({"paymentMeans": [{"id": 1}, null]})"}) {
        EXPECT_THROW((void)PaymentGatewayEntity::fromJson(j(bad)), ConversionError) << bad;
        EXPECT_FALSE(jsonConvert().convert<PaymentGatewayEntity>(j(bad))) << bad;
    }
}

TEST(PaymentRecords, SwitchedOnMeansKeepOnlyPaymentMeanKeys) {
    const auto gateway = MerchantPaymentGetwayEntity::fromJson(j(
        R"({"merchantPaymentMeans": [{"id": 8, "paymentMeanID": 8, "codIncrease": 1.5, "titleEn": "Card"}]})"));
    const Json mean = gateway.toJson()["merchantPaymentMeans"][0];
    EXPECT_EQ(keysOf(mean), (std::vector<std::string>{"id", "paymentMeanCode", "titleEn", "titleAr",
                                                      "description", "isActive"}));
    EXPECT_EQ(mean["titleEn"], "Card");
}

TEST(PaymentRecords, LocalizedNameHasNoFallBack) {
    const auto gateway =
        PaymentGatewayEntity::fromJson(j(R"({"getwayNameEn": "Bank", "localizedName": "B"})"));
    EXPECT_EQ(gateway.getLocalizedName(QStringLiteral("en")), QStringLiteral("Bank"));
    EXPECT_FALSE(gateway.getLocalizedName(QStringLiteral("ar")));
}

TEST(WalletRecords, CurrencyIsCarriedInMovementsButReadInTheWallet) {
    for (const char* currency : {R"("OMR")", R"({"currencyCode": "OMR"})"}) {
        const std::string input =
            std::string(R"({"currency": )") + currency + R"(, "addedBy": )" + currency + "}";
        const Json written = WalletTransactionEntity::fromJson(Json::parse(input)).toJson();
        EXPECT_EQ(written["currency"], Json::parse(currency));
        EXPECT_EQ(written["addedBy"], Json::parse(currency));
        EXPECT_TRUE(written["amountCredited"].is_null());
    }
    EXPECT_FALSE(WalletEntity::fromJson(j(R"({"currency": "OMR", "id": 1})")).currency);
    const auto wallet =
        WalletEntity::fromJson(j(R"({"currency": {"currencyCode": "OMR", "exchangeRate": 1}})"));
    ASSERT_TRUE(wallet.currency);
    EXPECT_EQ(wallet.toJson()["currency"]["exchangeRate"].dump(), "1.0");
}

TEST(TokenRecord, MissingExpiryIsNullAndTheTokenIsMasked) {
    const auto token = TokenEntity::fromJson(j(R"({"tokenString": "eyJ.secret.sig"})"));
    EXPECT_EQ(token.toJson().dump(), R"({"tokenString":"eyJ.secret.sig","expireDate":null})");
    EXPECT_FALSE(token.toString().contains(QStringLiteral("eyJ")));
}

TEST(TeamRecords, LevelsAreAMapOfIntegers) {
    const auto permissions =
        MyPermissionsEntity::fromJson(j(R"({"levels": {"core.wallet": "2", "ecommerce.orders": 1, "x": 1.9}})"));
    ASSERT_TRUE(permissions.levels);
    EXPECT_EQ(permissions.levels->value(QStringLiteral("core.wallet")), 2);
    EXPECT_EQ(permissions.levels->value(QStringLiteral("ecommerce.orders")), 1);
    EXPECT_EQ(permissions.levels->value(QStringLiteral("x")), 1);
    EXPECT_FALSE(permissions.levels->contains(QStringLiteral("ecommerce.products")));
    EXPECT_EQ(permissions.toJson()["levels"]["core.wallet"], 2);

    EXPECT_FALSE(MyPermissionsEntity::fromJson(j(R"({"levels": null, "isOwner": true})")).levels);
    for (const char* bad : {R"({"levels": {"core.wallet": null}})", R"({"levels": {"core.wallet": "edit"}})",
                            R"({"levels": [2]})", R"({"levels": "core.wallet"})"}) {
        EXPECT_THROW((void)MyPermissionsEntity::fromJson(j(bad)), ConversionError) << bad;
        EXPECT_FALSE(jsonConvert().convert<MyPermissionsEntity>(j(bad))) << bad;
    }
    EXPECT_THROW((void)ServiceSeatsEntity::fromJson(j(R"({"memberUserIds": [1, null]})")), ConversionError);
}

TEST(StoreRecords, LocalizedAccessorsPickTheInterfaceLanguage) {
    const auto notification = DashNotificationEntity::fromJson(j(R"({"titleEn": "Hi", "descriptionAr": "نص"})"));
    EXPECT_EQ(notification.localizedTitle(QStringLiteral("en")), QStringLiteral("Hi"));
    EXPECT_FALSE(notification.localizedTitle(QStringLiteral("ar")));
    EXPECT_FALSE(notification.localizedTitle(QStringLiteral("EN")));
    EXPECT_EQ(notification.localizedDescription(QStringLiteral("ar")), QStringLiteral("نص"));

    const auto plan = SubscriptionPlanEntity::fromJson(j(R"({"nameEn": "Pro", "localizedName": "Pro"})"));
    EXPECT_EQ(plan.displayName(QStringLiteral("en")), QStringLiteral("Pro"));
    EXPECT_FALSE(plan.displayName(QStringLiteral("ar")));

    // The SEO name falls back to the other language when the chosen one is blank.
    const auto item = SeoItemEntity::fromJson(j(R"({"nameEn": "Shoes", "nameAr": "  "})"));
    EXPECT_EQ(item.localizedName(QStringLiteral("ar")), QStringLiteral("Shoes"));
    EXPECT_EQ(SeoItemEntity().localizedName(QStringLiteral("en")), QString());
}

TEST(AdditionRecords, LineTitleIsNameAndQuantity) {
    struct Case {
        const char* line;
        const char* language;
        const char* title;
    };
    const Case cases[] = {
        {R"({"nameEn": "Branches", "nameAr": "فروع", "quantity": 2})", "en", "Branches (2)"},
        {R"({"nameEn": "Branches", "nameAr": "فروع", "quantity": 2})", "ar", "فروع (2)"},
        {R"({})", "en", " (0)"},
        {R"({"nameEn": "Branches", "quantity": 3})", "ar", " (3)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdditionLineEntity::fromJson(j(c.line)).title(QString::fromLatin1(c.language)), QString::fromUtf8(c.title))
            << c.line << " " << c.language;
    EXPECT_EQ(AdditionEntity().localizedName(QStringLiteral("en")), QString());
}

TEST(WalletRecords, MovementKindLabels) {
    const auto label = [](const char* movement) { return WalletTransactionEntity::fromJson(j(movement)).typeLabel(); };
    EXPECT_EQ(label(R"({"typeID": 1})"), QStringLiteral("Wallet top-up"));
    EXPECT_EQ(label(R"({"typeID": "16"})"), QStringLiteral("Subscription additions"));
    EXPECT_EQ(label(R"({"typeID": 17})"), QStringLiteral("Other (#17)"));
    EXPECT_EQ(label(R"({})"), QStringLiteral("Other (#-)"));
    const auto keyed = WalletTransactionEntity::fromJson(j(R"({"typeID": 4})")).typeLabel([](std::string_view key) {
        return QString::fromUtf8(key.data(), qsizetype(key.size()));
    });
    EXPECT_EQ(keyed, QStringLiteral("WALLETVIEW_typeDeliveryReserve"));
    EXPECT_EQ(WalletTransactionEntity::fromJson(j(R"({"typeID": 17})")).toJson()["typeID"], 17);
}
