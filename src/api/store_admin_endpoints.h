#pragma once

// The store administration and team calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in store_admin_endpoints.cpp.

#include "api/endpoint_types.h"
#include "core/json.h"
#include "models/commerce/product_records.h"
#include "models/store/account_records.h"
#include "models/store/company_records.h"
#include "models/store/team_records.h"

#include <QByteArray>
#include <QList>

namespace velmora::api {

class StoreAdminEndpoints {
public:
    // Store profile, domain, identity and account.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<MediaEntity>>>
    updateMerchantCompany(CompanyEntity company, std::optional<QByteArray> imageBytes = std::nullopt,
                          std::optional<QByteArray> faviconBytes = std::nullopt);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<CompanyEntity>>>
    updateMerchantAccount(QString dashColor, std::optional<QByteArray> logoBytes, QString name, QString notificationsLanguage,
                          QString phoneNo, bool shouldUpdatePhoto, QString whatsappNo);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateMerchantTrailingDomain(QString subDomain);
    // Silent: the domain page reads success, message and errorCode itself.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<DomainRegistrationEntity>>> getDomainRegisterationRequest();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<DomainRegistrationEntity>>> requestDomainRegisteration(QString domain);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> cancelDomainRegisteration();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteCompletedDomainByMerchant();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<MerchantIdentityRequestEntity>>> getLastIdentityRequestState();
    // Both pictures or none: with only one the form goes out empty.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    submitIdentityRequest(std::optional<QByteArray> commercialRegister, std::optional<QByteArray> identityCard);
    // The preview token is a credential for the storefront: it is never written to a log.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QString>>> getStorefrontPreviewToken();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteMyCompanyAccount();

    // Team members, invitations and seats. The writes are silent: the team page reads the envelope itself.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<TeamMemberEntity>>>> getTeamMembers();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<SeatUsageEntity>>> getSeatUsage();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    inviteTeamMember(QString email, QString firstName, QString lastName, QString phoneNo, qint64 roleId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> resendTeamInvite(qint64 userId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> removeTeamMember(qint64 userId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    updateTeamMember(qint64 userId, std::optional<bool> isActive = std::nullopt, std::optional<qint64> roleId = std::nullopt);

    // Roles and permission areas.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<RoleEntity>>>> getRoles();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<PermissionAreaEntity>>>> getPermissionAreas();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    saveRole(QList<RoleAreaEntity> areas, std::optional<qint64> roleId, QString nameAr, QString nameEn);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> deleteRole(qint64 roleId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> duplicateRole(qint64 roleId);

    // The signed-in member's own account.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<MyAccountEntity>>> getMyAccount();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updateMyAccount(QString firstName, QString lastName, QString phoneNo);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> changeMyPassword(QString currentPassword, QString newPassword);
};

} // namespace velmora::api
