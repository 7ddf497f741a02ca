#pragma once

// The store profile and the owner's dealings with the platform: identity verification and an own domain.
// Keys are the server's, spelling included ("normalDeliveryPointsMultiplayer", "crcopyUrlstring").

#include "core/record.h"
#include "models/commerce/customer_records.h"
#include "models/store/wallet_records.h"

namespace velmora {

// The store (merchant company) profile. "dashColor" unset means "FD7201" to its readers.
struct CompanyEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> address;
    std::optional<QString> taxNo;
    std::optional<QString> phoneNo;
    std::optional<QString> email;
    std::optional<QString> whatsappNo;
    std::optional<QString> facebookLink;
    std::optional<QString> instagramLink;
    std::optional<QString> snapchatLink;
    std::optional<QString> youtubeLink;
    std::optional<QString> tikTokLink;
    std::optional<QString> xLink;
    std::optional<QString> maroofLink;
    std::optional<QString> saudiBusinessLink;
    std::optional<double> mainOfficeLat;
    std::optional<double> mainOfficeLong;
    std::optional<double> normalDeliveryPointsMultiplayer;
    std::optional<double> inspectionDeliveryPointMultiplayer;
    std::optional<double> deliveryPointPrice;
    std::optional<double> minimumDeliveryPrice;
    std::optional<QString> trailingDomain;
    std::optional<QString> fullDomain;
    std::optional<bool> shouldUpdateCompanyPhoto;
    std::optional<QString> companyPhoto;
    std::optional<QString> photoURL;
    std::optional<bool> shouldUpdateCompanyFavicon;
    std::optional<QString> companyFavicon;
    std::optional<QString> faviconURL;
    std::optional<QString> dashColor;
    std::optional<QString> trailingDomainDateUpdated;
    std::optional<bool> isTrailingDomainActive;
    std::optional<QString> storeDescriptionEn;
    std::optional<QString> storeDescriptionAr;
    std::optional<bool> isEmailOTPSignInEnabled;
    std::optional<bool> isWhatsappOTPSignInEnabled;
    std::optional<bool> useSimpleInventory;
    std::optional<bool> useVat;
    std::optional<bool> useOrderCheckState;
    std::optional<bool> dimensionsEnabled;
    std::optional<bool> dangerousGoodsEnabled;
    std::optional<double> defaultBoxLength;
    std::optional<double> defaultBoxWidth;
    std::optional<double> defaultBoxHeight;
    std::optional<bool> isProductsPageEnabled;
    std::optional<bool> doesFinishWizard;
    std::optional<bool> doesFinishEcommerceWizard;
    std::optional<bool> isActive;
    std::optional<QString> countryCode;
    std::optional<QString> notificationsLanguage;
    std::optional<QString> primaryLanguage;
    std::optional<QString> secondaryLanguage;
    std::optional<CountryEntity> country;
    std::optional<QString> crName;
    std::optional<QString> cr;
    std::optional<CurrencyEntity> currency;
    std::optional<qint64> userId;
    std::optional<QString> currencyCode;
    std::optional<qint64> currencyDecimals;
    std::optional<QStringList> activeServices;
    std::optional<bool> isBanned;
    std::optional<bool> isSuspended;
    VELMORA_RECORD(CompanyEntity)
};

// The store's request to connect a domain of its own. "stateId": 2 connected, 3 refused, anything else
// waiting for the name servers.
struct DomainRegistrationEntity {
    std::optional<QString> domain;
    std::optional<qint64> stateId;
    std::optional<QString> stateText;
    std::optional<QString> refuseReason;
    std::optional<QString> nameserver1;
    std::optional<QString> nameserver2;
    std::optional<QString> zoneId;
    VELMORA_RECORD(DomainRegistrationEntity)
};

// A short merchant record. Unlike the store profile it holds the six office and delivery-price keys as
// received.
struct MerchantEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> address;
    std::optional<QString> phoneNo;
    std::optional<QString> email;
    std::optional<QString> whatsappNo;
    std::optional<Json> mainOfficeLat;
    std::optional<Json> mainOfficeLong;
    std::optional<Json> normalDeliveryPointsMultiplayer;
    std::optional<Json> inspectionDeliveryPointMultiplayer;
    std::optional<Json> deliveryPointPrice;
    std::optional<Json> minimumDeliveryPrice;
    std::optional<QString> facebookLink;
    std::optional<QString> instagramLink;
    std::optional<QString> snapchatLink;
    std::optional<QString> youtubeLink;
    std::optional<QString> trailingDomain;
    std::optional<QString> fullDomain;
    VELMORA_RECORD(MerchantEntity)
};

// The store's latest identity verification request. "stateID": unset no request, 1 waiting, 2 approved,
// anything else refused.
struct MerchantIdentityRequestEntity {
    std::optional<qint64> id;
    std::optional<QString> crcopyUrlstring;
    std::optional<QString> identityCopyUrlstring;
    std::optional<qint64> stateID;
    std::optional<QString> requestDate;
    std::optional<QString> modifyDate;
    std::optional<qint64> modifiedBy;
    std::optional<QString> refuseReason;
    VELMORA_RECORD(MerchantIdentityRequestEntity)
};

} // namespace velmora
