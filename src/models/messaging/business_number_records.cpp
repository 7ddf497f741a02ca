#include "models/messaging/business_number_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(MerchantWhatsappNumberEntity, id, wabaId, phoneNumberId, businessId, displayPhoneNumber,
                    verifiedName, isDefault, isRegistered, isCoexistence, inboundEnabled, createdAt,
                    qualityRating, messagingLimitTier, accountStatus)

VELMORA_RECORD_IMPL(WhatsappMetaBusinessEntity, businessId, businessName, verificationStatus, canSend, reason,
                    limitTier, verifyUrl, error)

VELMORA_RECORD_IMPL(WhatsappMetaNumberEntity, id, phoneNumberId, displayPhoneNumber, businessId, status,
                    verifiedName, nameStatus, newNameStatus, newDisplayName, qualityRating, limitTier,
                    isCoexistence, isOfficialBusinessAccount, canChangeName, canSend, error)

VELMORA_RECORD_IMPL(WhatsappMetaStatusEntity, businesses, numbers, checkedAt)

VELMORA_RECORD_IMPL(WhatsappBusinessProfileEntity, numberId, displayPhoneNumber, verifiedName, about, address,
                    description, email, profilePictureUrl, websites, vertical)

VELMORA_RECORD_IMPL(EmbeddedSignupConfigEntity, appId, configId)

VELMORA_RECORD_IMPL(MerchantPageConnectionEntity, id, pageId, pageName, instagramBusinessAccountId,
                    instagramUsername, hasInstagram, messengerEnabled, instagramEnabled, isSubscribed,
                    isDefault, createdAt)

} // namespace velmora
