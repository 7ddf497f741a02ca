#include "models/store/account_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(InviteInfoEntity, secret(token), email, firstName, lastName, storeName, isArabic)

VELMORA_RECORD_IMPL(MyAccountEntity, firstName, lastName, email, phoneNo)

VELMORA_RECORD_IMPL(AdminEntity, userID, firstName, lastName, isActive, mobileNo, email, merchantCompany)

VELMORA_RECORD_IMPL(MerchantRegisterRequestEntity, id, merchantID, merchantCompanyDTO, requestedDomain,
                    isCompleted, completedByUserID, completedByUser)

} // namespace velmora
