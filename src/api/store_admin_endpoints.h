#pragma once

// The store administration and team calls of the endpoint catalogue. Call them as
// APICaller::instance().storeAdmin().method(…). Definitions in store_admin_endpoints.cpp.

#include "api/endpoints.h"
#include "core/json.h"
#include "models/commerce/product_records.h"
#include "models/store/account_records.h"
#include "models/store/company_records.h"
#include "models/store/team_records.h"

#include <QByteArray>
#include <QList>

namespace velmora::api {

// The merchant's account; the logo goes only when shouldUpdatePhoto is set.
struct MerchantAccountRequest {
    QString name;
    QString phoneNo;
    QString whatsappNo;
    QString dashColor;
    QString notificationsLanguage;
    bool shouldUpdatePhoto = false;
    std::optional<QByteArray> logoBytes;
};

struct TeamInviteRequest {
    QString firstName;
    QString lastName;
    QString email;
    QString phoneNo;
    qint64 roleId = 0;
    VELMORA_REQUEST(TeamInviteRequest)
};

// A role to save: no id makes a new one; each area goes as its key and level.
struct RoleRequest {
    std::optional<qint64> id;
    QString nameEn;
    QString nameAr;
    QList<RoleAreaEntity> areas;
    VELMORA_REQUEST(RoleRequest)
};

// A team member's changes; what is absent goes as null and stays as it is.
struct TeamMemberUpdate {
    qint64 userId = 0;
    std::optional<qint64> roleId;
    std::optional<bool> isActive;
    VELMORA_REQUEST(TeamMemberUpdate)
};

class StoreAdminEndpoints : public Endpoints {
public:
    using Endpoints::Endpoints;

    // Store profile, domain, identity and account.
    [[nodiscard]] Reply<MediaEntity>
    updateMerchantCompany(CompanyEntity company, std::optional<QByteArray> imageBytes = std::nullopt,
                          std::optional<QByteArray> faviconBytes = std::nullopt);
    [[nodiscard]] Reply<CompanyEntity> updateMerchantAccount(MerchantAccountRequest account);
    [[nodiscard]] Reply<Json> updateMerchantTrailingDomain(QString subDomain);
    // Silent: the domain page reads success, message and errorCode itself.
    [[nodiscard]] Reply<DomainRegistrationEntity> getDomainRegisterationRequest();
    [[nodiscard]] Reply<DomainRegistrationEntity> requestDomainRegisteration(QString domain);
    [[nodiscard]] Reply<Json> cancelDomainRegisteration();
    [[nodiscard]] Reply<Json> deleteCompletedDomainByMerchant();
    [[nodiscard]] Reply<MerchantIdentityRequestEntity> getLastIdentityRequestState();
    // Both pictures or none: with only one the form goes out empty.
    [[nodiscard]] Reply<Json> submitIdentityRequest(std::optional<QByteArray> commercialRegister,
                                                    std::optional<QByteArray> identityCard);
    // The preview token is a credential for the storefront: it is never written to a log.
    [[nodiscard]] Reply<QString> getStorefrontPreviewToken();
    [[nodiscard]] Reply<Json> deleteMyCompanyAccount();

    // Team members, invitations and seats. The writes are silent: the team page reads the envelope itself.
    [[nodiscard]] Reply<QList<TeamMemberEntity>> getTeamMembers();
    [[nodiscard]] Reply<SeatUsageEntity> getSeatUsage();
    [[nodiscard]] Reply<Json> inviteTeamMember(TeamInviteRequest invite);
    [[nodiscard]] Reply<Json> resendTeamInvite(qint64 userId);
    [[nodiscard]] Reply<Json> removeTeamMember(qint64 userId);
    [[nodiscard]] Reply<Json> updateTeamMember(TeamMemberUpdate update);

    // Roles and permission areas.
    [[nodiscard]] Reply<QList<RoleEntity>> getRoles();
    [[nodiscard]] Reply<QList<PermissionAreaEntity>> getPermissionAreas();
    [[nodiscard]] Reply<Json> saveRole(RoleRequest role);
    [[nodiscard]] Reply<Json> deleteRole(qint64 roleId);
    [[nodiscard]] Reply<Json> duplicateRole(qint64 roleId);

    // The signed-in member's own account.
    [[nodiscard]] Reply<MyAccountEntity> getMyAccount();
    [[nodiscard]] Reply<Json> updateMyAccount(QString firstName, QString lastName, QString phoneNo);
    [[nodiscard]] Reply<Json> changeMyPassword(QString currentPassword, QString newPassword);
};

} // namespace velmora::api
