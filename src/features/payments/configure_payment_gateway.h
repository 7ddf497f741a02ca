#pragma once

// The set-up of one payment gateway, pushed by the payment gateways page: its keys, its activation by a
// small payment in the browser (finished when the hub says the gateway is activated), its webhook
// address, its removal, its payment methods with their switches and product restriction, and its
// options. In single-method mode it sets up one built-in method of the store's own gateway (cash on
// delivery or bank transfer), saved with the title bar's "Submit". Under the cash-on-delivery row stand
// its countries and fees, under the bank-transfer row the banks customers pay into; both keep unsaved
// edits across reloads. The back arrow closes with true once anything was saved; it asks first while
// keys, fees, ticks or banks are typed and not saved. Each block saves in place and the screen stays.

#include "features/payments/configure_gateway_rules.h"
#include "features/payments/gateway_rules.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace velmora {
template <class Entries, class Request> class EditorPage;
class CustomTextField;
class SubmitButton;
class TitleWidget;
struct ScreenRequest;
} // namespace velmora

namespace velmora::payments {

struct GatewayConfigurationInputs {
    QString title;
    PaymentGatewayEntity gateway;
    std::optional<MerchantPaymentGetwayEntity> merchantGateway; // one without an id counts as none
    std::optional<QString> webhookURL;
    std::optional<qint64> singleMeanId; // 1 or 2 in single-method mode
    int otherActiveMethods = 0;
};
// The screen of a listed gateway, or of one built-in method of it, as the gateways page opens it (the
// records go as their JSON text), and the inputs read back from it.
[[nodiscard]] ScreenRequest configurationRequest(const MerchantPaymentGetwayEntity& gateway,
                                                 std::optional<qint64> singleMeanId,
                                                 std::optional<int> otherActiveMethods);
[[nodiscard]] GatewayConfigurationInputs gatewayConfigurationInputs(const ScreenRequest& request);

class ConfigurePaymentGateway : public QWidget {
    Q_OBJECT
public:
    explicit ConfigurePaymentGateway(GatewayConfigurationInputs inputs, QWidget* parent = nullptr);
    ~ConfigurePaymentGateway() override;

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] bool changed() const { return m_changed; }
    [[nodiscard]] const PaymentGatewayEntity& gateway() const { return m_gateway; }
    [[nodiscard]] const std::optional<MerchantPaymentGetwayEntity>& merchantGateway() const {
        return m_merchantGateway;
    }
    [[nodiscard]] bool singleMethod() const { return m_in.singleMeanId.has_value(); }
    [[nodiscard]] CustomTextField* keyField(int index) const; // 0 to 2
    [[nodiscard]] QStringList keyTexts() const;
    [[nodiscard]] bool keepAuthorization() const { return m_keepAuthorization; }
    [[nodiscard]] bool invoiceOnAuthorization() const { return m_invoiceOnAuthorization; }
    [[nodiscard]] bool meansAnswered() const { return m_meansAnswered; }
    [[nodiscard]] bool meansLoaded() const { return m_meansLoaded; }
    [[nodiscard]] bool banksLoaded() const { return m_banksLoaded; }
    // What is typed differs from what was loaded or saved last.
    [[nodiscard]] bool hasChanges() const;
    [[nodiscard]] bool codDirty() const;
    [[nodiscard]] bool banksDirty() const;
    [[nodiscard]] const QStringList& codCountryCodes() const { return m_codCountryCodes; }
    [[nodiscard]] const QStringList& codUnticked() const { return m_codUnticked; }
    [[nodiscard]] CustomTextField* codFeeField(const QString& code) const { return m_codFees.value(code); }
    [[nodiscard]] const QList<BankAccountEntity>& banks() const { return m_banks; }
    [[nodiscard]] SubmitButton* submitButton() const { return m_submit; }

    QCoro::Task<> activatePaymentGateway();
    // "Activate Gateway": the activation, then a reload, and the screen counts as changed.
    QCoro::Task<> pressActivate();
    QCoro::Task<> refreshGateway();
    // The hub's word that a gateway was activated: this screen's own reloads.
    void updateMerchantPaymentGetways(qint64 gatewayId);
    QCoro::Task<> removeGateway();
    QCoro::Task<> toggleMethod(qint64 meanId, bool isOn);
    QCoro::Task<> toggleSingleMethod(qint64 meanId, bool isOn);
    QCoro::Task<> setRestriction(qint64 meanId, bool restricted);
    QCoro::Task<> toggleTamaraWidget(bool isOn);
    QCoro::Task<> saveAuthorizeCaptureSettings(std::optional<bool> keepAuth,
                                               std::optional<bool> invoiceOnAuth);
    void copyWebhookURL();

    QCoro::Task<> getMerchantPaymentMeans();
    void setCodTicked(const QString& code, bool ticked);
    QCoro::Task<> saveCashOnDelivery();
    QCoro::Task<> openDeliveryCountries();
    QCoro::Task<> getBankAccounts();
    // The add (no index) or edit dialog of one bank; ends when the dialog has closed.
    QCoro::Task<> editBank(std::optional<int> index);
    QCoro::Task<> deleteBank(int index);
    QCoro::Task<> saveBanks();

    // Draws the screen again from its state (the typed keys and fees are kept).
    void redraw();

protected:
    // A window made narrow or wide again draws the page for its new width.
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildStatusLine();
    QWidget* buildCurrencies();
    QWidget* buildKeys();
    void chainKeys();
    QWidget* buildActivation();
    QWidget* buildWebhook(const QString& url);
    QWidget* buildMethods();
    QWidget* buildMethodRow(const PaymentMeanEntity& mean, bool last);
    QWidget* buildRestrictSwitch(const PaymentMeanEntity& mean);
    QList<QWidget*> buildGatewayOptions();
    QWidget* buildOptionSwitch(std::function<void(bool)> onChanged, const QString& label,
                               const QString& tooltipText, const QString& tooltipTitle, bool value,
                               const QString& name);
    QWidget* buildCashOnDelivery(bool on);
    QWidget* buildCashOnDeliverySettings();
    QWidget* buildBankAccounts();
    QWidget* buildBankCard(const BankAccountEntity& bank, int index);
    QWidget* buildDeliveryCountriesHeader(const QString& explanation, const QString& title);
    QWidget* countryLabel(const QString& code);
    QWidget* greenButton(std::function<void()> onPressed, const QString& label, bool dirty,
                         const QString& name);
    void rememberCountries(const std::optional<QList<CountryEntity>>& countries);
    CustomTextField* feeField(const QString& code, const Decimal& fee);
    void applyStoredKeyMasks();
    void refreshActivateButton();
    void refreshSubmit();
    void markChanged();
    [[nodiscard]] GatewayEntries current() const;
    // What the screen now counts as unchanged: the part given, as it is shown.
    void settle(GatewayPart part);
    // A fee typed: the unsaved note follows (not inside the field's own keystroke).
    void feeEdited();
    [[nodiscard]] bool readOnly() const;
    [[nodiscard]] std::optional<qint64> setUpId() const;
    [[nodiscard]] bool activated() const;
    [[nodiscard]] QString webhookAddress() const;

    GatewayConfigurationInputs m_in;
    bool m_standardTitle = false;
    PaymentGatewayEntity m_gateway;
    std::optional<MerchantPaymentGetwayEntity> m_merchantGateway;
    bool m_changed = false;
    bool m_keepAuthorization = false;
    bool m_invoiceOnAuthorization = false;

    // The fields that outlive a redraw: held here between two bodies.
    QWidget* m_keep = nullptr;
    QList<CustomTextField*> m_keyFields;
    QPointer<SubmitButton> m_activate;

    bool m_meansAnswered = false;
    bool m_meansLoaded = false;
    QList<MerchantPaymentMeanEntity> m_means;
    QStringList m_codCountryCodes;
    QStringList m_codUnticked;
    QHash<QString, CustomTextField*> m_codFees;
    Decimal m_codDefaultFee;
    bool m_drawnCodDirty = false;
    bool m_drawnLandscape = false;
    bool m_codMeanExists = false;
    QHash<QString, CountryEntity> m_knownCountries;

    QList<BankAccountEntity> m_banks;
    QStringList m_bankCountryCodes;
    bool m_bankDigitalAllCountries = false;
    bool m_banksLoaded = false;

    EditorPage<GatewayEntries, CodUpdate>* m_page = nullptr;

    TitleWidget* m_frame = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_body = nullptr;
    SubmitButton* m_submit = nullptr;
};

} // namespace velmora::payments
