#pragma once

// The session, dashboard and notification calls of the endpoint catalogue. Call them as
// APICaller::instance().session().method(…). Definitions in session_endpoints.cpp.

#include "api/endpoints.h"
#include "core/json.h"
#include "core/store_country.h"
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

// Which countries the location list gives (core/store_country.h).
using velmora::CountryTier;

// What the merchant's start wizard sends.
struct MerchantStartRequest {
    QString countryCode;
    QString cityCode;
    qint64 currencyId = 0;
    double fixedDeliveryPrice = 0;
    bool isCashOnDeliveryEnabled = false;
    bool isTransferEnabled = false;
    QString trailingDomain;
    QString phoneNumber;
    QString primaryLanguage;
    std::optional<QString> secondaryLanguage;
};

// The statistics request body for the range first…last, with the conversion-rate window taken from
// `today` (the first day of the month four months back to the last day of today's month) and the
// local zone's offset in whole minutes.
[[nodiscard]] Json dashStatisticsBody(const QDate& first, const QDate& last, const QDate& today,
                                      int tzOffsetMinutes);

// The application's version as the update check and the error report carry it.
struct AppVersion {
    QString name;
    qint64 buildNumber = 0;
};

// The push-notification registration of this installation.
struct PushTokenRequest {
    QString installationId;
    QString pushToken;
    QString platform;
    QString languageCode;
    VELMORA_REQUEST(PushTokenRequest)
};

// An invitation to a store's team accepted: the invitation's token, and the new member's password and
// name where the invitation asks for them.
struct InviteAcceptance {
    QString token;
    std::optional<QString> newPassword;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    VELMORA_REQUEST(InviteAcceptance)
};

class SessionEndpoints : public Endpoints {
public:
    using Endpoints::Endpoints;

    void setAppVersion(AppVersion version);
    [[nodiscard]] const AppVersion& appVersion() const { return m_appVersion; }

    // The sign-in by e-mail; a returned token is stored as the login token, a refusal shows one toast.
    [[nodiscard]] ComposedReply<TokenEntity> merchantEmailLogin(QString email, QString password);

    // Sign-up and invitations.
    [[nodiscard]] Reply<TokenEntity> merchantSignUp(QString email, QString password, QString serviceType);
    [[nodiscard]] Reply<Json> merchantRequestPasswordReset(QString email);
    [[nodiscard]] Reply<InviteInfoEntity> getInviteInfo(QString invitationToken);
    [[nodiscard]] Reply<Json> acceptInvite(InviteAcceptance acceptance);
    // Stores a returned token as the login token.
    [[nodiscard]] ComposedReply<TokenEntity> activateService(QString serviceType);
    [[nodiscard]] Reply<Json> updateFCMToken(PushTokenRequest push, net::TokenObject token);

    // Session start and store setup. getDashboardStart gives nothing at all when the request failed.
    [[nodiscard]] QCoro::Task<std::optional<Result<DashboardStartEntity>>> getDashboardStart();
    [[nodiscard]] Reply<CompanyEntity> getCoreMerchantProfile();
    [[nodiscard]] Reply<CompanyEntity> getMerchantCompanyProfile();
    [[nodiscard]] Reply<MyPermissionsEntity> getMyPermissions(bool showFailMessage = true);
    [[nodiscard]] Reply<SetupStatusEntity> getSetupStatus();
    [[nodiscard]] Reply<Json> submitMerchantStartWizard(MerchantStartRequest start);
    [[nodiscard]] Reply<Json> completeInitialSetup(QString countryCode, std::optional<qint64> currencyId,
                                                   QString phoneNumber);

    // Notifications, order e-mails, terms and versions.
    [[nodiscard]] Reply<FullNotificationEntity> getMerchantNotifications(qint64 pageIndex, qint64 pageSize);
    [[nodiscard]] Reply<FullNotificationEntity> getAllMerchantNotifications();
    [[nodiscard]] Reply<QList<DashNotificationEntity>> markNotificationsAsRead(QList<qint64> notificationIds);
    [[nodiscard]] Reply<Json> markAllNotificationsAsRead();
    [[nodiscard]] Reply<Json> getMyOrderEmails();
    [[nodiscard]] Reply<Json> setMyOrderEmails(bool enabled);
    [[nodiscard]] Reply<Json> getPendingTerms();
    [[nodiscard]] Reply<Json> acceptTerms(qint64 termsId);
    // In the background: bare path, nothing shown, failures unreported.
    [[nodiscard]] ComposedReply<MinMaxAppversionsEntity>
    checkLatestDashboardAppVersion(bool background = false);

    // Store overview, search and bug log.
    [[nodiscard]] Reply<StatisticsEntity> getDashStatistics(QDateTime firstDay, QDateTime lastDay);
    [[nodiscard]] Reply<StoreChecklistEntity> getStoreChecklist();
    [[nodiscard]] ComposedReply<GlobalSearchEntity> globalSearch(QString searchText);
    [[nodiscard]] Reply<QList<BugLogEntity>> getBugLog();

    // Countries and cities.
    [[nodiscard]] Reply<QList<CountryEntity>> getSystemCountries(CountryTier tier);
    [[nodiscard]] Reply<QList<CityEntity>> getCitiesofCountry(QString countryCode);

private:
    AppVersion m_appVersion;
};

} // namespace velmora::api
