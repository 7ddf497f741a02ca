#include "session/enabled_services.h"
#include "session/jwt_utils.h"

#include <QByteArray>

#include <gtest/gtest.h>

using velmora::session::EnabledServices;
using velmora::session::JwtUtils;

namespace {

QString tokenWith(const char* payload) {
    const auto part = [](const QByteArray& b) {
        return QString::fromLatin1(
            b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    return part(R"({"alg":"none"})") + u'.' + part(payload) + QStringLiteral(".sig");
}

} // namespace

TEST(JwtUtils, ServicesAndMerchantFromTheClaims) {
    struct Case {
        const char* payload;
        QStringList services;
        std::optional<qint64> merchant;
    };
    const Case cases[] = {
        {R"({"services":"Ecommerce, WhatsApp","MerchantID":"42"})", {"ecommerce", "whatsapp"}, 42},
        {R"({"services":"whatsapp,,","MerchantID":7})", {"whatsapp"}, 7},
        {R"({"services":["ecommerce"],"MerchantID":"x1"})", {"[ecommerce]"}, std::nullopt},
        {R"({"MerchantID":null})", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        const Json payload = JwtUtils::decodePayload(tokenWith(c.payload));
        EXPECT_EQ(JwtUtils::services(payload), c.services) << c.payload;
        EXPECT_EQ(JwtUtils::merchantId(payload), c.merchant) << c.payload;
    }
    for (const QString& bad :
         {QStringLiteral("a.b"), QStringLiteral("a.!!!.c"), QStringLiteral("x.eyJ.y"), QString()})
        EXPECT_EQ(JwtUtils::decodePayload(bad), Json::object()) << bad.toStdString();
}

TEST(EnabledServices, TestsAndServerReplacement) {
    auto& services = EnabledServices::instance();
    services.loadFromToken(tokenWith(R"({"services":"whatsapp"})"));
    EXPECT_TRUE(services.isMessagingOnly());
    services.loadFromToken(tokenWith(R"({"services":"Ecommerce, WhatsApp"})"));
    EXPECT_TRUE(services.hasEcommerce());
    EXPECT_TRUE(services.hasWhatsapp());
    EXPECT_FALSE(services.isMessagingOnly());

    EXPECT_FALSE(
        services.applyServerServices(QStringList{"whatsapp", "ecommerce"})); // same set, order ignored
    EXPECT_FALSE(services.applyServerServices(std::nullopt));
    EXPECT_FALSE(services.applyServerServices(QStringList{}));
    EXPECT_TRUE(services.applyServerServices(QStringList{"ecommerce"}));
    EXPECT_EQ(services.list(), QStringList{"ecommerce"});
    EXPECT_FALSE(services.applyServerServices(QStringList{"ecommerce", "ecommerce"}));

    services.loadFromToken({});
    EXPECT_TRUE(services.list().isEmpty());
    EXPECT_FALSE(services.merchantId());
}
