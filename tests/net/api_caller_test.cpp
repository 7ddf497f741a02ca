#include "net_fixture.h"

#include "api/endpoint_support.h"
#include "api/session_endpoints.h"

#include "support/log_capture.h"

#include <stdexcept>

using namespace velmora;
using namespace velmora::test;
using testbackend::Answer;
using testbackend::AuthRoutes;

TEST_F(NetTest, ClientErrorReportBody) {
    signIn();
    api::APICaller::setAppVersion(QStringLiteral("2.4.1"), 57);
    backend.setAnswer("POST", "/api/Core/ClientLog/Report", Answer::envelope(nullptr));
    QCoro::waitFor(api().logToServer("details", "StateError: bad", "UncaughtError"));
    const auto sent = backend.lastRequestTo("/api/Core/ClientLog/Report");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->json().dump(),
              R"j({"Level":"Error","Source":"UncaughtError","Message":"StateError: bad",)j"
              R"j("Details":"details","Route":null,"Platform":"windows","AppVersion":"2.4.1 (57)"})j");
    EXPECT_EQ(sent->header("authorization"), "Bearer login-token-1");
}

TEST_F(NetTest, ClientErrorReportCatchesWhatIsThrownInside) {
    signIn();
    LogCapture log("velmora.api.caller");
    net::layerHooks().localeName = []() -> QString { throw std::runtime_error("catalog gone"); };
    QCoro::waitFor(api().logToServer("d", "m", "s"));
    EXPECT_TRUE(log.contains("logToServer failed: catalog gone"));
    EXPECT_TRUE(backend.requestsTo("/api/Core/ClientLog/Report").isEmpty());
}

TEST_F(NetTest, MerchantEmailLoginStoresTheLoginToken) {
    const auto r = QCoro::waitFor(api().session().merchantEmailLogin("demo@velmora.test", "Demo123456"));
    ASSERT_FALSE(r.failed());
    ASSERT_TRUE(r.entity());
    const QString token = *r.entity()->tokenString;
    EXPECT_TRUE(auth.isIssuedLoginToken(token));
    EXPECT_EQ(secrets.read(QStringLiteral("JjLiikVlhfyHjivd7_Token")), token);
    EXPECT_TRUE(net::SessionState::instance().isSignedIn());

    const Json claims = AuthRoutes::jwtClaims(token);
    EXPECT_EQ(claims["MerchantID"], "1001");
    EXPECT_EQ(claims["services"], "Ecommerce, WhatsApp");
    EXPECT_EQ(claims["IsImpersonating"], false);
    EXPECT_TRUE(claims["exp"].is_number_integer());

    const auto sent = backend.lastRequestTo("/api/Auth/Identity/MerchantEmailLogin");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->json().dump(), R"({"email":"demo@velmora.test","password":"Demo123456","userTypeId":2})");
    EXPECT_TRUE(auth.isIssuedApplicationToken(QString::fromUtf8(sent->header("authorization").mid(7))));
    EXPECT_TRUE(feedback.errors.isEmpty());

    // The next call goes out with the new login token.
    backend.setAnswer("GET", "/api/after", Answer::envelope(1));
    ASSERT_TRUE(call("/api/after").ok());
    EXPECT_EQ(backend.lastRequestTo("/api/after")->header("authorization"), "Bearer " + token.toUtf8());
}

TEST_F(NetTest, ARefusedSignInShowsOneToastAndStoresNothing) {
    const auto r = QCoro::waitFor(api().session().merchantEmailLogin("demo@velmora.test", "wrong-password1"));
    ASSERT_TRUE(r.failed());
    // The interface is in Arabic, and so is the server's refusal.
    EXPECT_EQ(r.message(), "البريد الإلكتروني أو كلمة المرور غير صحيحة");
    EXPECT_EQ(feedback.errorTexts(), QStringList({"البريد الإلكتروني أو كلمة المرور غير صحيحة"}));
    EXPECT_FALSE(secrets.read(QStringLiteral("JjLiikVlhfyHjivd7_Token")));
    EXPECT_FALSE(net::SessionState::instance().isSignedIn());
}

TEST_F(NetTest, LangParamFollowsTheCatalogLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"ar", "ar"}, {"ar_OM", "ar"}, {"en", "en"}, {"en_US", "en"}, {"fr", "en"}};
    for (const auto& [locale, expected] : cases) {
        net::layerHooks().localeName = [l = QString::fromLatin1(locale)] { return l; };
        EXPECT_EQ(api::languageParam(), QLatin1String(expected)) << locale;
    }
}
