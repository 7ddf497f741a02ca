#include "models/messaging/business_number_records.h"

namespace velmora {

VELMORA_RECORD_IMPL(MerchantWhatsappNumberEntity,
    field("id", &MerchantWhatsappNumberEntity::id),
    field("wabaId", &MerchantWhatsappNumberEntity::wabaId),
    field("phoneNumberId", &MerchantWhatsappNumberEntity::phoneNumberId),
    field("businessId", &MerchantWhatsappNumberEntity::businessId),
    field("displayPhoneNumber", &MerchantWhatsappNumberEntity::displayPhoneNumber),
    field("verifiedName", &MerchantWhatsappNumberEntity::verifiedName),
    field("isDefault", &MerchantWhatsappNumberEntity::isDefault),
    field("isRegistered", &MerchantWhatsappNumberEntity::isRegistered),
    field("isCoexistence", &MerchantWhatsappNumberEntity::isCoexistence),
    field("inboundEnabled", &MerchantWhatsappNumberEntity::inboundEnabled),
    field("createdAt", &MerchantWhatsappNumberEntity::createdAt),
    field("qualityRating", &MerchantWhatsappNumberEntity::qualityRating),
    field("messagingLimitTier", &MerchantWhatsappNumberEntity::messagingLimitTier),
    field("accountStatus", &MerchantWhatsappNumberEntity::accountStatus))

VELMORA_RECORD_IMPL(WhatsappMetaBusinessEntity,
    field("businessId", &WhatsappMetaBusinessEntity::businessId),
    field("businessName", &WhatsappMetaBusinessEntity::businessName),
    field("verificationStatus", &WhatsappMetaBusinessEntity::verificationStatus),
    field("canSend", &WhatsappMetaBusinessEntity::canSend),
    field("reason", &WhatsappMetaBusinessEntity::reason),
    field("limitTier", &WhatsappMetaBusinessEntity::limitTier),
    field("verifyUrl", &WhatsappMetaBusinessEntity::verifyUrl),
    field("error", &WhatsappMetaBusinessEntity::error))

VELMORA_RECORD_IMPL(WhatsappMetaNumberEntity,
    field("id", &WhatsappMetaNumberEntity::id),
    field("phoneNumberId", &WhatsappMetaNumberEntity::phoneNumberId),
    field("displayPhoneNumber", &WhatsappMetaNumberEntity::displayPhoneNumber),
    field("businessId", &WhatsappMetaNumberEntity::businessId),
    field("status", &WhatsappMetaNumberEntity::status),
    field("verifiedName", &WhatsappMetaNumberEntity::verifiedName),
    field("nameStatus", &WhatsappMetaNumberEntity::nameStatus),
    field("newNameStatus", &WhatsappMetaNumberEntity::newNameStatus),
    field("newDisplayName", &WhatsappMetaNumberEntity::newDisplayName),
    field("qualityRating", &WhatsappMetaNumberEntity::qualityRating),
    field("limitTier", &WhatsappMetaNumberEntity::limitTier),
    field("isCoexistence", &WhatsappMetaNumberEntity::isCoexistence),
    field("isOfficialBusinessAccount", &WhatsappMetaNumberEntity::isOfficialBusinessAccount),
    field("canChangeName", &WhatsappMetaNumberEntity::canChangeName),
    field("canSend", &WhatsappMetaNumberEntity::canSend),
    field("error", &WhatsappMetaNumberEntity::error))

VELMORA_RECORD_IMPL(WhatsappMetaStatusEntity,
    field("businesses", &WhatsappMetaStatusEntity::businesses),
    field("numbers", &WhatsappMetaStatusEntity::numbers),
    field("checkedAt", &WhatsappMetaStatusEntity::checkedAt))

VELMORA_RECORD_IMPL(WhatsappBusinessProfileEntity,
    field("numberId", &WhatsappBusinessProfileEntity::numberId),
    field("displayPhoneNumber", &WhatsappBusinessProfileEntity::displayPhoneNumber),
    field("verifiedName", &WhatsappBusinessProfileEntity::verifiedName),
    field("about", &WhatsappBusinessProfileEntity::about),
    field("address", &WhatsappBusinessProfileEntity::address),
    field("description", &WhatsappBusinessProfileEntity::description),
    field("email", &WhatsappBusinessProfileEntity::email),
    field("profilePictureUrl", &WhatsappBusinessProfileEntity::profilePictureUrl),
    field("websites", &WhatsappBusinessProfileEntity::websites),
    field("vertical", &WhatsappBusinessProfileEntity::vertical))

VELMORA_RECORD_IMPL(EmbeddedSignupConfigEntity,
    field("appId", &EmbeddedSignupConfigEntity::appId),
    field("configId", &EmbeddedSignupConfigEntity::configId))

VELMORA_RECORD_IMPL(MerchantPageConnectionEntity,
    field("id", &MerchantPageConnectionEntity::id),
    field("pageId", &MerchantPageConnectionEntity::pageId),
    field("pageName", &MerchantPageConnectionEntity::pageName),
    field("instagramBusinessAccountId", &MerchantPageConnectionEntity::instagramBusinessAccountId),
    field("instagramUsername", &MerchantPageConnectionEntity::instagramUsername),
    field("hasInstagram", &MerchantPageConnectionEntity::hasInstagram),
    field("messengerEnabled", &MerchantPageConnectionEntity::messengerEnabled),
    field("instagramEnabled", &MerchantPageConnectionEntity::instagramEnabled),
    field("isSubscribed", &MerchantPageConnectionEntity::isSubscribed),
    field("isDefault", &MerchantPageConnectionEntity::isDefault),
    field("createdAt", &MerchantPageConnectionEntity::createdAt))

} // namespace velmora
