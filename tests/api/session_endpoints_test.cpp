#include "api_fixture.h"

#include "api/session_endpoints.h"

#include <QTimeZone>

#include <cstdlib>
#include <ctime>

using namespace velmora;
using namespace velmora::api;
using namespace velmora::test;
using testbackend::Answer;

TEST_F(ApiTest, BugLogIsTheFirstPageOfABareList) {
    backend.setAnswer("GET", "/api/Other/GetBugLog",
                      Answer::json(Json::array({{{"id", 1}, {"description", "x"}}, {{"id", 2}}})));
    const auto r = QCoro::waitFor(api().session().getBugLog());
    ASSERT_FALSE(r.failed());
    ASSERT_EQ(r.entity()->size(), 2);
    EXPECT_EQ(r.entity()->at(1).id, 2);
    EXPECT_EQ(only().target(), "/api/Other/GetBugLog?pageIndex=0&pageSize=100");
}

TEST_F(ApiTest, VersionCheckInTheBackgroundSendsTheBarePathAndShowsNothing) {
    APICaller::setAppVersion(QStringLiteral("2.4 beta"), 57);
    backend.setAnswer("GET", "/api/Core/AppVersion/GetMerchantDashboardAppVersions",
                      Answer::envelope(nullptr, false, "Old"));
    const auto quiet = QCoro::waitFor(api().session().checkLatestDashboardAppVersion(true));
    EXPECT_EQ(quiet.success(), false); // handed back, not shown
    EXPECT_EQ(only().target(), "/api/Core/AppVersion/GetMerchantDashboardAppVersions");
    backend.setAnswer("GET", "/api/Core/AppVersion/GetMerchantDashboardAppVersions", Answer::withStatus(500));
    EXPECT_TRUE(QCoro::waitFor(api().session().checkLatestDashboardAppVersion(true)).failed());
    EXPECT_TRUE(feedback.errors.isEmpty());

    backend.clearRequests();
    backend.setAnswer("GET", "/api/Core/AppVersion/GetMerchantDashboardAppVersions",
                      Answer::envelope(nullptr, false, "Old"));
    EXPECT_TRUE(QCoro::waitFor(api().session().checkLatestDashboardAppVersion()).failed());
    EXPECT_EQ(only().target(),
              "/api/Core/AppVersion/"
              "GetMerchantDashboardAppVersions?platform=windows&buildNo=57&versionName=2.4+beta");
    EXPECT_EQ(feedback.errorTexts(), QStringList{"Old"});
    EXPECT_EQ(only().header("authorization"), "Bearer login-token-1");
}

TEST(DashStatisticsBody, ConversionWindowSpansFiveCalendarMonths) {
    const QDate first(2025, 3, 1), last(2025, 3, 15);
    const Json body = dashStatisticsBody(first, last, QDate(2025, 3, 15), 240);
    const Json chosen{{"FromDate", "2025-03-01"}, {"ToDate", "2025-03-15"}};
    EXPECT_EQ(body["conversionRate"].dump(), R"([{"FromDate":"2024-11-01","ToDate":"2025-03-31"}])");
    EXPECT_EQ(body["ordersCount"], chosen);
    EXPECT_EQ(body["grossSalesValue"], Json::array({chosen}));
    EXPECT_EQ(body["TzOffsetMinutes"], 240);
    std::vector<std::string> keys;
    for (const auto& [k, v] : body.items())
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "ordersCount", "returnOrdersCount", "newVisitorsCount", "returnedVisitorsCount",
                        "salesAfterDiscountsValue", "grossSalesValue", "netSalesValue", "conversionRate",
                        "topSalesByProducts", "salesByClassifications", "TzOffsetMinutes"}));
    // February of a leap year and a window across the year's end.
    EXPECT_EQ(dashStatisticsBody(first, last, QDate(2024, 2, 10), 0)["conversionRate"].dump(),
              R"([{"FromDate":"2023-10-01","ToDate":"2024-02-29"}])");
}

TEST_F(ApiTest, DashStatisticsSendsTheLocalZoneOffset) {
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", "Asia/Muscat");
    tzset();
    backend.setAnswer("POST", "/api/Statistics/GetDashStatistics", Answer::envelope(Json::object()));
    const auto r = QCoro::waitFor(api().session().getDashStatistics(
        QDateTime(QDate(2025, 3, 1), QTime(0, 0)), QDateTime(QDate(2025, 3, 15), QTime(0, 0))));
    if (previous.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", previous);
    tzset();
    ASSERT_FALSE(r.failed());
    EXPECT_EQ(only().json()["TzOffsetMinutes"], 240);
    EXPECT_EQ(only().json()["ordersCount"].dump(), R"({"FromDate":"2025-03-01","ToDate":"2025-03-15"})");
}

TEST_F(ApiTest, SessionCallsWithRules) {
    // Invitation details: application token, the token encoded, nothing shown on failure.
    backend.setAnswer("GET", "/api/Core/Team/GetInviteInfo", Answer::envelope(nullptr, false, "Expired", 7));
    const auto invite = QCoro::waitFor(api().session().getInviteInfo(QStringLiteral("a+b/c=")));
    ASSERT_EQ(invite.success(), false);
    EXPECT_EQ(invite.errorCode(), 7);
    auto sent = backend.lastRequestTo("/api/Core/Team/GetInviteInfo");
    EXPECT_EQ(sent->query, "token=a%2Bb%2Fc%3D");
    EXPECT_EQ(sent->body, "{}");
    EXPECT_TRUE(auth.isIssuedApplicationToken(QString::fromUtf8(sent->header("authorization").mid(7))));

    backend.setAnswer("POST", "/api/Core/Team/AcceptInvite", Answer::envelope(nullptr));
    ASSERT_FALSE(
        QCoro::waitFor(api().session().acceptInvite(
                           {.token = "t", .newPassword = "pw", .firstName = "Sara", .lastName = QString()}))
            .failed());
    EXPECT_EQ(backend.lastRequestTo("/api/Core/Team/AcceptInvite")->json().dump(),
              R"({"token":"t","newPassword":"pw","firstName":"Sara","lastName":""})");

    backend.setAnswer("GET", "/api/Core/Location/GetCountries", Answer::envelope(Json::array()));
    ASSERT_FALSE(QCoro::waitFor(api().session().getSystemCountries(CountryTier::supported)).failed());
    EXPECT_EQ(backend.lastRequestTo("/api/Core/Location/GetCountries")->query,
              "tier=2&includeUnsupported=true");

    backend.setAnswer("POST", "/api/Core/Notification/UpdateFCMToken", Answer::envelope(nullptr));
    ASSERT_FALSE(
        QCoro::waitFor(
            api().session().updateFCMToken(
                {.installationId = "inst", .pushToken = "push", .platform = "windows", .languageCode = "ar"},
                APICaller::loginToken()))
            .failed());
    EXPECT_EQ(backend.lastRequestTo("/api/Core/Notification/UpdateFCMToken")->json().dump(),
              R"({"FCM_InstallationID":"inst","FCM_Token":"push","Platform":"windows","LanguageCode":"ar"})");

    // The start wizard: the price a JSON number, no second language a null.
    backend.setAnswer("POST", "/api/merchant/SubmitMerchantStartWizard", Answer::envelope(nullptr));
    ASSERT_FALSE(QCoro::waitFor(api().session().submitMerchantStartWizard({.countryCode = "OM",
                                                                           .cityCode = "MCT",
                                                                           .currencyId = 3,
                                                                           .fixedDeliveryPrice = 1.5,
                                                                           .isTransferEnabled = true,
                                                                           .trailingDomain = "dunes",
                                                                           .phoneNumber = "968",
                                                                           .primaryLanguage = "ar"}))
                     .failed());
    EXPECT_EQ(backend.lastRequestTo("/api/merchant/SubmitMerchantStartWizard")->json().dump(),
              R"({"CountryCode":"OM","CityCode":"MCT","CurrencyID":3,"FixedDeliveryPrice":1.5,)"
              R"("IsCashOnDeliveryEnabled":false,"IsTransferEnabled":true,"TrailingDomain":"dunes",)"
              R"("PhoneNo":"968","PrimaryLanguage":"ar","SecondaryLanguage":null})");
    EXPECT_TRUE(feedback.errors.isEmpty());
}

TEST_F(ApiTest, DashboardStartFailureGivesNoResponseAtAll) {
    backend.setAnswer("GET", "/api/Core/Merchant/GetDashboardStart", Answer::withStatus(500));
    EXPECT_EQ(QCoro::waitFor(api().session().getDashboardStart()), std::nullopt);
    EXPECT_TRUE(feedback.errors.isEmpty());
    backend.setAnswer("GET", "/api/Core/Merchant/GetDashboardStart",
                      Answer::envelope(nullptr, false, "Nope"));
    const auto failed = QCoro::waitFor(api().session().getDashboardStart());
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->failed());
    EXPECT_EQ(feedback.errorTexts(), QStringList{"Nope"});
}

TEST_F(ApiTest, GlobalSearchReadsOnlyAMap) {
    backend.setAnswer("POST", "/api/GlobalSearch/Search", Answer::envelope(Json::array({1, 2})));
    const auto list = QCoro::waitFor(api().session().globalSearch(QStringLiteral("shirt")));
    ASSERT_FALSE(list.failed());
    EXPECT_FALSE(list.entity());
    EXPECT_EQ(only().json().dump(), R"({"Text":"shirt","PerTypeLimit":6})");
    backend.setAnswer("POST", "/api/GlobalSearch/Search", Answer::envelope(Json::object()));
    const auto map = QCoro::waitFor(api().session().globalSearch(QStringLiteral("shirt")));
    ASSERT_FALSE(map.failed());
    EXPECT_TRUE(map.entity());
}

TEST_F(ApiTest, ActivateServiceStoresTheReturnedToken) {
    backend.setAnswer(
        "POST", "/api/Auth/Identity/ActivateService",
        Answer::envelope(Json{{"tokenString", "new-token"}, {"expireDate", "2099-01-01T00:00:00"}}));
    ASSERT_FALSE(QCoro::waitFor(api().session().activateService(QStringLiteral("whatsapp"))).failed());
    EXPECT_EQ(APICaller::loginToken().getToken(), "new-token");
}
