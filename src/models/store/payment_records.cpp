#include "models/store/payment_records.h"

#include "core/record_table.h"
#include "models/commerce/bilingual.h"

namespace velmora {

VELMORA_RECORD_IMPL(PaymentGatewayEntity, id, getwayNameEn, getwayNameAr, localizedName, uploadFile,
                    shouldUploadPhoto, photoURLString, key1Title, key2Title, key3Title,
                    supportsAuthorizeCapture, paymentMeansIDs, paymentMeans, supportedCountryCodes,
                    supportedCurrencyCodes)

VELMORA_RECORD_IMPL(GetwayMeanEntity, id, paymentGetwayId, paymentMeanId, paymentGetway, paymentMean)

VELMORA_RECORD_IMPL(MerchantPaymentGetwayEntity, id, paymentGetwayID, paymentGetway,
                    secret(encryptedKey1Value), secret(encryptedKey2Value), secret(encryptedKey3Value),
                    isActivated, isEnabled, hasKey1Value, hasKey2Value, hasKey3Value, webhookURL,
                    keepAuthorizationOnOrderCancel, issueInvoiceOnAuthorization, merchantPaymentMeans)

VELMORA_RECORD_IMPL(MerchantPaymentMeanEntity, id, merchantPaymentGetwayID, merchantPaymentGetway,
                    paymentMeanID, paymentMean, getwayMean, transferBankName, transferReceipantName,
                    transferAccountNumber, transferIBANNumber, transferSwiftCode, codIncrease,
                    isTamaraWidgetEnabled, restrictToSelectedProducts, disabledCountryCodes,
                    deliveryCountryCodes, deliveryCountries, codFees)

VELMORA_RECORD_IMPL(CodCountryFeeEntity, countryCode, fee)

VELMORA_RECORD_IMPL(MerchantPaymentMeanPaymentMean, id, paymentMeanCode, titleEn, titleAr, localizedTitle,
                    description)

VELMORA_RECORD_IMPL(EncryptedEntity, data, code, link)

VELMORA_RECORD_IMPL(PaymentMeanEntity, id, paymentMeanCode, titleEn, titleAr, description, isActive)

VELMORA_RECORD_IMPL(SavedPaymentMethodEntity, id, paymentGatewayId, maskedCard, cardBrand, expiryMonth,
                    expiryYear, nickname, isDefault)

std::optional<QString> PaymentGatewayEntity::getLocalizedName() const {
    return chooseEnglishOnEnglishLocale(getwayNameEn, getwayNameAr);
}

} // namespace velmora
