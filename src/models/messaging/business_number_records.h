#pragma once

// The store's WhatsApp business numbers, the Meta businesses and numbers behind them as Meta reports
// them, the business profile customers see, the connected Facebook Pages and the embedded sign-up
// identifiers.

#include "core/record.h"

namespace velmora {

// One WhatsApp business number connected to the store.
struct MerchantWhatsappNumberEntity {
    std::optional<qint64> id;
    std::optional<QString> wabaId;
    std::optional<QString> phoneNumberId;
    std::optional<QString> businessId;
    std::optional<QString> displayPhoneNumber;
    std::optional<QString> verifiedName;
    std::optional<bool> isDefault;
    std::optional<bool> isRegistered;
    std::optional<bool> isCoexistence;
    std::optional<bool> inboundEnabled;
    std::optional<QString> createdAt;
    std::optional<QString> qualityRating;
    std::optional<QString> messagingLimitTier;
    std::optional<QString> accountStatus;
    VELMORA_RECORD(MerchantWhatsappNumberEntity)
};

// One Meta business behind the store's numbers.
struct WhatsappMetaBusinessEntity {
    std::optional<QString> businessId;
    std::optional<QString> businessName;
    std::optional<QString> verificationStatus;
    std::optional<QString> canSend;
    std::optional<QString> reason;
    std::optional<QString> limitTier;
    std::optional<QString> verifyUrl;
    std::optional<QString> error;
    VELMORA_RECORD(WhatsappMetaBusinessEntity)
};

// One of the store's numbers as Meta reports it; `id` pairs it with its MerchantWhatsappNumberEntity.
struct WhatsappMetaNumberEntity {
    std::optional<qint64> id;
    std::optional<QString> phoneNumberId;
    std::optional<QString> displayPhoneNumber;
    std::optional<QString> businessId;
    std::optional<QString> status;
    std::optional<QString> verifiedName;
    std::optional<QString> nameStatus;
    std::optional<QString> newNameStatus;
    std::optional<QString> newDisplayName;
    std::optional<QString> qualityRating;
    std::optional<QString> limitTier;
    std::optional<bool> isCoexistence;
    std::optional<bool> isOfficialBusinessAccount;
    std::optional<bool> canChangeName;
    std::optional<QString> canSend;
    std::optional<QString> error;
    VELMORA_RECORD(WhatsappMetaNumberEntity)
};

// The store's Meta businesses and numbers as Meta reports them. A missing list stays null.
struct WhatsappMetaStatusEntity {
    std::optional<QList<WhatsappMetaBusinessEntity>> businesses;
    std::optional<QList<WhatsappMetaNumberEntity>> numbers;
    std::optional<QString> checkedAt;
    VELMORA_RECORD(WhatsappMetaStatusEntity)
};

// The business profile customers see on one number. Saving builds a body of its own.
struct WhatsappBusinessProfileEntity {
    std::optional<qint64> numberId;
    std::optional<QString> displayPhoneNumber;
    std::optional<QString> verifiedName;
    std::optional<QString> about;
    std::optional<QString> address;
    std::optional<QString> description;
    std::optional<QString> email;
    std::optional<QString> profilePictureUrl;
    std::optional<QStringList> websites;
    std::optional<QString> vertical;
    VELMORA_RECORD(WhatsappBusinessProfileEntity)
};

// The two identifiers of Meta's embedded sign-up. No call returns it; it is registered only.
struct EmbeddedSignupConfigEntity {
    std::optional<QString> appId;
    std::optional<QString> configId;
    VELMORA_RECORD(EmbeddedSignupConfigEntity)
};

// One Facebook Page connected to the store, with its linked Instagram business account.
struct MerchantPageConnectionEntity {
    std::optional<qint64> id;
    std::optional<QString> pageId;
    std::optional<QString> pageName;
    std::optional<QString> instagramBusinessAccountId;
    std::optional<QString> instagramUsername;
    std::optional<bool> hasInstagram;
    std::optional<bool> messengerEnabled;
    std::optional<bool> instagramEnabled;
    std::optional<bool> isSubscribed;
    std::optional<bool> isDefault;
    std::optional<QString> createdAt;
    VELMORA_RECORD(MerchantPageConnectionEntity)
};

} // namespace velmora
