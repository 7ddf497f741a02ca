#pragma once

// The payment, wallet and currency calls of the endpoint catalogue. Call them as
// APICaller::instance().payments().method(…). Definitions in payment_endpoints.cpp.

#include "api/endpoints.h"
#include "core/decimal.h"
#include "core/json.h"
#include "models/commerce/discount_records.h"
#include "models/store/bank_account_records.h"
#include "models/store/display_currency_records.h"
#include "models/store/payment_records.h"
#include "models/store/wallet_records.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace velmora::api {

// The keys of a gateway as the merchant typed them (null for an empty or masked field); they travel only
// in the request body and are never logged.
struct GatewayActivationRequest {
    qint64 paymentGetwayID = 0;
    std::optional<QString> encryptedKey1Value;
    std::optional<QString> encryptedKey2Value;
    std::optional<QString> encryptedKey3Value;
    VELMORA_REQUEST(GatewayActivationRequest)
};

struct AuthorizeCaptureSettings {
    qint64 paymentGetwayID = 0;
    bool keepAuthorizationOnOrderCancel = false;
    bool issueInvoiceOnAuthorization = false;
    VELMORA_REQUEST(AuthorizeCaptureSettings)
};

// A gateway switched on or off (the gateway's id goes before it).
struct GatewaySwitch {
    bool isActive = false;
    VELMORA_REQUEST(GatewaySwitch)
};

// A payment mean of a merchant's gateway switched on or off.
struct PaymentMeanSwitch {
    qint64 paymentMeanId = 0;
    bool isActive = false;
    VELMORA_REQUEST(PaymentMeanSwitch)
};

// A payment mean of a merchant's gateway kept to restricted use or not.
struct PaymentMeanRestriction {
    qint64 paymentMeanId = 0;
    bool restricted = false;
    VELMORA_REQUEST(PaymentMeanRestriction)
};

// The format of an invoice: thermal is the 80 mm receipt, else A4.
struct InvoiceFormat {
    bool thermal = false;
    VELMORA_REQUEST(InvoiceFormat)
};

// Which payment means to list; a flag that is off is not sent.
struct PaymentMeansFilter {
    bool restrictedOnly = false;
    bool includeSwitchedOff = false;
};

class PaymentEndpoints : public Endpoints {
public:
    using Endpoints::Endpoints;

    // Gateways, payment means and their settings.
    [[nodiscard]] Reply<QList<MerchantPaymentGetwayEntity>> getMerchantPaymentGetways();
    [[nodiscard]] Reply<Json> toggleMerchantPaymentGateway(qint64 gatewayId, GatewaySwitch change);
    [[nodiscard]] Reply<Json> removeMerchantPaymentGetway(qint64 gatewayId);
    [[nodiscard]] Reply<EncryptedEntity> generatePaymentGetwayActivation(GatewayActivationRequest keys);
    [[nodiscard]] Reply<Json>
    updateMerchantGatewayAuthorizeCaptureSettings(AuthorizeCaptureSettings settings);
    [[nodiscard]] Reply<QList<MerchantPaymentMeanEntity>>
    getMerchantPaymentMeans(PaymentMeansFilter filter = {});
    [[nodiscard]] Reply<Json> toggleMerchantPaymentMean(qint64 merchantGatewayId, PaymentMeanSwitch change);
    [[nodiscard]] Reply<Json> setMerchantPaymentMeanRestriction(qint64 merchantGatewayId,
                                                                PaymentMeanRestriction change);
    [[nodiscard]] Reply<QList<GatewayMeanEntity>> getPaymentMethods();
    [[nodiscard]] Reply<Json> updatePaymentMethodsOrder(QList<qint64> ids);
    [[nodiscard]] Reply<Json> toggleTamaraWidget(bool isActive);
    // A null list is left out of the body.
    [[nodiscard]] Reply<Json> updateMerchantCODData(std::optional<QList<CodCountryFeeEntity>> codFees,
                                                    std::optional<QStringList> disabledCountryCodes,
                                                    double codIncrease);
    [[nodiscard]] Reply<BankAccountsEntity> getMerchantBankAccounts();
    [[nodiscard]] Reply<BankAccountsEntity> saveMerchantBankAccounts(QList<BankAccountEntity> accounts);

    // Invoices, saved cards and the payment hand-off.
    [[nodiscard]] Reply<Json> generateInvoiceForPayment(qint64 paymentId, InvoiceFormat format);
    [[nodiscard]] Reply<Json> generateInvoiceForReturnPayment(qint64 refundPaymentId, InvoiceFormat format);
    [[nodiscard]] Reply<Json> reGeneratePDFInvoice(qint64 paymentId, InvoiceFormat format);
    [[nodiscard]] Reply<QList<SavedPaymentMethodEntity>> getSavedPaymentMethods();
    [[nodiscard]] Reply<bool> deleteSavedPaymentMethod(qint64 savedCardId);
    // The data of a payment session, unchanged; the answer is the checkout address.
    [[nodiscard]] Reply<QString> postPaymentMain(QString sessionData);

    // Wallet and currencies.
    [[nodiscard]] Reply<WalletEntity> getMerchantWallet();
    [[nodiscard]] Reply<QList<WalletTransactionEntity>>
    getMerchantWalletTransactions(qint64 pageIndex, qint64 pageSize, QList<qint64> typeIds);
    [[nodiscard]] Reply<EncryptedEntity> generateMerchantWalletTopUp(Decimal amount, qint64 currencyId);
    [[nodiscard]] Reply<QList<CurrencyEntity>> getSystemSupportedCurrencies();
    [[nodiscard]] Reply<QList<CurrencyEntity>> getBaseCurrenciesForCountry(QString countryCode);
    [[nodiscard]] Reply<DisplayCurrencySettingsEntity> getDisplayCurrencySettings();
    // Both silent: the display currencies page reads the envelope itself.
    [[nodiscard]] Reply<DisplayCurrencyPreviewEntity>
    previewDisplayCurrency(std::optional<double> previewAmount, DisplayCurrencySettingEntity currency);
    [[nodiscard]] Reply<Json> saveDisplayCurrencySettings(QSet<qint64> confirmedUnusualRateIds,
                                                          QList<DisplayCurrencySettingEntity> currencies);
};

} // namespace velmora::api
