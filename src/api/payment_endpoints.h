#pragma once

// The payment, wallet and currency calls of the endpoint catalogue. APICaller inherits these methods; call them as
// APICaller::instance().method(…). Definitions in payment_endpoints.cpp.

#include "api/endpoint_types.h"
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

class PaymentEndpoints {
public:
    // Gateways, payment means and their settings.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<MerchantPaymentGetwayEntity>>>> getMerchantPaymentGetways();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> toggleMerchantPaymentGateway(bool isActive, qint64 gatewayId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> removeMerchantPaymentGetway(qint64 gatewayId);
    // The keys as the merchant typed them (null for an empty or masked field); they travel only in the
    // request body and are never logged.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<EncryptedEntity>>>
    generatePaymentGetwayActivation(qint64 gatewayId, std::optional<QString> key1, std::optional<QString> key2,
                                    std::optional<QString> key3);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    updateMerchantGatewayAuthorizeCaptureSettings(bool issueInvoiceOnAuthorization, bool keepAuthorizationOnOrderCancel,
                                                  qint64 gatewayId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<MerchantPaymentMeanEntity>>>>
    getMerchantPaymentMeans(bool includeSwitchedOff = false, bool restrictedOnly = false);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    toggleMerchantPaymentMean(qint64 merchantGatewayId, bool isActive, qint64 paymentMeanId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    setMerchantPaymentMeanRestriction(qint64 merchantGatewayId, qint64 paymentMeanId, bool restricted);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<GatewayMeanEntity>>>> getPaymentMethods();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> updatePaymentMethodsOrder(QList<qint64> ids);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> toggleTamaraWidget(bool isActive);
    // A null list is left out of the body.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    updateMerchantCODData(std::optional<QList<CodCountryFeeEntity>> codFees, std::optional<QStringList> disabledCountryCodes,
                          double codIncrease);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<BankAccountsEntity>>> getMerchantBankAccounts();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<BankAccountsEntity>>> saveMerchantBankAccounts(QList<BankAccountEntity> accounts);

    // Invoices (thermal: the 80 mm receipt format, else A4), saved cards and the payment hand-off.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> generateInvoiceForPayment(bool thermal, qint64 paymentId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> generateInvoiceForReturnPayment(bool thermal, qint64 refundPaymentId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>> reGeneratePDFInvoice(qint64 paymentId, bool thermal);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<SavedPaymentMethodEntity>>>> getSavedPaymentMethods();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<bool>>> deleteSavedPaymentMethod(qint64 savedCardId);
    // The data of a payment session, unchanged; the answer is the checkout address.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QString>>> postPaymentMain(QString sessionData);

    // Wallet and currencies.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<WalletEntity>>> getMerchantWallet();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<WalletTransactionEntity>>>>
    getMerchantWalletTransactions(qint64 pageIndex, qint64 pageSize, QList<qint64> typeIds);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<EncryptedEntity>>> generateMerchantWalletTopUp(Decimal amount, qint64 currencyId);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<CurrencyEntity>>>> getSystemSupportedCurrencies();
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<QList<CurrencyEntity>>>> getBaseCurrenciesForCountry(QString countryCode);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<DisplayCurrencySettingsEntity>>> getDisplayCurrencySettings();
    // Both silent: the display currencies page reads the envelope itself.
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<DisplayCurrencyPreviewEntity>>>
    previewDisplayCurrency(std::optional<double> previewAmount, DisplayCurrencySettingEntity currency);
    [[nodiscard]] QCoro::Task<APIResponse<IsSuccessEntity<Json>>>
    saveDisplayCurrencySettings(QSet<qint64> confirmedUnusualRateIds, QList<DisplayCurrencySettingEntity> currencies);
};

} // namespace velmora::api
