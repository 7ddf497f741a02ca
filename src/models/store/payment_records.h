#pragma once

// The store's payment set-up. Keys are spelt as the server spells them: "getway" in most keys, but
// "paymentGatewayId" in the saved card; "paymentGetwayID" with a capital "ID", but "paymentGetwayId" in the
// gateway and mean pair.

#include "core/record.h"
#include "models/commerce/customer_records.h"

namespace velmora {

// A payment mean (method) that a gateway offers.
struct PaymentMeanEntity {
    std::optional<qint64> id;
    std::optional<qint64> paymentMeanCode;
    std::optional<QString> titleEn;
    std::optional<QString> titleAr;
    std::optional<QString> description;
    std::optional<bool> isActive;
    VELMORA_RECORD(PaymentMeanEntity)
};

// A payment gateway that the platform offers.
struct PaymentGatewayEntity {
    std::optional<qint64> id;
    std::optional<QString> getwayNameEn;
    std::optional<QString> getwayNameAr;
    std::optional<QString> localizedName;
    std::optional<Json> uploadFile;
    std::optional<Json> shouldUploadPhoto;
    std::optional<QString> photoURLString;
    std::optional<QString> key1Title;
    std::optional<QString> key2Title;
    std::optional<QString> key3Title;
    std::optional<bool> supportsAuthorizeCapture;
    std::optional<QList<qint64>> paymentMeansIDs;
    std::optional<QList<PaymentMeanEntity>> paymentMeans;
    std::optional<QStringList> supportedCountryCodes;
    std::optional<QStringList> supportedCurrencyCodes;

    // "getwayNameEn" when the interface locale is exactly "en", else "getwayNameAr"; no fall-back to
    // the other language or to "localizedName".
    [[nodiscard]] std::optional<QString> getLocalizedName() const;

    VELMORA_RECORD(PaymentGatewayEntity)
};

// One gateway and payment mean pair; writes the same keys as GatewayMeanEntity.
struct GetwayMeanEntity {
    std::optional<qint64> id;
    std::optional<qint64> paymentGetwayId;
    std::optional<qint64> paymentMeanId;
    std::optional<PaymentGatewayEntity> paymentGetway;
    std::optional<PaymentMeanEntity> paymentMean;
    VELMORA_RECORD(GetwayMeanEntity)
};

// A gateway as the store has set it up.
struct MerchantPaymentGetwayEntity {
    std::optional<qint64> id;
    std::optional<qint64> paymentGetwayID;
    std::optional<PaymentGatewayEntity> paymentGetway;
    // The gateway keys in the server's own opaque form: kept and written back unchanged, never shown,
    // compared or logged. Whether a key is stored is told by "hasKey1Value" and its siblings alone.
    std::optional<QString> encryptedKey1Value;
    std::optional<QString> encryptedKey2Value;
    std::optional<QString> encryptedKey3Value;
    std::optional<bool> isActivated;
    std::optional<bool> isEnabled;
    std::optional<bool> hasKey1Value;
    std::optional<bool> hasKey2Value;
    std::optional<bool> hasKey3Value;
    std::optional<QString> webhookURL;
    std::optional<bool> keepAuthorizationOnOrderCancel;
    std::optional<bool> issueInvoiceOnAuthorization;
    // The switched-on means of this gateway, as plain payment means.
    std::optional<QList<PaymentMeanEntity>> merchantPaymentMeans;
    VELMORA_RECORD(MerchantPaymentGetwayEntity)
};

// The cash-on-delivery fee of one country; its toJson() is one element of the cash-on-delivery update.
struct CodCountryFeeEntity {
    std::optional<QString> countryCode;
    std::optional<double> fee;
    VELMORA_RECORD(CodCountryFeeEntity)
};

// A payment mean as the store has set it up. The five "transfer..." keys are carried; bank details live in
// the bank account records.
struct MerchantPaymentMeanEntity {
    std::optional<qint64> id;
    std::optional<qint64> merchantPaymentGetwayID;
    std::optional<Json> merchantPaymentGetway;
    std::optional<qint64> paymentMeanID;
    std::optional<PaymentMeanEntity> paymentMean;
    std::optional<GetwayMeanEntity> getwayMean;
    std::optional<QString> transferBankName;
    std::optional<QString> transferReceipantName;
    std::optional<QString> transferAccountNumber;
    std::optional<QString> transferIBANNumber;
    std::optional<QString> transferSwiftCode;
    std::optional<double> codIncrease;
    std::optional<bool> isTamaraWidgetEnabled;
    std::optional<bool> restrictToSelectedProducts;
    std::optional<QStringList> disabledCountryCodes;
    std::optional<QStringList> deliveryCountryCodes;
    std::optional<QList<CountryEntity>> deliveryCountries;
    std::optional<QList<CodCountryFeeEntity>> codFees;
    VELMORA_RECORD(MerchantPaymentMeanEntity)
};

// A payment mean in the shape that carries the server's localised title; reached only through the registry.
struct MerchantPaymentMeanPaymentMean {
    std::optional<qint64> id;
    std::optional<qint64> paymentMeanCode;
    std::optional<QString> titleEn;
    std::optional<QString> titleAr;
    std::optional<QString> localizedTitle;
    std::optional<QString> description;
    VELMORA_RECORD(MerchantPaymentMeanPaymentMean)
};

// The payment hand-off of the generate calls. "data" is opaque: it goes unchanged to the payment hand-off
// call.
struct EncryptedEntity {
    std::optional<QString> data;
    std::optional<QString> code;
    std::optional<QString> link;
    VELMORA_RECORD(EncryptedEntity)
};

// A card the store saved with a gateway for paying its subscriptions.
struct SavedPaymentMethodEntity {
    std::optional<qint64> id;
    std::optional<qint64> paymentGatewayId;
    std::optional<QString> maskedCard;
    std::optional<QString> cardBrand;
    std::optional<qint64> expiryMonth;
    std::optional<qint64> expiryYear;
    std::optional<QString> nickname;
    std::optional<bool> isDefault;
    VELMORA_RECORD(SavedPaymentMethodEntity)
};

} // namespace velmora
