#include "api/store_admin_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {

namespace {

// The team and account reads send an empty JSON object even with GET; the server expects a body there.
Json emptyMap() {
    return Json::object();
}

Json userIdBody(qint64 userId) {
    Json body = Json::object();
    body["userId"] = userId;
    return body;
}

Json roleIdBody(qint64 roleId) {
    Json body = Json::object();
    body["roleId"] = roleId;
    return body;
}

Json textBody(const QString& text) {
    Json body = Json::object();
    body["Text"] = text;
    return body;
}

} // namespace

namespace {
struct RoleAreas { // each area as its key and level only
    static Json write(const QList<RoleAreaEntity>& areas) {
        Json list = Json::array();
        for (const RoleAreaEntity& area : areas)
            list.push_back(Json{{"areaKey", orNull(area.areaKey)}, {"level", orNull(area.level)}});
        return list;
    }
};
} // namespace

VELMORA_REQUEST_IMPL(TeamInviteRequest, (firstName, firstName), (lastName, lastName), (email, email),
                     (phoneNo, phoneNo), (roleId, roleId))
VELMORA_REQUEST_IMPL(RoleRequest, (id, id), (nameEn, nameEn), (nameAr, nameAr), (areas, areas, RoleAreas))
VELMORA_REQUEST_IMPL(TeamMemberUpdate, (userId, userId), (roleId, roleId), (isActive, isActive))

Reply<MediaEntity> StoreAdminEndpoints::updateMerchantCompany(CompanyEntity c,
                                                              std::optional<QByteArray> imageBytes,
                                                              std::optional<QByteArray> faviconBytes) {
    Form form;
    form.field(QStringLiteral("Name"), c.name)
        .field(QStringLiteral("Address"), c.address)
        .field(QStringLiteral("PhoneNo"), c.phoneNo)
        .field(QStringLiteral("Email"), c.email)
        .field(QStringLiteral("WhatsappNo"), c.whatsappNo)
        .field(QStringLiteral("FacebookLink"), c.facebookLink)
        .field(QStringLiteral("InstagramLink"), c.instagramLink)
        .field(QStringLiteral("SnapchatLink"), c.snapchatLink)
        .field(QStringLiteral("YoutubeLink"), c.youtubeLink);
    if (c.tikTokLink) form.field(QStringLiteral("TikTokLink"), *c.tikTokLink);
    if (c.xLink) form.field(QStringLiteral("XLink"), *c.xLink);
    form.field(QStringLiteral("MaroofLink"), c.maroofLink)
        .field(QStringLiteral("SaudiBusinessLink"), c.saudiBusinessLink)
        .field(QStringLiteral("ShouldUpdateCompanyPhoto"), c.shouldUpdateCompanyPhoto)
        .field(QStringLiteral("ShouldUpdateCompanyFavicon"), c.shouldUpdateCompanyFavicon)
        .field(QStringLiteral("dashColor"), c.dashColor)
        .field(QStringLiteral("notificationsLanguage"), c.notificationsLanguage);
    if (c.secondaryLanguage) form.field(QStringLiteral("SecondaryLanguage"), *c.secondaryLanguage);
    form.field(QStringLiteral("isTrailingDomainActive"), c.isTrailingDomainActive)
        .field(QStringLiteral("storeDescriptionEn"), c.storeDescriptionEn)
        .field(QStringLiteral("storeDescriptionAr"), c.storeDescriptionAr)
        .field(QStringLiteral("CRName"), c.crName)
        .field(QStringLiteral("cr"), c.cr)
        .field(QStringLiteral("taxNo"), c.taxNo)
        .field(QStringLiteral("isEmailOTPSignInEnabled"), c.isEmailOTPSignInEnabled)
        .field(QStringLiteral("isWhatsappOTPSignInEnabled"), c.isWhatsappOTPSignInEnabled)
        .field(QStringLiteral("useSimpleInventory"), c.useSimpleInventory)
        .field(QStringLiteral("useVat"), c.useVat)
        .field(QStringLiteral("useOrderCheckState"), c.useOrderCheckState)
        .field(QStringLiteral("isActive"), c.isActive)
        .field(QStringLiteral("DimensionsEnabled"), c.dimensionsEnabled)
        .field(QStringLiteral("DangerousGoodsEnabled"), c.dangerousGoodsEnabled)
        .field(QStringLiteral("DefaultBoxLength"), c.defaultBoxLength)
        .field(QStringLiteral("DefaultBoxWidth"), c.defaultBoxWidth)
        .field(QStringLiteral("DefaultBoxHeight"), c.defaultBoxHeight);
    if (imageBytes) form.file(QStringLiteral("CompanyPhoto"), *imageBytes, QStringLiteral("image"));
    if (faviconBytes) form.file(QStringLiteral("CompanyFavicon"), *faviconBytes, QStringLiteral("favicon"));
    return m_layer.send<MediaEntity>(Call::post(u"/api/Merchant/UpdateMerchantCompany", std::move(form)),
                                     envelope);
}

Reply<CompanyEntity> StoreAdminEndpoints::updateMerchantAccount(MerchantAccountRequest a) {
    Form form;
    form.field(QStringLiteral("Name"), a.name)
        .field(QStringLiteral("PhoneNo"), a.phoneNo)
        .field(QStringLiteral("WhatsappNo"), a.whatsappNo)
        .field(QStringLiteral("DashColor"), a.dashColor)
        .field(QStringLiteral("NotificationsLanguage"), a.notificationsLanguage)
        .field(QStringLiteral("ShouldUpdateCompanyPhoto"), std::optional<bool>(a.shouldUpdatePhoto));
    if (a.shouldUpdatePhoto && a.logoBytes)
        form.file(QStringLiteral("CompanyPhoto"), *a.logoBytes, QStringLiteral("logo.png"));
    return m_layer.send<CompanyEntity>(
        Call::post(u"/api/Core/Merchant/UpdateMerchantAccount", std::move(form)), envelope);
}

Reply<Json> StoreAdminEndpoints::updateMerchantTrailingDomain(QString subDomain) {
    return m_layer.send<Json>(Call::post(u"/api/Merchant/UpdateMerchantTrailingDomain", textBody(subDomain)),
                              envelope);
}

Reply<DomainRegistrationEntity> StoreAdminEndpoints::getDomainRegisterationRequest() {
    return m_layer.send<DomainRegistrationEntity>(Call::get(u"/api/Merchant/GetDomainRegisterationRequest"),
                                                  silent);
}

Reply<DomainRegistrationEntity> StoreAdminEndpoints::requestDomainRegisteration(QString domain) {
    return m_layer.send<DomainRegistrationEntity>(
        Call::post(u"/api/Merchant/RequestDomainRegisteration", textBody(domain)), envelope);
}

Reply<Json> StoreAdminEndpoints::cancelDomainRegisteration() {
    return m_layer.send<Json>(Call::post(u"/api/Merchant/CancelDomainRegisteration"), envelope);
}

Reply<Json> StoreAdminEndpoints::deleteCompletedDomainByMerchant() {
    return m_layer.send<Json>(Call::post(u"/api/Merchant/DeleteCompletedDomainByMerchant"), envelope);
}

Reply<MerchantIdentityRequestEntity> StoreAdminEndpoints::getLastIdentityRequestState() {
    return m_layer.send<MerchantIdentityRequestEntity>(
        Call::get(u"/api/Merchant/GetLastIdentityRequestState"), envelope);
}

Reply<Json> StoreAdminEndpoints::submitIdentityRequest(std::optional<QByteArray> commercialRegister,
                                                       std::optional<QByteArray> identityCard) {
    Form form;
    if (commercialRegister && identityCard) {
        form.file(QStringLiteral("CRFormFile"), *commercialRegister, QStringLiteral("image.png"));
        form.file(QStringLiteral("IdentityFormFile"), *identityCard, QStringLiteral("image.png"));
    }
    return m_layer.send<Json>(Call::post(u"/api/Merchant/SubmitIdentityRequest", std::move(form)), envelope);
}

Reply<QString> StoreAdminEndpoints::getStorefrontPreviewToken() {
    return m_layer.send<QString>(Call::get(u"/api/Merchant/GetStorefrontPreviewToken"), envelope);
}

Reply<Json> StoreAdminEndpoints::deleteMyCompanyAccount() {
    // Lower-case "company" and "delete…": the server's spelling.
    return m_layer.send<Json>(Call::post(u"/api/company/deleteMyCompanyAccount"), envelope);
}

Reply<QList<TeamMemberEntity>> StoreAdminEndpoints::getTeamMembers() {
    return m_layer.send<QList<TeamMemberEntity>>(Call::get(u"/api/Core/Team/GetMembers").withBody(emptyMap()),
                                                 envelope);
}

Reply<SeatUsageEntity> StoreAdminEndpoints::getSeatUsage() {
    return m_layer.send<SeatUsageEntity>(Call::get(u"/api/Core/Team/GetSeatUsage").withBody(emptyMap()),
                                         envelope);
}

Reply<Json> StoreAdminEndpoints::inviteTeamMember(TeamInviteRequest invite) {
    return m_layer.send<Json>(Call::post(u"/api/Core/Team/InviteMember", invite.toJson()), silent);
}

Reply<Json> StoreAdminEndpoints::resendTeamInvite(qint64 userId) {
    return m_layer.send<Json>(Call::post(u"/api/Core/Team/ResendInvite", userIdBody(userId)), silent);
}

Reply<Json> StoreAdminEndpoints::removeTeamMember(qint64 userId) {
    return m_layer.send<Json>(Call::post(u"/api/Core/Team/RemoveMember", userIdBody(userId)), silent);
}

Reply<Json> StoreAdminEndpoints::updateTeamMember(TeamMemberUpdate update) {
    return m_layer.send<Json>(Call::post(u"/api/Core/Team/UpdateMember", update.toJson()), silent);
}

Reply<QList<RoleEntity>> StoreAdminEndpoints::getRoles() {
    return m_layer.send<QList<RoleEntity>>(Call::get(u"/api/Core/Team/GetRoles").withBody(emptyMap()),
                                           envelope);
}

Reply<QList<PermissionAreaEntity>> StoreAdminEndpoints::getPermissionAreas() {
    return m_layer.send<QList<PermissionAreaEntity>>(
        Call::get(u"/api/Core/Team/GetPermissionAreas").withBody(emptyMap()), envelope);
}

Reply<Json> StoreAdminEndpoints::saveRole(RoleRequest role) {
    return m_layer.send<Json>(Call::post(u"/api/Core/Team/SaveRole", role.toJson()), silent);
}

Reply<Json> StoreAdminEndpoints::deleteRole(qint64 roleId) {
    return m_layer.send<Json>(Call::post(u"/api/Core/Team/DeleteRole", roleIdBody(roleId)), silent);
}

Reply<Json> StoreAdminEndpoints::duplicateRole(qint64 roleId) {
    return m_layer.send<Json>(Call::post(u"/api/Core/Team/DuplicateRole", roleIdBody(roleId)), silent);
}

Reply<MyAccountEntity> StoreAdminEndpoints::getMyAccount() {
    return m_layer.send<MyAccountEntity>(Call::get(u"/api/Core/Team/GetMyAccount").withBody(emptyMap()),
                                         envelope);
}

Reply<Json> StoreAdminEndpoints::updateMyAccount(QString firstName, QString lastName, QString phoneNo) {
    return m_layer.send<Json>(
        Call::post(u"/api/Core/Team/UpdateMyAccount",
                   Json{{"firstName", firstName}, {"lastName", lastName}, {"phoneNo", phoneNo}}),
        envelope);
}

Reply<Json> StoreAdminEndpoints::changeMyPassword(QString currentPassword, QString newPassword) {
    return m_layer.send<Json>(
        Call::post(u"/api/Core/Team/ChangeMyPassword",
                   Json{{"currentPassword", currentPassword}, {"newPassword", newPassword}}),
        envelope);
}

} // namespace velmora::api
