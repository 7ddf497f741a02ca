#include "api/session_endpoints.h"

#include "api/api_caller.h"
#include "api/endpoint_support.h"

#include <QLoggingCategory>
#include <QTimeZone>

Q_LOGGING_CATEGORY(lcSessionEndpoints, "velmora.api.session")

namespace velmora::api {

namespace {
QString day(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
} // Latin digits always
Json range(const QDate& from, const QDate& to) {
    return Json{{"FromDate", day(from)}, {"ToDate", day(to)}};
}
} // namespace

VELMORA_REQUEST_IMPL(PushTokenRequest, (FCM_InstallationID, installationId), (FCM_Token, pushToken),
                     (Platform, platform), (LanguageCode, languageCode))
VELMORA_REQUEST_IMPL(InviteAcceptance, (token, token), (newPassword, newPassword), (firstName, firstName),
                     (lastName, lastName))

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

void SessionEndpoints::setAppVersion(AppVersion version) {
    m_appVersion = std::move(version);
}

ComposedReply<TokenEntity> SessionEndpoints::merchantEmailLogin(QString email, QString password) {
    Json body = Json::object();
    body["email"] = email;
    body["password"] = password;
    body["userTypeId"] = 2;
    const APIResponse<Json> raw =
        co_await m_layer.loginUsing(m_layer.loginToken(), std::move(body), m_layer.appToken());
    co_return m_layer.readAnswer<TokenEntity>(raw, envelope, true);
}

Reply<TokenEntity> SessionEndpoints::merchantSignUp(QString email, QString password, QString serviceType) {
    Json body{{"email", email}, {"password", password}, {"serviceType", serviceType}};
    return m_layer.send<TokenEntity>(Call::post(u"/api/Auth/Identity/MerchantEmailSignup", std::move(body))
                                         .withToken(net::TokenKind::application),
                                     envelope);
}

Reply<Json> SessionEndpoints::merchantRequestPasswordReset(QString email) {
    return m_layer.send<Json>(
        Call::post(u"/api/Auth/Identity/MerchantRequestPasswordReset", Json{{"Text", email}})
            .withToken(net::TokenKind::application),
        envelope);
}

Reply<InviteInfoEntity> SessionEndpoints::getInviteInfo(QString invitationToken) {
    return m_layer.send<InviteInfoEntity>(
        Call::get(u"/api/Core/Team/GetInviteInfo", Query().add(u"token", invitationToken))
            .withBody(Json::object())
            .withToken(net::TokenKind::application),
        silent);
}

Reply<Json> SessionEndpoints::acceptInvite(InviteAcceptance acceptance) {
    return m_layer.send<Json>(Call::post(u"/api/Core/Team/AcceptInvite", acceptance.toJson())
                                  .withToken(net::TokenKind::application),
                              silent);
}

ComposedReply<TokenEntity> SessionEndpoints::activateService(QString serviceType) {
    Call call = Call::post(u"/api/Auth/Identity/ActivateService", Json{{"serviceType", serviceType}});
    Result<TokenEntity> response = co_await m_layer.send<TokenEntity>(std::move(call), envelope);
    if (const TokenEntity* token = response.entity()) {
        // The next requests must carry the token that names the new service.
        if (token->tokenString && token->expireDate)
            m_layer.loginToken().saveToken(*token->tokenString, *token->expireDate);
    }
    co_return response;
}

Reply<Json> SessionEndpoints::updateFCMToken(PushTokenRequest push, net::TokenObject token) {
    return m_layer.send<Json>(
        Call::post(u"/api/Core/Notification/UpdateFCMToken", push.toJson()).withToken(std::move(token)),
        envelope);
}

QCoro::Task<std::optional<Result<DashboardStartEntity>>> SessionEndpoints::getDashboardStart() {
    Result<DashboardStartEntity> start = co_await m_layer.send<DashboardStartEntity>(
        Call::get(u"/api/Core/Merchant/GetDashboardStart").unreported(), envelope);
    // No response at all starts the post-login fallback on the single calls.
    if (start.unanswered()) co_return std::nullopt;
    co_return start;
}

Reply<CompanyEntity> SessionEndpoints::getCoreMerchantProfile() {
    return m_layer.send<CompanyEntity>(Call::get(u"/api/Core/Merchant/GetMerchantCompanyProfile"), envelope);
}

Reply<CompanyEntity> SessionEndpoints::getMerchantCompanyProfile() {
    return m_layer.send<CompanyEntity>(Call::get(u"/api/Merchant/getMerchantCompanyProfile"), plain);
}

Reply<MyPermissionsEntity> SessionEndpoints::getMyPermissions(bool showFailMessage) {
    return m_layer.send<MyPermissionsEntity>(
        Call::get(u"/api/Core/Team/GetMyPermissions").withBody(Json::object()),
        showFailMessage ? envelope : silent);
}

Reply<SetupStatusEntity> SessionEndpoints::getSetupStatus() {
    return m_layer.send<SetupStatusEntity>(Call::get(u"/api/Core/Merchant/GetSetupStatus"), envelope);
}

Reply<Json> SessionEndpoints::submitMerchantStartWizard(MerchantStartRequest s) {
    Json body{{"CountryCode", s.countryCode},
              {"CityCode", s.cityCode},
              {"CurrencyID", s.currencyId},
              {"FixedDeliveryPrice", s.fixedDeliveryPrice},
              {"IsCashOnDeliveryEnabled", s.isCashOnDeliveryEnabled},
              {"IsTransferEnabled", s.isTransferEnabled},
              {"TrailingDomain", s.trailingDomain},
              {"PhoneNo", s.phoneNumber},
              {"PrimaryLanguage", s.primaryLanguage},
              {"SecondaryLanguage", orNull(s.secondaryLanguage)}};
    return m_layer.send<Json>(Call::post(u"/api/merchant/SubmitMerchantStartWizard", std::move(body)),
                              envelope);
}

Reply<Json> SessionEndpoints::completeInitialSetup(QString countryCode, std::optional<qint64> currencyId,
                                                   QString phoneNumber) {
    Json body{{"CountryCode", countryCode}, {"CurrencyId", orNull(currencyId)}, {"PhoneNo", phoneNumber}};
    return m_layer.send<Json>(Call::post(u"/api/Core/Merchant/CompleteInitialSetup", std::move(body)),
                              envelope);
}

Reply<FullNotificationEntity> SessionEndpoints::getMerchantNotifications(qint64 pageIndex, qint64 pageSize) {
    return m_layer.send<FullNotificationEntity>(
        Call::get(u"/api/Core/Notification/GetMerchantNotifications",
                  Query().add(u"pageIndex", pageIndex).add(u"pageSize", pageSize)),
        envelope);
}

Reply<FullNotificationEntity> SessionEndpoints::getAllMerchantNotifications() {
    return m_layer.send<FullNotificationEntity>(Call::get(u"/api/Core/Notification/GetMerchantNotifications"),
                                                envelope);
}

Reply<QList<DashNotificationEntity>>
SessionEndpoints::markNotificationsAsRead(QList<qint64> notificationIds) {
    return m_layer.send<QList<DashNotificationEntity>>(
        Call::post(u"/api/Core/Notification/MarkNotificationsAsRead", Json{{"IDs", idList(notificationIds)}}),
        envelope);
}

Reply<Json> SessionEndpoints::markAllNotificationsAsRead() {
    return m_layer.send<Json>(Call::post(u"/api/Core/Notification/MarkAllNotificationsAsRead"), envelope);
}

Reply<Json> SessionEndpoints::getMyOrderEmails() {
    return m_layer.send<Json>(Call::get(u"/api/Core/Notification/GetMyOrderEmails"), envelope);
}

Reply<Json> SessionEndpoints::setMyOrderEmails(bool enabled) {
    return m_layer.send<Json>(
        Call::post(u"/api/Core/Notification/SetMyOrderEmails", Json{{"Enabled", enabled}}), envelope);
}

Reply<Json> SessionEndpoints::getPendingTerms() {
    return m_layer.send<Json>(Call::get(u"/api/Core/Terms/GetPending"), envelope);
}

Reply<Json> SessionEndpoints::acceptTerms(qint64 termsId) {
    return m_layer.send<Json>(Call::post(u"/api/Core/Terms/Accept", Json{{"Id", termsId}}), envelope);
}

ComposedReply<MinMaxAppversionsEntity> SessionEndpoints::checkLatestDashboardAppVersion(bool background) {
    Query query;
    if (!background)
        query.addWord(u"platform", u"windows")
            .add(u"buildNo", m_appVersion.buildNumber)
            .add(u"versionName", m_appVersion.name);
    Call call =
        Call::get(u"/api/Core/AppVersion/GetMerchantDashboardAppVersions", query).unreported(background);
    // Before sign-in the welcome and update screens still ask, with the application token.
    if (!m_layer.loginToken().isLoggedIn()) call.withToken(net::TokenKind::application);
    Result<MinMaxAppversionsEntity> versions =
        co_await m_layer.send<MinMaxAppversionsEntity>(std::move(call), background ? silent : envelope);
    qCDebug(lcSessionEndpoints).noquote() << jsonText(versions.raw());
    co_return versions;
}

Reply<StatisticsEntity> SessionEndpoints::getDashStatistics(QDateTime firstDay, QDateTime lastDay) {
    const QDateTime now = QDateTime::currentDateTime();
    const int offsetMinutes = now.offsetFromUtc() / 60; // truncated toward zero
    Json body = dashStatisticsBody(firstDay.date(), lastDay.date(), now.date(), offsetMinutes);
    qCDebug(lcSessionEndpoints).noquote() << jsonText(body);
    return m_layer.send<StatisticsEntity>(Call::post(u"/api/Statistics/GetDashStatistics", std::move(body)),
                                          envelope);
}

Reply<StoreChecklistEntity> SessionEndpoints::getStoreChecklist() {
    return m_layer.send<StoreChecklistEntity>(Call::get(u"/api/Statistics/GetStoreChecklist"), envelope);
}

ComposedReply<GlobalSearchEntity> SessionEndpoints::globalSearch(QString searchText) {
    Call call = Call::post(u"/api/GlobalSearch/Search", Json{{"Text", searchText}, {"PerTypeLimit", 6}});
    const Result<Json> received = co_await m_layer.send<Json>(std::move(call), silent);
    // A refusal is handed back below; no answer, or one the layer rejected, is the failure itself.
    if (received.failed() && received.success() != false)
        co_return Result<GlobalSearchEntity>::failure(received.message(), !received.unanswered());
    // The hits are loosely typed: the tolerant reader takes what it can, and only a map is read at all.
    net::IsSuccessEntity<GlobalSearchEntity> out;
    out.success = received.success();
    out.message = received.message();
    out.errorCode = received.errorCode();
    out.returnedValue = received.raw();
    if (out.returnedValue.is_object())
        out.returnedValueEntity = GlobalSearchEntity::fromJson(out.returnedValue);
    co_return Result<GlobalSearchEntity>::envelope(std::move(out));
}

Reply<QList<BugLogEntity>> SessionEndpoints::getBugLog() {
    return m_layer.send<QList<BugLogEntity>>(
        Call::get(u"/api/Other/GetBugLog", Query().add(u"pageIndex", 0).add(u"pageSize", 100)), plain);
}

Reply<QList<CountryEntity>> SessionEndpoints::getSystemCountries(CountryTier tier) {
    const qint64 number = countryTierNumber(tier);
    return m_layer.send<QList<CountryEntity>>(
        Call::get(u"/api/Core/Location/GetCountries",
                  Query().add(u"tier", number).add(u"includeUnsupported", true)),
        envelope);
}

Reply<QList<CityEntity>> SessionEndpoints::getCitiesofCountry(QString countryCode) {
    return m_layer.send<QList<CityEntity>>(
        Call::get(u"/api/Core/Location/GetCitiesOfCountry", Query().add(u"countryCode", countryCode)),
        envelope);
}

} // namespace velmora::api
