#pragma once

// The signed-in member's own calls: the account (names and mobile; the e-mail is the sign-in and stays),
// the e-mail for every new order, the password, and the merchant-wide actions of its owner: activating a
// second service (a new login token whose "services" claim names it) and deleting the merchant account
// (answered with success; the demo store stays for the next sign-in). The member is the login token's
// "sub"; a call without a readable token is the demo store's owner's. Activation and deletion are refused
// with error code 1403 unless the member is the merchant's owner (its first account).
// Kept in the store file: each member's account, their order e-mail switch and the deletion requests.

#include "core/json.h"
#include "kept_lists.h"

#include <QHash>
#include <QString>

#include <functional>

namespace velmora::testbackend {

class AuthRoutes;
class TestBackend;
struct RecordedRequest;
struct Answer;

class MyAccountRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kAccountPath = "/api/Core/Team/GetMyAccount";
    static constexpr const char* kUpdateAccountPath = "/api/Core/Team/UpdateMyAccount";
    static constexpr const char* kPasswordPath = "/api/Core/Team/ChangeMyPassword";
    static constexpr const char* kOrderEmailsPath = "/api/Core/Notification/GetMyOrderEmails";
    static constexpr const char* kSetOrderEmailsPath = "/api/Core/Notification/SetMyOrderEmails";
    static constexpr const char* kActivatePath = "/api/Auth/Identity/ActivateService";
    static constexpr const char* kDeletePath = "/api/company/deleteMyCompanyAccount";
    static constexpr const char* kViewerEmail = "viewer@velmora.test";

    MyAccountRoutes(TestBackend& backend, AuthRoutes& auth);

    // The members' accounts by e-mail ("firstName", "lastName", "email", "phoneNo"); an unknown member's
    // is made on first use (see teamRecordOf).
    QHash<QString, Json> accounts;
    // Whether a member gets an e-mail for every new order (on unless set).
    QHash<QString, bool> orderEmails;
    // The member's row in its team ({"firstName", "lastName", "phoneNo"}): an account made on first use
    // starts from the names and mobile the team has for the member; none: from the e-mail.
    std::function<const Json*(const QString& member)> teamRecordOf;
    // Whether the member may view the orders, so the setting is offered; none: everybody may.
    std::function<bool(const QString& member)> canSeeOrders;
    // The merchant accounts whose deletion was asked for.
    QList<qint64> deletions;

private:
    [[nodiscard]] QString memberOf(const RecordedRequest& request) const;
    [[nodiscard]] bool isOwner(const RecordedRequest& request) const;
    Json& accountOf(const QString& member);

    AuthRoutes& m_auth;
};

} // namespace velmora::testbackend
