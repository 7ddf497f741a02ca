#include "api/session_endpoints.h"

#include "api/api_caller.h"
#include "api/endpoint_support.h"

#include <QLoggingCategory>
#include <QTimeZone>

Q_LOGGING_CATEGORY(lcSessionEndpoints, "velmora.api.session")

namespace velmora::api {

namespace {
QString day(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); } // Latin digits always
Json range(const QDate& from, const QDate& to) { return Json{{"FromDate", day(from)}, {"ToDate", day(to)}}; }
} // namespace

Json dashStatisticsBody(const QDate& first, const QDate& last, const QDate& today, int tzOffsetMinutes) {
    const QDate monthStart(today.year(), today.month(), 1);
    const QDate monthEnd = monthStart.addMonths(1).addDays(-1);
    const QDate windowStart = monthStart.addMonths(-4);
    const Json chosen = range(first, last);
    Json body = Json::object();
    body["ordersCount"] = chosen;
    body["returnOrdersCount"] = chosen;
    body["newVisitorsCount"] = chosen;
    body["returnedVisitorsCount"] = chosen;
    body["salesAfterDiscountsValue"] = Json::array({chosen});
    body["grossSalesValue"] = Json::array({chosen});
    body["netSalesValue"] = Json::array({chosen});
    body["conversionRate"] = Json::array({range(windowStart, monthEnd)});
    body["topSalesByProducts"] = Json::array({chosen});
    body["salesByClassifications"] = Json::array({chosen});
    body["TzOffsetMinutes"] = tzOffsetMinutes;
    return body;
}

QCoro::Task<APIResponse<IsSuccessEntity<TokenEntity>>> SessionEndpoints::merchantSignUp(QString email, QString password, QString serviceType) {
    Json body{{"email", email}, {"password", password}, {"serviceType", serviceType}};
    return envelope<TokenEntity>(Call::post(u"/api/Auth/Identity/MerchantEmailSignup", std::move(body)).withToken(APICaller::appToken()));
}

QCoro::Task<APIResponse<Untyped>> SessionEndpoints::merchantRequestPasswordReset(QString email) {
    return untyped(Call::post(u"/api/Auth/Identity/MerchantRequestPasswordReset", Json{{"Text", email}}).withToken(APICaller::appToken()));
}

QCoro::Task<APIResponse<IsSuccessEntity<InviteInfoEntity>>> SessionEndpoints::getInviteInfo(QString invitationToken) {
    return silent<InviteInfoEntity>(Call::get(u"/api/Core/Team/GetInviteInfo", Query().add(u"token", invitationToken))
                                        .withBody(Json::object())
                                        .withToken(APICaller::appToken()));
}

QCoro::Task<APIResponse<Untyped>> SessionEndpoints::acceptInvite(std::optional<QString> firstName, std::optional<QString> lastName,
                                                                  std::optional<QString> newPassword, QString invitationToken) {
    Json body{{"token", invitationToken}, {"newPassword", orNull(newPassword)}, {"firstName", orNull(firstName)}, {"lastName", orNull(lastName)}};
    return silentUntyped(Call::post(u"/api/Core/Team/AcceptInvite", std::move(body)).withToken(APICaller::appToken()));
}

QCoro::Task<APIResponse<IsSuccessEntity<TokenEntity>>> SessionEndpoints::activateService(QString serviceType) {
    Call call = Call::post(u"/api/Auth/Identity/ActivateService", Json{{"serviceType", serviceType}});
    auto response = co_await envelope<TokenEntity>(std::move(call));
    if (response.value && response.value->returnedValueEntity) {
        const TokenEntity& token = *response.value->returnedValueEntity;
        // The next requests must carry the token that names the new service.
        if (token.tokenString && token.expireDate) APICaller::loginToken().saveToken(*token.tokenString, *token.expireDate);
    }
    co_return response;
}

QCoro::Task<APIResponse<Untyped>> SessionEndpoints::updateFCMToken(QString installationId, QString pushToken, QString languageCode,
                                                                    QString platform, net::TokenObject token) {
    Json body{{"FCM_InstallationID", installationId}, {"FCM_Token", pushToken}, {"Platform", platform}, {"LanguageCode", languageCode}};
    return untyped(Call::post(u"/api/Core/Notification/UpdateFCMToken", std::move(body)).withToken(std::move(token)));
}

QCoro::Task<std::optional<APIResponse<IsSuccessEntity<DashboardStartEntity>>>> SessionEndpoints::getDashboardStart() {
    Call call = Call::get(u"/api/Core/Merchant/GetDashboardStart").unreported();
    const APIResponse<Json> raw = co_await send(std::move(call));
    // No response at all starts the post-login fallback on the single calls.
    if (!raw.ok()) co_return std::nullopt;
    co_return net::APIManager::instance().handleIsSuccessEntity<DashboardStartEntity>(raw);
}

QCoro::Task<APIResponse<IsSuccessEntity<CompanyEntity>>> SessionEndpoints::getCoreMerchantProfile() {
    return envelope<CompanyEntity>(Call::get(u"/api/Core/Merchant/GetMerchantCompanyProfile"));
}

QCoro::Task<APIResponse<CompanyEntity>> SessionEndpoints::getMerchantCompanyProfile() {
    return plain<CompanyEntity>(Call::get(u"/api/Merchant/getMerchantCompanyProfile"));
}

QCoro::Task<APIResponse<IsSuccessEntity<MyPermissionsEntity>>> SessionEndpoints::getMyPermissions(bool showFailMessage) {
    return envelope<MyPermissionsEntity>(Call::get(u"/api/Core/Team/GetMyPermissions").withBody(Json::object()), showFailMessage);
}

QCoro::Task<APIResponse<IsSuccessEntity<SetupStatusEntity>>> SessionEndpoints::getSetupStatus() {
    return envelope<SetupStatusEntity>(Call::get(u"/api/Core/Merchant/GetSetupStatus"));
}

QCoro::Task<APIResponse<Untyped>> SessionEndpoints::submitMerchantStartWizard(bool isTransferEnabled, QString cityCode, QString countryCode,
                                                                               qint64 currencyId, bool isCashOnDeliveryEnabled,
                                                                               double fixedDeliveryPrice, QString phoneNumber,
                                                                               QString primaryLanguage, std::optional<QString> secondaryLanguage,
                                                                               QString trailingDomain) {
    Json body{{"CountryCode", countryCode},
              {"CityCode", cityCode},
              {"CurrencyID", currencyId},
              {"FixedDeliveryPrice", fixedDeliveryPrice},
              {"IsCashOnDeliveryEnabled", isCashOnDeliveryEnabled},
              {"IsTransferEnabled", isTransferEnabled},
              {"TrailingDomain", trailingDomain},
              {"PhoneNo", phoneNumber},
              {"PrimaryLanguage", primaryLanguage},
              {"SecondaryLanguage", orNull(secondaryLanguage)}};
    return untyped(Call::post(u"/api/merchant/SubmitMerchantStartWizard", std::move(body)));
}

QCoro::Task<APIResponse<Untyped>> SessionEndpoints::completeInitialSetup(QString countryCode, std::optional<qint64> currencyId, QString phoneNumber) {
    Json body{{"CountryCode", countryCode}, {"CurrencyId", orNull(currencyId)}, {"PhoneNo", phoneNumber}};
    return untyped(Call::post(u"/api/Core/Merchant/CompleteInitialSetup", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<FullNotificationEntity>>> SessionEndpoints::getMerchantNotifications(qint64 pageIndex, qint64 pageSize) {
    return envelope<FullNotificationEntity>(
        Call::get(u"/api/Core/Notification/GetMerchantNotifications", Query().add(u"pageIndex", pageIndex).add(u"pageSize", pageSize)));
}

QCoro::Task<APIResponse<IsSuccessEntity<FullNotificationEntity>>> SessionEndpoints::getAllMerchantNotifications() {
    return envelope<FullNotificationEntity>(Call::get(u"/api/Core/Notification/GetMerchantNotifications"));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<DashNotificationEntity>>>> SessionEndpoints::markNotificationsAsRead(QList<qint64> notificationIds) {
    return envelope<QList<DashNotificationEntity>>(
        Call::post(u"/api/Core/Notification/MarkNotificationsAsRead", Json{{"IDs", idList(notificationIds)}}));
}

QCoro::Task<APIResponse<Untyped>> SessionEndpoints::markAllNotificationsAsRead() {
    return untyped(Call::post(u"/api/Core/Notification/MarkAllNotificationsAsRead"));
}

QCoro::Task<APIResponse<Untyped>> SessionEndpoints::getMyOrderEmails() {
    return untyped(Call::get(u"/api/Core/Notification/GetMyOrderEmails"));
}

QCoro::Task<APIResponse<Untyped>> SessionEndpoints::setMyOrderEmails(bool enabled) {
    return untyped(Call::post(u"/api/Core/Notification/SetMyOrderEmails", Json{{"Enabled", enabled}}));
}

QCoro::Task<APIResponse<Untyped>> SessionEndpoints::getPendingTerms() { return untyped(Call::get(u"/api/Core/Terms/GetPending")); }

QCoro::Task<APIResponse<Untyped>> SessionEndpoints::acceptTerms(qint64 termsId) {
    return untyped(Call::post(u"/api/Core/Terms/Accept", Json{{"Id", termsId}}));
}

QCoro::Task<APIResponse<IsSuccessEntity<MinMaxAppversionsEntity>>> SessionEndpoints::checkLatestDashboardAppVersion(bool background) {
    Query query;
    if (!background)
        query.addWord(u"platform", u"windows").add(u"buildNo", APICaller::appBuildNumber()).add(u"versionName", APICaller::appVersionName());
    Call call = Call::get(u"/api/Core/AppVersion/GetMerchantDashboardAppVersions", query).unreported(background);
    // Before sign-in the welcome and update screens still ask, with the application token.
    call.withToken(APICaller::loginToken().isLoggedIn() ? APICaller::loginToken() : APICaller::appToken());
    const APIResponse<Json> raw = co_await send(std::move(call));
    if (raw.value) qCDebug(lcSessionEndpoints).noquote() << jsonText(*raw.value);
    co_return net::APIManager::instance().handleIsSuccessEntity<MinMaxAppversionsEntity>(raw, !background);
}

QCoro::Task<APIResponse<IsSuccessEntity<StatisticsEntity>>> SessionEndpoints::getDashStatistics(QDateTime firstDay, QDateTime lastDay) {
    const QDateTime now = QDateTime::currentDateTime();
    const int offsetMinutes = now.offsetFromUtc() / 60; // truncated toward zero
    Json body = dashStatisticsBody(firstDay.date(), lastDay.date(), now.date(), offsetMinutes);
    qCDebug(lcSessionEndpoints).noquote() << jsonText(body);
    return envelope<StatisticsEntity>(Call::post(u"/api/Statistics/GetDashStatistics", std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<StoreChecklistEntity>>> SessionEndpoints::getStoreChecklist() {
    return envelope<StoreChecklistEntity>(Call::get(u"/api/Statistics/GetStoreChecklist"));
}

QCoro::Task<APIResponse<IsSuccessEntity<GlobalSearchEntity>>> SessionEndpoints::globalSearch(QString searchText) {
    Call call = Call::post(u"/api/GlobalSearch/Search", Json{{"Text", searchText}, {"PerTypeLimit", 6}});
    const auto received = co_await silentUntyped(std::move(call));
    if (!received.ok()) co_return APIResponse<IsSuccessEntity<GlobalSearchEntity>>::failure(*received.exception);
    IsSuccessEntity<GlobalSearchEntity> out;
    out.success = received.value->success;
    out.message = received.value->message;
    out.errorCode = received.value->errorCode;
    out.returnedValue = received.value->returnedValue;
    // The hits are loosely typed: the tolerant reader takes what it can, and only a map is read at all.
    if (out.returnedValue.is_object()) out.returnedValueEntity = GlobalSearchEntity::fromJson(out.returnedValue);
    co_return APIResponse<IsSuccessEntity<GlobalSearchEntity>>::success(std::move(out));
}

QCoro::Task<APIResponse<QList<BugLogEntity>>> SessionEndpoints::getBugLog() {
    return plain<QList<BugLogEntity>>(Call::get(u"/api/Other/GetBugLog", Query().add(u"pageIndex", 0).add(u"pageSize", 100)));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<CountryEntity>>>> SessionEndpoints::getSystemCountries(CountryTier tier) {
    const qint64 number = qint64(tier) + 1;
    return envelope<QList<CountryEntity>>(
        Call::get(u"/api/Core/Location/GetCountries", Query().add(u"tier", number).add(u"includeUnsupported", true)));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<CityEntity>>>> SessionEndpoints::getCitiesofCountry(QString countryCode) {
    return envelope<QList<CityEntity>>(Call::get(u"/api/Core/Location/GetCitiesOfCountry", Query().add(u"countryCode", countryCode)));
}

} // namespace velmora::api
