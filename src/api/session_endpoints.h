#pragma once

// The session, dashboard and notification calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in session_endpoints.cpp.

#include "api/endpoint_types.h"
#include "core/json.h"
#include "models/commerce/customer_records.h"
#include "models/commerce/global_search_records.h"
#include "models/store/account_records.h"
#include "models/store/company_records.h"
#include "models/store/dashboard_start_records.h"
#include "models/store/notification_records.h"
#include "models/store/team_records.h"
#include "models/store/token_entity.h"
#include "net/token_object.h"

#include <QDate>
#include <QList>

namespace velmora::api {

// Which countries the location list gives; the server numbers them from 1 in this order.
enum class CountryTier { all, supported, targeting };

// The statistics request body for the range first…last, with the conversion-rate window taken from
// `today` (the first day of the month four months back to the last day of today's month) and the
// local zone's offset in whole minutes.
[[nodiscard]] Json dashStatisticsBody(const QDate& first, const QDate& last, const QDate& today, int tzOffsetMinutes);

class SessionEndpoints {
public:
    // Sign-in, sign-up and invitations (merchantEmailLogin is the frame's own).
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<TokenEntity>>> merchantSignUp(QString email, QString password, QString serviceType);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> merchantRequestPasswordReset(QString email);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<InviteInfoEntity>>> getInviteInfo(QString invitationToken);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> acceptInvite(std::optional<QString> firstName, std::optional<QString> lastName,
                                                                               std::optional<QString> newPassword, QString invitationToken);
    // Stores a returned token as the login token.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<TokenEntity>>> activateService(QString serviceType);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateFCMToken(QString installationId, QString pushToken, QString languageCode,
                                                                                 QString platform, net::TokenObject token);

    // Session start and store setup. getDashboardStart gives nothing at all when the request failed.
    [[nodiscard]] QCoro::Task<std::optional<APIResponse<IsSuccessEntity<DashboardStartEntity>>>> getDashboardStart();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<CompanyEntity>>> getCoreMerchantProfile();
    [[nodiscard]] QCoro::Task<APIResponse<CompanyEntity>> getMerchantCompanyProfile();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<MyPermissionsEntity>>> getMyPermissions(bool showFailMessage = true);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<SetupStatusEntity>>> getSetupStatus();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> submitMerchantStartWizard(bool isTransferEnabled, QString cityCode, QString countryCode,
                                                                                            qint64 currencyId, bool isCashOnDeliveryEnabled,
                                                                                            double fixedDeliveryPrice, QString phoneNumber,
                                                                                            QString primaryLanguage, std::optional<QString> secondaryLanguage,
                                                                                            QString trailingDomain);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> completeInitialSetup(QString countryCode, std::optional<qint64> currencyId, QString phoneNumber);

    // Notifications, order e-mails, terms and versions.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<FullNotificationEntity>>> getMerchantNotifications(qint64 pageIndex, qint64 pageSize);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<FullNotificationEntity>>> getAllMerchantNotifications();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<DashNotificationEntity>>>> markNotificationsAsRead(QList<qint64> notificationIds);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> markAllNotificationsAsRead();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> getMyOrderEmails();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> setMyOrderEmails(bool enabled);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> getPendingTerms();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> acceptTerms(qint64 termsId);
    // In the background: bare path, nothing shown, failures unreported.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<MinMaxAppversionsEntity>>> checkLatestDashboardAppVersion(bool background = false);

    // Store overview, search and bug log.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<StatisticsEntity>>> getDashStatistics(QDateTime firstDay, QDateTime lastDay);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<StoreChecklistEntity>>> getStoreChecklist();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<GlobalSearchEntity>>> globalSearch(QString searchText);
    [[nodiscard]] QCoro::Task<APIResponse<QList<BugLogEntity>>> getBugLog();

    // Countries and cities.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<CountryEntity>>>> getSystemCountries(CountryTier tier);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<CityEntity>>>> getCitiesofCountry(QString countryCode);
};

} // namespace velmora::api
