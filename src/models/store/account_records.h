#pragma once

// The people who use the dashboard: an invitation to a team, the signed-in user's account, the user the
// shell shows, and a merchant's registration request.

#include "core/record.h"
#include "models/store/company_records.h"

namespace velmora {

// An invitation to a store's team, looked up by its token.
struct InviteInfoEntity {
    std::optional<QString> token;
    std::optional<QString> email;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> storeName;
    std::optional<bool> isArabic;
    VELMORA_RECORD(InviteInfoEntity)
};

// The signed-in user's own account.
struct MyAccountEntity {
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> email;
    std::optional<QString> phoneNo;
    VELMORA_RECORD(MyAccountEntity)
};

// A user of a store's dashboard. Its id key is "userID", unlike "userId" of a team member.
struct AdminEntity {
    std::optional<qint64> userID;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<bool> isActive;
    std::optional<QString> mobileNo;
    std::optional<QString> email;
    std::optional<CompanyEntity> merchantCompany;
    VELMORA_RECORD(AdminEntity)
};

// A merchant's registration request; the company and the completing user are carried as received.
struct MerchantRegisterRequestEntity {
    std::optional<qint64> id;
    std::optional<qint64> merchantID;
    std::optional<Json> merchantCompanyDTO;
    std::optional<QString> requestedDomain;
    std::optional<bool> isCompleted;
    std::optional<Json> completedByUserID;
    std::optional<Json> completedByUser;
    VELMORA_RECORD(MerchantRegisterRequestEntity)
};

} // namespace velmora
