#include "models/store/payment_records.h"
#include "models/commerce/bilingual.h"

namespace velmora {

VELMORA_RECORD_IMPL(PaymentGatewayEntity,
    field("id", &PaymentGatewayEntity::id),
    field("getwayNameEn", &PaymentGatewayEntity::getwayNameEn),
    field("getwayNameAr", &PaymentGatewayEntity::getwayNameAr),
    field("localizedName", &PaymentGatewayEntity::localizedName),
    field("uploadFile", &PaymentGatewayEntity::uploadFile),
    field("shouldUploadPhoto", &PaymentGatewayEntity::shouldUploadPhoto),
    field("photoURLString", &PaymentGatewayEntity::photoURLString),
    field("key1Title", &PaymentGatewayEntity::key1Title),
    field("key2Title", &PaymentGatewayEntity::key2Title),
    field("key3Title", &PaymentGatewayEntity::key3Title),
    field("supportsAuthorizeCapture", &PaymentGatewayEntity::supportsAuthorizeCapture),
    field("paymentMeansIDs", &PaymentGatewayEntity::paymentMeansIDs),
    field("paymentMeans", &PaymentGatewayEntity::paymentMeans),
    field("supportedCountryCodes", &PaymentGatewayEntity::supportedCountryCodes),
    field("supportedCurrencyCodes", &PaymentGatewayEntity::supportedCurrencyCodes))

VELMORA_RECORD_IMPL(GetwayMeanEntity,
    field("id", &GetwayMeanEntity::id),
    field("paymentGetwayId", &GetwayMeanEntity::paymentGetwayId),
    field("paymentMeanId", &GetwayMeanEntity::paymentMeanId),
    field("paymentGetway", &GetwayMeanEntity::paymentGetway),
    field("paymentMean", &GetwayMeanEntity::paymentMean))

VELMORA_RECORD_IMPL(MerchantPaymentGetwayEntity,
    field("id", &MerchantPaymentGetwayEntity::id),
    field("paymentGetwayID", &MerchantPaymentGetwayEntity::paymentGetwayID),
    field("paymentGetway", &MerchantPaymentGetwayEntity::paymentGetway),
    secretField("encryptedKey1Value", &MerchantPaymentGetwayEntity::encryptedKey1Value),
    secretField("encryptedKey2Value", &MerchantPaymentGetwayEntity::encryptedKey2Value),
    secretField("encryptedKey3Value", &MerchantPaymentGetwayEntity::encryptedKey3Value),
    field("isActivated", &MerchantPaymentGetwayEntity::isActivated),
    field("isEnabled", &MerchantPaymentGetwayEntity::isEnabled),
    field("hasKey1Value", &MerchantPaymentGetwayEntity::hasKey1Value),
    field("hasKey2Value", &MerchantPaymentGetwayEntity::hasKey2Value),
    field("hasKey3Value", &MerchantPaymentGetwayEntity::hasKey3Value),
    field("webhookURL", &MerchantPaymentGetwayEntity::webhookURL),
    field("keepAuthorizationOnOrderCancel", &MerchantPaymentGetwayEntity::keepAuthorizationOnOrderCancel),
    field("issueInvoiceOnAuthorization", &MerchantPaymentGetwayEntity::issueInvoiceOnAuthorization),
    field("merchantPaymentMeans", &MerchantPaymentGetwayEntity::merchantPaymentMeans))

VELMORA_RECORD_IMPL(MerchantPaymentMeanEntity,
    field("id", &MerchantPaymentMeanEntity::id),
    field("merchantPaymentGetwayID", &MerchantPaymentMeanEntity::merchantPaymentGetwayID),
    field("merchantPaymentGetway", &MerchantPaymentMeanEntity::merchantPaymentGetway),
    field("paymentMeanID", &MerchantPaymentMeanEntity::paymentMeanID),
    field("paymentMean", &MerchantPaymentMeanEntity::paymentMean),
    field("getwayMean", &MerchantPaymentMeanEntity::getwayMean),
    field("transferBankName", &MerchantPaymentMeanEntity::transferBankName),
    field("transferReceipantName", &MerchantPaymentMeanEntity::transferReceipantName),
    field("transferAccountNumber", &MerchantPaymentMeanEntity::transferAccountNumber),
    field("transferIBANNumber", &MerchantPaymentMeanEntity::transferIBANNumber),
    field("transferSwiftCode", &MerchantPaymentMeanEntity::transferSwiftCode),
    field("codIncrease", &MerchantPaymentMeanEntity::codIncrease),
    field("isTamaraWidgetEnabled", &MerchantPaymentMeanEntity::isTamaraWidgetEnabled),
    field("restrictToSelectedProducts", &MerchantPaymentMeanEntity::restrictToSelectedProducts),
    field("disabledCountryCodes", &MerchantPaymentMeanEntity::disabledCountryCodes),
    field("deliveryCountryCodes", &MerchantPaymentMeanEntity::deliveryCountryCodes),
    field("deliveryCountries", &MerchantPaymentMeanEntity::deliveryCountries),
    field("codFees", &MerchantPaymentMeanEntity::codFees))

VELMORA_RECORD_IMPL(CodCountryFeeEntity,
    field("countryCode", &CodCountryFeeEntity::countryCode),
    field("fee", &CodCountryFeeEntity::fee))

VELMORA_RECORD_IMPL(MerchantPaymentMeanPaymentMean,
    field("id", &MerchantPaymentMeanPaymentMean::id),
    field("paymentMeanCode", &MerchantPaymentMeanPaymentMean::paymentMeanCode),
    field("titleEn", &MerchantPaymentMeanPaymentMean::titleEn),
    field("titleAr", &MerchantPaymentMeanPaymentMean::titleAr),
    field("localizedTitle", &MerchantPaymentMeanPaymentMean::localizedTitle),
    field("description", &MerchantPaymentMeanPaymentMean::description))

VELMORA_RECORD_IMPL(EncryptedEntity,
    field("data", &EncryptedEntity::data),
    field("code", &EncryptedEntity::code),
    field("link", &EncryptedEntity::link))

VELMORA_RECORD_IMPL(PaymentMeanEntity,
    field("id", &PaymentMeanEntity::id),
    field("paymentMeanCode", &PaymentMeanEntity::paymentMeanCode),
    field("titleEn", &PaymentMeanEntity::titleEn),
    field("titleAr", &PaymentMeanEntity::titleAr),
    field("description", &PaymentMeanEntity::description),
    field("isActive", &PaymentMeanEntity::isActive))

VELMORA_RECORD_IMPL(SavedPaymentMethodEntity,
    field("id", &SavedPaymentMethodEntity::id),
    field("paymentGatewayId", &SavedPaymentMethodEntity::paymentGatewayId),
    field("maskedCard", &SavedPaymentMethodEntity::maskedCard),
    field("cardBrand", &SavedPaymentMethodEntity::cardBrand),
    field("expiryMonth", &SavedPaymentMethodEntity::expiryMonth),
    field("expiryYear", &SavedPaymentMethodEntity::expiryYear),
    field("nickname", &SavedPaymentMethodEntity::nickname),
    field("isDefault", &SavedPaymentMethodEntity::isDefault))

std::optional<QString> PaymentGatewayEntity::getLocalizedName() const {
    return chooseEnglishOnEnglishLocale(getwayNameEn, getwayNameAr);
}

} // namespace velmora
