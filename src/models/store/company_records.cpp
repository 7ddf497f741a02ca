#include "models/store/company_records.h"

#include "core/record_table.h"

namespace velmora {

VELMORA_RECORD_IMPL(CompanyEntity, id, name, address, taxNo, phoneNo, email, whatsappNo, facebookLink,
                    instagramLink, snapchatLink, youtubeLink, tikTokLink, xLink, maroofLink,
                    saudiBusinessLink, mainOfficeLat, mainOfficeLong, normalDeliveryPointsMultiplayer,
                    inspectionDeliveryPointMultiplayer, deliveryPointPrice, minimumDeliveryPrice,
                    trailingDomain, fullDomain, shouldUpdateCompanyPhoto, companyPhoto, photoURL,
                    shouldUpdateCompanyFavicon, companyFavicon, faviconURL, dashColor,
                    trailingDomainDateUpdated, isTrailingDomainActive, storeDescriptionEn, storeDescriptionAr,
                    isEmailOTPSignInEnabled, isWhatsappOTPSignInEnabled, useSimpleInventory, useVat,
                    useOrderCheckState, dimensionsEnabled, dangerousGoodsEnabled, defaultBoxLength,
                    defaultBoxWidth, defaultBoxHeight, isProductsPageEnabled, doesFinishWizard,
                    doesFinishEcommerceWizard, isActive, countryCode, notificationsLanguage, primaryLanguage,
                    secondaryLanguage, country, crName, cr, currency, userId, currencyCode, currencyDecimals,
                    activeServices, isBanned, isSuspended)

VELMORA_RECORD_IMPL(DomainRegistrationEntity, domain, stateId, stateText, refuseReason, nameserver1,
                    nameserver2, zoneId)

VELMORA_RECORD_IMPL(MerchantEntity, id, name, address, phoneNo, email, whatsappNo, mainOfficeLat,
                    mainOfficeLong, normalDeliveryPointsMultiplayer, inspectionDeliveryPointMultiplayer,
                    deliveryPointPrice, minimumDeliveryPrice, facebookLink, instagramLink, snapchatLink,
                    youtubeLink, trailingDomain, fullDomain)

VELMORA_RECORD_IMPL(MerchantIdentityRequestEntity, id, crcopyUrlstring, identityCopyUrlstring, stateID,
                    requestDate, modifyDate, modifiedBy, refuseReason)

} // namespace velmora
