#include "models/commerce/discount_records.h"
#include "models/store/account_records.h"
#include "models/store/addition_records.h"
#include "models/store/bank_account_records.h"
#include "models/store/company_records.h"
#include "models/store/dashboard_start_records.h"
#include "models/store/display_currency_records.h"
#include "models/store/messaging_plan_records.h"
#include "models/store/notification_records.h"
#include "models/store/payment_records.h"
#include "models/store/seo_records.h"
#include "models/store/subscription_records.h"
#include "models/store/team_records.h"
#include "models/store/token_entity.h"
#include "models/store/wallet_records.h"

#include "core/session_facts.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace velmora;
using velmora::test::j;
using velmora::test::keysOf;

namespace {

// Sets the interface locale and the stored language for one test, and puts the start-up values back.
class LanguageScope {
public:
    LanguageScope(const QString& locale, std::optional<QString> storedLanguage) {
        SessionFacts::setCurrentLocale(locale);
        SessionFacts::setCurrentLanguageCode(storedLanguage);
    }
    ~LanguageScope() { SessionFacts::reset(); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
};

} // namespace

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
    {
        LanguageScope english(QStringLiteral("en"), std::nullopt);
        EXPECT_EQ(gateway.getLocalizedName(), QStringLiteral("Bank"));
    }
    LanguageScope arabic(QStringLiteral("ar"), std::nullopt);
    EXPECT_FALSE(gateway.getLocalizedName());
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
    const auto invite = InviteInfoEntity::fromJson(j(R"({"token": "inv-7731", "email": "a@b.c"})"));
    EXPECT_EQ(invite.toJson()["token"], "inv-7731");
    EXPECT_FALSE(invite.toString().contains(QStringLiteral("inv-7731")));
    EXPECT_TRUE(invite.toString().contains(QStringLiteral("a@b.c")));
}

TEST(TeamRecords, LevelsAreAMapOfIntegers) {
    const auto permissions = MyPermissionsEntity::fromJson(
        j(R"({"levels": {"core.wallet": "2", "ecommerce.orders": 1, "x": 1.9}})"));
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

TEST(StoreRecords, LocalizedAccessorsPickTheirLanguage) {
    const auto notification =
        DashNotificationEntity::fromJson(j(R"({"titleEn": "Hi", "descriptionAr": "نص"})"));
    const auto plan = SubscriptionPlanEntity::fromJson(j(R"({"nameEn": "Pro", "localizedName": "Pro"})"));
    const auto item = SeoItemEntity::fromJson(j(R"({"nameEn": "Shoes", "nameAr": "  "})"));
    {
        // Notifications follow the stored language, the plan name the interface locale.
        LanguageScope scope(QStringLiteral("ar"), QStringLiteral("en"));
        EXPECT_EQ(notification.localizedTitle(), QStringLiteral("Hi"));
        EXPECT_FALSE(notification.localizedDescription());
        EXPECT_FALSE(plan.displayName());
        // The SEO name falls back to the other language when the chosen one is blank.
        EXPECT_EQ(item.localizedName(), QStringLiteral("Shoes"));
    }
    for (const std::optional<QString>& stored :
         {std::optional<QString>(QStringLiteral("EN")), std::optional<QString>(QStringLiteral("ar")),
          std::optional<QString>()}) {
        LanguageScope scope(QStringLiteral("en"), stored);
        EXPECT_FALSE(notification.localizedTitle());
        EXPECT_EQ(notification.localizedDescription(), QStringLiteral("نص"));
        EXPECT_EQ(plan.displayName(), QStringLiteral("Pro"));
    }
    EXPECT_EQ(SeoItemEntity().localizedName(), QString());
}

TEST(AdditionRecords, LineTitleIsNameAndQuantity) {
    struct Case {
        const char* line;
        const char* locale;
        const char* title;
    };
    const Case cases[] = {
        {R"({"nameEn": "Branches", "nameAr": "فروع", "quantity": 2})", "en", "Branches (2)"},
        {R"({"nameEn": "Branches", "nameAr": "فروع", "quantity": 2})", "ar", "فروع (2)"},
        {R"({})", "en", " (0)"},
        {R"({"nameEn": "Branches", "quantity": 3})", "ar", " (3)"},
    };
    for (const auto& c : cases) {
        LanguageScope scope(QString::fromLatin1(c.locale), std::nullopt);
        EXPECT_EQ(AdditionLineEntity::fromJson(j(c.line)).title(), QString::fromUtf8(c.title))
            << c.line << " " << c.locale;
    }
    EXPECT_EQ(AdditionEntity().localizedName(), QString());
}

TEST(WalletRecords, MovementKindLabels) {
    const auto label = [](const char* movement) {
        return WalletTransactionEntity::fromJson(j(movement)).typeLabel();
    };
    EXPECT_EQ(label(R"({"typeID": 1})"), QStringLiteral("Wallet top-up"));
    EXPECT_EQ(label(R"({"typeID": "16"})"), QStringLiteral("Subscription additions"));
    EXPECT_EQ(label(R"({"typeID": 17})"), QStringLiteral("Other (#17)"));
    EXPECT_EQ(label(R"({})"), QStringLiteral("Other (#-)"));
    const auto keyed =
        WalletTransactionEntity::fromJson(j(R"({"typeID": 4})")).typeLabel([](std::string_view key) {
            return QString::fromUtf8(key.data(), qsizetype(key.size()));
        });
    EXPECT_EQ(keyed, QStringLiteral("WALLETVIEW_typeDeliveryReserve"));
    EXPECT_EQ(WalletTransactionEntity::fromJson(j(R"({"typeID": 17})")).toJson()["typeID"], 17);
}

TEST(CompanyRecords, ProfileConversion) {
    // One bad element of a list fails the whole profile, also when it arrives nested.
    const Json badServices = j(R"({"id": 3, "activeServices": ["ecommerce", null]})");
    EXPECT_THROW((void)CompanyEntity::fromJson(badServices), ConversionError);
    EXPECT_FALSE(jsonConvert().convert<CompanyEntity>(badServices));
    EXPECT_FALSE(
        AdminEntity::fromJson(Json{{"userID", 1}, {"merchantCompany", badServices}}).merchantCompany);

    // A currency that is no object leaves only that key unset.
    const auto profile = CompanyEntity::fromJson(
        j(R"({"id": 3, "name": "Shop", "currency": "OMR", "currencyCode": "OMR", "mainOfficeLat": "23.5",
              "country": {"countryCode": "OM"}, "activeServices": ["ecommerce", "whatsapp"]})"));
    EXPECT_FALSE(profile.currency);
    EXPECT_EQ(profile.currencyCode, QStringLiteral("OMR"));
    EXPECT_EQ(profile.mainOfficeLat, 23.5);
    EXPECT_EQ(profile.country->countryCode, QStringLiteral("OM"));
    EXPECT_EQ(profile.activeServices, (QStringList{QStringLiteral("ecommerce"), QStringLiteral("whatsapp")}));
    const Json written = profile.toJson();
    EXPECT_TRUE(written["currency"].is_null());
    EXPECT_TRUE(written["dashColor"].is_null());
    EXPECT_EQ(written["country"]["countryCode"], "OM");

    // The short merchant record holds the same value as received.
    EXPECT_EQ(MerchantEntity::fromJson(j(R"({"mainOfficeLat": "23.5"})")).toJson()["mainOfficeLat"], "23.5");
    // Only the exact key fills the user id.
    EXPECT_FALSE(AdminEntity::fromJson(j(R"({"userId": 5})")).userID);
}

TEST(DashboardStartRecords, PartsStayUndecodedAndDatesAreParsed) {
    const auto bundle =
        DashboardStartEntity::fromJson(j(R"({"profile": "not an object", "store": {"ok": true, "value": "x"},
              "permissions": {"value": {"levels": {"a": null}}}})"));
    EXPECT_FALSE(bundle.profile);
    ASSERT_TRUE(bundle.store);
    EXPECT_EQ(bundle.store->ok, true);
    EXPECT_EQ(*bundle.store->value, "x");
    ASSERT_TRUE(bundle.permissions);
    EXPECT_FALSE(bundle.permissions->ok);

    const auto item =
        StatisticsItemEntity::fromJson(j(R"({"fromDate": "2024-05-01T10:00:00Z", "toDate": "soon"})"));
    ASSERT_TRUE(item.fromDate);
    EXPECT_EQ(item.fromDate->timeSpec(), Qt::UTC);
    EXPECT_EQ(item.toJson()["fromDate"], "2024-05-01T10:00:00.000Z");
    EXPECT_FALSE(item.toDate);

    EXPECT_EQ(StoreChecklistItemEntity::fromJson(j(R"({"done": "true"})")).done, true);
    EXPECT_FALSE(StoreChecklistItemEntity::fromJson(j(R"({})")).done);
    EXPECT_THROW((void)StoreChecklistEntity::fromJson(j(R"({"items": [{"key": "no_products"}, null]})")),
                 ConversionError);
}

TEST(PaymentRecords, GatewayMeanPairsWriteAlike) {
    const Json pair = j(R"({"id": 1, "paymentGetwayId": 4, "paymentMeanId": 8,
                            "paymentGetway": {"id": 4, "paymentMeans": []}, "paymentMean": {"id": 8}})");
    EXPECT_EQ(GetwayMeanEntity::fromJson(pair).toJson(), GatewayMeanEntity::fromJson(pair).toJson());
    const auto mean = MerchantPaymentMeanEntity::fromJson(j(
        R"({"merchantPaymentGetway": [1, "a"], "getwayMean": {"id": 2}, "codFees": [{"countryCode": "SA", "fee": 2}],
              "deliveryCountries": [{"countryCode": "SA"}]})"));
    const Json written = mean.toJson();
    EXPECT_EQ(written["merchantPaymentGetway"], j(R"([1, "a"])"));
    EXPECT_EQ(written["codFees"][0].dump(), R"({"countryCode":"SA","fee":2.0})");
    EXPECT_EQ(written["getwayMean"]["id"], 2);
}
