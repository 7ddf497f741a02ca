#include "api/store_admin_endpoints.h"

#include "api/direct_request.h"

namespace velmora::api {

using namespace direct;
using net::MultipartForm;
using net::RequestType;

namespace {

// The team and account reads send an empty JSON object even with GET; the server expects a body there.
Json emptyMap() { return Json::object(); }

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

QCoro::Task<APIResponse<IsSuccessEntity<MediaEntity>>>
StoreAdminEndpoints::updateMerchantCompany(CompanyEntity c, std::optional<QByteArray> imageBytes, std::optional<QByteArray> faviconBytes) {
    MultipartForm form;
    form.add(QStringLiteral("Name"), formText(c.name))
        .add(QStringLiteral("Address"), formText(c.address))
        .add(QStringLiteral("PhoneNo"), formText(c.phoneNo))
        .add(QStringLiteral("Email"), formText(c.email))
        .add(QStringLiteral("WhatsappNo"), formText(c.whatsappNo))
        .add(QStringLiteral("FacebookLink"), formText(c.facebookLink))
        .add(QStringLiteral("InstagramLink"), formText(c.instagramLink))
        .add(QStringLiteral("SnapchatLink"), formText(c.snapchatLink))
        .add(QStringLiteral("YoutubeLink"), formText(c.youtubeLink));
    if (c.tikTokLink) form.add(QStringLiteral("TikTokLink"), *c.tikTokLink);
    if (c.xLink) form.add(QStringLiteral("XLink"), *c.xLink);
    form.add(QStringLiteral("MaroofLink"), formText(c.maroofLink))
        .add(QStringLiteral("SaudiBusinessLink"), formText(c.saudiBusinessLink))
        .add(QStringLiteral("ShouldUpdateCompanyPhoto"), formText(c.shouldUpdateCompanyPhoto))
        .add(QStringLiteral("ShouldUpdateCompanyFavicon"), formText(c.shouldUpdateCompanyFavicon))
        .add(QStringLiteral("dashColor"), formText(c.dashColor))
        .add(QStringLiteral("notificationsLanguage"), formText(c.notificationsLanguage));
    if (c.secondaryLanguage) form.add(QStringLiteral("SecondaryLanguage"), *c.secondaryLanguage);
    form.add(QStringLiteral("isTrailingDomainActive"), formText(c.isTrailingDomainActive))
        .add(QStringLiteral("storeDescriptionEn"), formText(c.storeDescriptionEn))
        .add(QStringLiteral("storeDescriptionAr"), formText(c.storeDescriptionAr))
        .add(QStringLiteral("CRName"), formText(c.crName))
        .add(QStringLiteral("cr"), formText(c.cr))
        .add(QStringLiteral("taxNo"), formText(c.taxNo))
        .add(QStringLiteral("isEmailOTPSignInEnabled"), formText(c.isEmailOTPSignInEnabled))
        .add(QStringLiteral("isWhatsappOTPSignInEnabled"), formText(c.isWhatsappOTPSignInEnabled))
        .add(QStringLiteral("useSimpleInventory"), formText(c.useSimpleInventory))
        .add(QStringLiteral("useVat"), formText(c.useVat))
        .add(QStringLiteral("useOrderCheckState"), formText(c.useOrderCheckState))
        .add(QStringLiteral("isActive"), formText(c.isActive))
        .add(QStringLiteral("DimensionsEnabled"), formText(c.dimensionsEnabled))
        .add(QStringLiteral("DangerousGoodsEnabled"), formText(c.dangerousGoodsEnabled))
        .add(QStringLiteral("DefaultBoxLength"), formText(c.defaultBoxLength))
        .add(QStringLiteral("DefaultBoxWidth"), formText(c.defaultBoxWidth))
        .add(QStringLiteral("DefaultBoxHeight"), formText(c.defaultBoxHeight));
    if (imageBytes) form.addFile(QStringLiteral("CompanyPhoto"), *imageBytes, QStringLiteral("image"));
    if (faviconBytes) form.addFile(QStringLiteral("CompanyFavicon"), *faviconBytes, QStringLiteral("favicon"));
    co_return envelope<MediaEntity>(co_await send(RequestType::POST, QStringLiteral("/api/Merchant/UpdateMerchantCompany"), std::move(form)));
}

QCoro::Task<APIResponse<IsSuccessEntity<CompanyEntity>>>
StoreAdminEndpoints::updateMerchantAccount(QString dashColor, std::optional<QByteArray> logoBytes, QString name,
                                           QString notificationsLanguage, QString phoneNo, bool shouldUpdatePhoto, QString whatsappNo) {
    MultipartForm form;
    form.add(QStringLiteral("Name"), name)
        .add(QStringLiteral("PhoneNo"), phoneNo)
        .add(QStringLiteral("WhatsappNo"), whatsappNo)
        .add(QStringLiteral("DashColor"), dashColor)
        .add(QStringLiteral("NotificationsLanguage"), notificationsLanguage)
        .add(QStringLiteral("ShouldUpdateCompanyPhoto"), formText(std::optional<bool>(shouldUpdatePhoto)));
    if (shouldUpdatePhoto && logoBytes) form.addFile(QStringLiteral("CompanyPhoto"), *logoBytes, QStringLiteral("logo.png"));
    co_return envelope<CompanyEntity>(
        co_await send(RequestType::POST, QStringLiteral("/api/Core/Merchant/UpdateMerchantAccount"), std::move(form)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StoreAdminEndpoints::updateMerchantTrailingDomain(QString subDomain) {
    co_return envelope<Json>(
        co_await send(RequestType::POST, QStringLiteral("/api/Merchant/UpdateMerchantTrailingDomain"), textBody(subDomain)));
}

QCoro::Task<APIResponse<IsSuccessEntity<DomainRegistrationEntity>>> StoreAdminEndpoints::getDomainRegisterationRequest() {
    co_return envelope<DomainRegistrationEntity>(
        co_await send(RequestType::GET, QStringLiteral("/api/Merchant/GetDomainRegisterationRequest")), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<DomainRegistrationEntity>>> StoreAdminEndpoints::requestDomainRegisteration(QString domain) {
    co_return envelope<DomainRegistrationEntity>(
        co_await send(RequestType::POST, QStringLiteral("/api/Merchant/RequestDomainRegisteration"), textBody(domain)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StoreAdminEndpoints::cancelDomainRegisteration() {
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/Merchant/CancelDomainRegisteration")));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StoreAdminEndpoints::deleteCompletedDomainByMerchant() {
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/Merchant/DeleteCompletedDomainByMerchant")));
}

QCoro::Task<APIResponse<IsSuccessEntity<MerchantIdentityRequestEntity>>> StoreAdminEndpoints::getLastIdentityRequestState() {
    co_return envelope<MerchantIdentityRequestEntity>(
        co_await send(RequestType::GET, QStringLiteral("/api/Merchant/GetLastIdentityRequestState")));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
StoreAdminEndpoints::submitIdentityRequest(std::optional<QByteArray> commercialRegister, std::optional<QByteArray> identityCard) {
    MultipartForm form;
    if (commercialRegister && identityCard) {
        form.addFile(QStringLiteral("CRFormFile"), *commercialRegister, QStringLiteral("image.png"));
        form.addFile(QStringLiteral("IdentityFormFile"), *identityCard, QStringLiteral("image.png"));
    }
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/Merchant/SubmitIdentityRequest"), std::move(form)));
}

QCoro::Task<APIResponse<IsSuccessEntity<QString>>> StoreAdminEndpoints::getStorefrontPreviewToken() {
    co_return envelope<QString>(co_await send(RequestType::GET, QStringLiteral("/api/Merchant/GetStorefrontPreviewToken")));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StoreAdminEndpoints::deleteMyCompanyAccount() {
    // Lower-case "company" and "delete…": the server's spelling.
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/company/deleteMyCompanyAccount")));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<TeamMemberEntity>>>> StoreAdminEndpoints::getTeamMembers() {
    co_return envelope<QList<TeamMemberEntity>>(co_await send(RequestType::GET, QStringLiteral("/api/Core/Team/GetMembers"), emptyMap()));
}

QCoro::Task<APIResponse<IsSuccessEntity<SeatUsageEntity>>> StoreAdminEndpoints::getSeatUsage() {
    co_return envelope<SeatUsageEntity>(co_await send(RequestType::GET, QStringLiteral("/api/Core/Team/GetSeatUsage"), emptyMap()));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
StoreAdminEndpoints::inviteTeamMember(QString email, QString firstName, QString lastName, QString phoneNo, qint64 roleId) {
    Json body = Json::object();
    body["firstName"] = firstName;
    body["lastName"] = lastName;
    body["email"] = email;
    body["phoneNo"] = phoneNo;
    body["roleId"] = roleId;
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/Core/Team/InviteMember"), std::move(body)), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StoreAdminEndpoints::resendTeamInvite(qint64 userId) {
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/Core/Team/ResendInvite"), userIdBody(userId)), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StoreAdminEndpoints::removeTeamMember(qint64 userId) {
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/Core/Team/RemoveMember"), userIdBody(userId)), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
StoreAdminEndpoints::updateTeamMember(qint64 userId, std::optional<bool> isActive, std::optional<qint64> roleId) {
    Json body = Json::object();
    body["userId"] = userId;
    body["roleId"] = orNull(roleId);
    body["isActive"] = orNull(isActive);
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/Core/Team/UpdateMember"), std::move(body)), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<RoleEntity>>>> StoreAdminEndpoints::getRoles() {
    co_return envelope<QList<RoleEntity>>(co_await send(RequestType::GET, QStringLiteral("/api/Core/Team/GetRoles"), emptyMap()));
}

QCoro::Task<APIResponse<IsSuccessEntity<QList<PermissionAreaEntity>>>> StoreAdminEndpoints::getPermissionAreas() {
    co_return envelope<QList<PermissionAreaEntity>>(
        co_await send(RequestType::GET, QStringLiteral("/api/Core/Team/GetPermissionAreas"), emptyMap()));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
StoreAdminEndpoints::saveRole(QList<RoleAreaEntity> areas, std::optional<qint64> roleId, QString nameAr, QString nameEn) {
    Json list = Json::array();
    for (const RoleAreaEntity& area : areas) {
        Json entry = Json::object();
        entry["areaKey"] = orNull(area.areaKey);
        entry["level"] = orNull(area.level);
        list.push_back(std::move(entry));
    }
    Json body = Json::object();
    body["id"] = orNull(roleId);
    body["nameEn"] = nameEn;
    body["nameAr"] = nameAr;
    body["areas"] = std::move(list);
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/Core/Team/SaveRole"), std::move(body)), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StoreAdminEndpoints::deleteRole(qint64 roleId) {
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/Core/Team/DeleteRole"), roleIdBody(roleId)), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StoreAdminEndpoints::duplicateRole(qint64 roleId) {
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/Core/Team/DuplicateRole"), roleIdBody(roleId)), false);
}

QCoro::Task<APIResponse<IsSuccessEntity<MyAccountEntity>>> StoreAdminEndpoints::getMyAccount() {
    co_return envelope<MyAccountEntity>(co_await send(RequestType::GET, QStringLiteral("/api/Core/Team/GetMyAccount"), emptyMap()));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StoreAdminEndpoints::updateMyAccount(QString firstName, QString lastName, QString phoneNo) {
    Json body = Json::object();
    body["firstName"] = firstName;
    body["lastName"] = lastName;
    body["phoneNo"] = phoneNo;
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/Core/Team/UpdateMyAccount"), std::move(body)));
}

QCoro::Task<APIResponse<IsSuccessEntity<Json>>> StoreAdminEndpoints::changeMyPassword(QString currentPassword, QString newPassword) {
    Json body = Json::object();
    body["currentPassword"] = currentPassword;
    body["newPassword"] = newPassword;
    co_return envelope<Json>(co_await send(RequestType::POST, QStringLiteral("/api/Core/Team/ChangeMyPassword"), std::move(body)));
}

} // namespace velmora::api
