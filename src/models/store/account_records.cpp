#include "models/store/account_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(InviteInfoEntity,
    field("token", &InviteInfoEntity::token),
    field("email", &InviteInfoEntity::email),
    field("firstName", &InviteInfoEntity::firstName),
    field("lastName", &InviteInfoEntity::lastName),
    field("storeName", &InviteInfoEntity::storeName),
    field("isArabic", &InviteInfoEntity::isArabic))

VELMORA_RECORD_IMPL(MyAccountEntity,
    field("firstName", &MyAccountEntity::firstName),
    field("lastName", &MyAccountEntity::lastName),
    field("email", &MyAccountEntity::email),
    field("phoneNo", &MyAccountEntity::phoneNo))

VELMORA_RECORD_IMPL(AdminEntity,
    field("userID", &AdminEntity::userID),
    field("firstName", &AdminEntity::firstName),
    field("lastName", &AdminEntity::lastName),
    field("isActive", &AdminEntity::isActive),
    field("mobileNo", &AdminEntity::mobileNo),
    field("email", &AdminEntity::email),
    field("merchantCompany", &AdminEntity::merchantCompany))

VELMORA_RECORD_IMPL(MerchantRegisterRequestEntity,
    field("id", &MerchantRegisterRequestEntity::id),
    field("merchantID", &MerchantRegisterRequestEntity::merchantID),
    field("merchantCompanyDTO", &MerchantRegisterRequestEntity::merchantCompanyDTO),
    field("requestedDomain", &MerchantRegisterRequestEntity::requestedDomain),
    field("isCompleted", &MerchantRegisterRequestEntity::isCompleted),
    field("completedByUserID", &MerchantRegisterRequestEntity::completedByUserID),
    field("completedByUser", &MerchantRegisterRequestEntity::completedByUser))

} // namespace velmora
