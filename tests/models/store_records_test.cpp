#include "models/store/payment_records.h"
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
