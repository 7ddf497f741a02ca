#include "api/payment_endpoints.h"

#include "api/endpoint_support.h"

namespace velmora::api {

namespace {

Json singleKeyBody(const char* key, qint64 id) {
    Json body = Json::object();
    body[key] = id;
    return body;
}

Json flagBody(bool isActive) {
    Json body = Json::object();
    body["IsActive"] = isActive;
    return body;
}

Json invoiceBody(qint64 paymentId, const InvoiceFormat& format) {
    Json body = singleKeyBody("ID", paymentId);
    format.appendTo(body);
    return body;
}

// One display currency as the server reads it: unset switches and numbers where it needs a value go as
// false and 0; the rounding values stay as they are, null included.
Json currencyMap(const DisplayCurrencySettingEntity& c) {
    Json map = Json::object();
    map["CurrencyId"] = orNull(c.currencyId);
    map["IsEnabled"] = c.isEnabled.value_or(false);
    map["RateSource"] = c.rateSource.value_or(0);
    map["ManualRatePerBase"] = orNull(c.manualRatePerBase);
    map["MarkupPercent"] = c.markupPercent.value_or(0.0);
    map["RoundUpToNearest"] = orNull(c.roundUpToNearest);
    map["RoundingOffset"] = orNull(c.roundingOffset);
    map["AllowRoundDown"] = c.allowRoundDown.value_or(false);
    return map;
}

} // namespace

VELMORA_REQUEST_IMPL(GatewayActivationRequest, (PaymentGetwayID, paymentGetwayID),
                     (EncryptedKey1Value, encryptedKey1Value), (EncryptedKey2Value, encryptedKey2Value),
                     (EncryptedKey3Value, encryptedKey3Value))
VELMORA_REQUEST_IMPL(AuthorizeCaptureSettings, (PaymentGetwayID, paymentGetwayID),
                     (KeepAuthorizationOnOrderCancel, keepAuthorizationOnOrderCancel),
                     (IssueInvoiceOnAuthorization, issueInvoiceOnAuthorization))
VELMORA_REQUEST_IMPL(GatewaySwitch, (IsActive, isActive))
VELMORA_REQUEST_IMPL(PaymentMeanSwitch, (PaymentMeanID, paymentMeanId), (IsActive, isActive))
// The server reads the restriction under the switch's key.
VELMORA_REQUEST_IMPL(PaymentMeanRestriction, (PaymentMeanID, paymentMeanId), (IsActive, restricted))
VELMORA_REQUEST_IMPL(InvoiceFormat, (BoolValue, thermal))

Reply<QList<MerchantPaymentGetwayEntity>> PaymentEndpoints::getMerchantPaymentGetways() {
    return m_layer.send<QList<MerchantPaymentGetwayEntity>>(
        Call::get(u"/api/Payment/GetMerchantPaymentGetways"), envelope);
}

Reply<Json> PaymentEndpoints::toggleMerchantPaymentGateway(qint64 gatewayId, GatewaySwitch change) {
    Json body = singleKeyBody("ID", gatewayId);
    change.appendTo(body);
    return m_layer.send<Json>(Call::post(u"/api/Payment/ToggleMerchantPaymentGetway", std::move(body)),
                              envelope);
}

Reply<Json> PaymentEndpoints::removeMerchantPaymentGetway(qint64 gatewayId) {
    return m_layer.send<Json>(
        Call::post(u"/api/Payment/RemoveMerchantPaymentGetway", singleKeyBody("ID", gatewayId)), envelope);
}

Reply<EncryptedEntity> PaymentEndpoints::generatePaymentGetwayActivation(GatewayActivationRequest keys) {
    // The request layer logs paths, never bodies.
    return m_layer.send<EncryptedEntity>(
        Call::post(u"/api/Payment/GeneratePaymentGetwayActivation", keys.toJson()), envelope);
}

Reply<Json>
PaymentEndpoints::updateMerchantGatewayAuthorizeCaptureSettings(AuthorizeCaptureSettings settings) {
    return m_layer.send<Json>(
        Call::post(u"/api/Payment/UpdateMerchantGetwayAuthorizeCaptureSettings", settings.toJson()),
        envelope);
}

Reply<QList<MerchantPaymentMeanEntity>> PaymentEndpoints::getMerchantPaymentMeans(PaymentMeansFilter filter) {
    Query query;
    if (filter.restrictedOnly) query.add(u"restrictedOnly", true);
    if (filter.includeSwitchedOff) query.add(u"includeSwitchedOff", true);
    return m_layer.send<QList<MerchantPaymentMeanEntity>>(
        Call::get(u"/api/Payment/GetMerchantPaymentMeans", query), envelope);
}

Reply<Json> PaymentEndpoints::toggleMerchantPaymentMean(qint64 merchantGatewayId, PaymentMeanSwitch change) {
    Json body = singleKeyBody("MerchantpaymentGetwayID", merchantGatewayId); // mixed case: the server's key
    change.appendTo(body);
    return m_layer.send<Json>(Call::post(u"/api/Payment/ToggleMerchantPaymentMean", std::move(body)),
                              envelope);
}

Reply<Json> PaymentEndpoints::setMerchantPaymentMeanRestriction(qint64 merchantGatewayId,
                                                                PaymentMeanRestriction change) {
    Json body = singleKeyBody("MerchantpaymentGetwayID", merchantGatewayId);
    change.appendTo(body);
    return m_layer.send<Json>(Call::post(u"/api/Payment/SetMerchantPaymentMeanRestriction", std::move(body)),
                              envelope);
}

Reply<QList<GatewayMeanEntity>> PaymentEndpoints::getPaymentMethods() {
    return m_layer.send<QList<GatewayMeanEntity>>(Call::get(u"/api/Payment/GetActivePaymentMethods"),
                                                  envelope);
}

Reply<Json> PaymentEndpoints::updatePaymentMethodsOrder(QList<qint64> ids) {
    return m_layer.send<Json>(Call::post(u"/api/Payment/UpdatePaymentMethodsOrder", Json{{"IDs", ids}}),
                              envelope);
}

Reply<Json> PaymentEndpoints::toggleTamaraWidget(bool isActive) {
    return m_layer.send<Json>(Call::post(u"/api/Payment/ToggleTamaraWidget", flagBody(isActive)), envelope);
}

Reply<Json> PaymentEndpoints::updateMerchantCODData(std::optional<QList<CodCountryFeeEntity>> codFees,
                                                    std::optional<QStringList> disabledCountryCodes,
                                                    double codIncrease) {
    Json body = Json::object();
    body["CODIncrease"] = codIncrease;
    if (disabledCountryCodes) body["DisabledCountryCodes"] = *disabledCountryCodes;
    if (codFees) {
        Json fees = Json::array();
        for (const CodCountryFeeEntity& fee : *codFees)
            fees.push_back(fee.toJson());
        body["CodFees"] = std::move(fees);
    }
    return m_layer.send<Json>(Call::post(u"/api/Payment/UpdateMerchantCODData", std::move(body)), envelope);
}

Reply<BankAccountsEntity> PaymentEndpoints::getMerchantBankAccounts() {
    return m_layer.send<BankAccountsEntity>(Call::get(u"/api/Payment/GetMerchantBankAccounts"), envelope);
}

Reply<BankAccountsEntity> PaymentEndpoints::saveMerchantBankAccounts(QList<BankAccountEntity> accounts) {
    Json list = Json::array();
    for (const BankAccountEntity& account : accounts)
        list.push_back(account.toJson());
    return m_layer.send<BankAccountsEntity>(
        Call::post(u"/api/Payment/SaveMerchantBankAccounts", Json{{"Accounts", std::move(list)}}), envelope);
}

Reply<Json> PaymentEndpoints::generateInvoiceForPayment(qint64 paymentId, InvoiceFormat format) {
    return m_layer.send<Json>(
        Call::post(u"/api/Payment/GenerateInvoiceForPayment", invoiceBody(paymentId, format)), envelope);
}

Reply<Json> PaymentEndpoints::generateInvoiceForReturnPayment(qint64 refundPaymentId, InvoiceFormat format) {
    return m_layer.send<Json>(
        Call::post(u"/api/Payment/GenerateInvoiceForReturnPayment", invoiceBody(refundPaymentId, format)),
        envelope);
}

Reply<Json> PaymentEndpoints::reGeneratePDFInvoice(qint64 paymentId, InvoiceFormat format) {
    return m_layer.send<Json>(
        Call::post(u"/api/Payment/ReGeneratePDFInvoice", invoiceBody(paymentId, format)), envelope);
}

Reply<QList<SavedPaymentMethodEntity>> PaymentEndpoints::getSavedPaymentMethods() {
    // Cards are saved with one gateway only, number 2.
    return m_layer.send<QList<SavedPaymentMethodEntity>>(
        Call::get(u"/api/Payment/GetSavedPaymentMethods", Query().add(u"paymentGatewayId", 2)), envelope);
}

Reply<bool> PaymentEndpoints::deleteSavedPaymentMethod(qint64 savedCardId) {
    return m_layer.send<bool>(
        Call::post(u"/api/Payment/DeleteSavedPaymentMethod", Query().add(u"id", savedCardId)), envelope);
}

Reply<QString> PaymentEndpoints::postPaymentMain(QString sessionData) {
    return m_layer.send<QString>(Call::post(u"/api/Payment/Main", Json{{"Text", sessionData}}), envelope);
}

Reply<WalletEntity> PaymentEndpoints::getMerchantWallet() {
    return m_layer.send<WalletEntity>(Call::get(u"/api/Core/Wallet/GetMerchantWallet"), envelope);
}

Reply<QList<WalletTransactionEntity>>
PaymentEndpoints::getMerchantWalletTransactions(qint64 pageIndex, qint64 pageSize, QList<qint64> typeIds) {
    Query query;
    query.add(u"pageIndex", pageIndex).add(u"pageSize", pageSize);
    for (qint64 typeId : typeIds)
        query.add(u"typeIds", typeId); // the key once per type
    return m_layer.send<QList<WalletTransactionEntity>>(
        Call::get(u"/api/Core/Wallet/GetMerchantWalletTransactions", query), envelope);
}

Reply<EncryptedEntity> PaymentEndpoints::generateMerchantWalletTopUp(Decimal amount, qint64 currencyId) {
    Json body = Json::object();
    body["Amount"] = amount.toString(); // the exact amount as decimal text, never a binary real
    body["CurrencyID"] = currencyId;
    body["comments"] = nullptr;
    body["SaveCard"] = false;
    return m_layer.send<EncryptedEntity>(
        Call::post(u"/api/Wallet/GenerateMerchantWalletTopUp", std::move(body)), envelope);
}

Reply<QList<CurrencyEntity>> PaymentEndpoints::getSystemSupportedCurrencies() {
    return m_layer.send<QList<CurrencyEntity>>(Call::get(u"/api/Core/Currency/GetSupportedCurrencies"),
                                               envelope);
}

Reply<QList<CurrencyEntity>> PaymentEndpoints::getBaseCurrenciesForCountry(QString countryCode) {
    return m_layer.send<QList<CurrencyEntity>>(
        Call::get(u"/api/Currencies/GetBaseCurrenciesForCountry", Query().add(u"countryCode", countryCode)),
        envelope);
}

Reply<DisplayCurrencySettingsEntity> PaymentEndpoints::getDisplayCurrencySettings() {
    return m_layer.send<DisplayCurrencySettingsEntity>(Call::get(u"/api/DisplayCurrency/GetSettings"),
                                                       envelope);
}

Reply<DisplayCurrencyPreviewEntity>
PaymentEndpoints::previewDisplayCurrency(std::optional<double> previewAmount,
                                         DisplayCurrencySettingEntity currency) {
    Json body = currencyMap(currency);
    body["PreviewAmount"] = orNull(previewAmount);
    return m_layer.send<DisplayCurrencyPreviewEntity>(
        Call::post(u"/api/DisplayCurrency/Preview", std::move(body)), silent);
}

Reply<Json> PaymentEndpoints::saveDisplayCurrencySettings(QSet<qint64> confirmedUnusualRateIds,
                                                          QList<DisplayCurrencySettingEntity> currencies) {
    Json list = Json::array();
    for (const DisplayCurrencySettingEntity& currency : currencies) {
        Json map = currencyMap(currency);
        map["ConfirmedUnusualRate"] =
            currency.currencyId && confirmedUnusualRateIds.contains(*currency.currencyId);
        list.push_back(std::move(map));
    }
    return m_layer.send<Json>(
        Call::post(u"/api/DisplayCurrency/SaveSettings", Json{{"Currencies", std::move(list)}}), silent);
}

} // namespace velmora::api
