#pragma once

// The store's platform wallet as the demo store keeps it: each merchant's one wallet, which the top-ups,
// the store plans, their add-ons and the messaging plan all pay into and from, with its balance, held
// amount, currency and movements (the demo merchant's months of top-ups, shipping holds and charges, WhatsApp
// messages, AI replies, fees and subscriptions; the new store's starter credit; the Saudi store's wallet in
// riyals), answered newest first, page by page, narrowed to the repeated "typeIds". A top-up is generated as
// an opaque payment request; the payment service answers a checkout address on this backend (or none, on a
// test's word), and that page, once opened, credits the wallet with the amount converted into its
// currency. A member whose role only views the area may read; a top-up is refused with
// error code 1403 and the area "core.wallet".
//
// Each merchant's payment gateways (the platform's built-in one with cash on delivery and bank transfer, a
// card gateway set up and a gateway not set up yet, with their countries and currencies), bank accounts
// and the checkout's order of payment methods, seeded on first use and kept; the titles of a gateway's
// keys are answered in the language asked for. A view-only member's switch,
// removal and reorder are refused with error code 1403 and the area "ecommerce.payment_gateways".
//
// The cards each merchant saved with the card gateway (number 2): the demo merchant's Visa and its
// default mada card, kept as removed. A view-only member's removal is refused with error code 1403.
// Other route groups may issue payment requests of their own: the checkout page runs the action they
// left under the request's text (once).
//
// A gateway's activation stores which keys were given (never the keys) and issues a payment request; its
// checkout page, once opened, marks the gateway activated and switched on and pushes
// "PaymentGetwayActivated" with the gateway's id on the hub. The payment means, with the switched-off ones
// on "includeSwitchedOff=true", carry each method's restriction, the instalment widget and the
// cash-on-delivery countries (the store's delivery countries), fees and unticked codes; the banks carry the
// same delivery countries, and a save gives new banks their ids. A view-only member's activation,
// restriction, options, fees and banks are refused with error code 1403.

#include "core/json.h"
#include "kept_lists.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>

#include <functional>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;

class PaymentRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kWalletPath = "/api/Core/Wallet/GetMerchantWallet";
    static constexpr const char* kTransactionsPath = "/api/Core/Wallet/GetMerchantWalletTransactions";
    static constexpr const char* kTopUpPath = "/api/Wallet/GenerateMerchantWalletTopUp";
    static constexpr const char* kPaymentMainPath = "/api/Payment/Main";
    static constexpr const char* kCheckoutPath = "/checkout/pay";
    static constexpr const char* kWalletArea = "core.wallet";
    static constexpr const char* kGatewaysPath = "/api/Payment/GetMerchantPaymentGetways";
    static constexpr const char* kBankAccountsPath = "/api/Payment/GetMerchantBankAccounts";
    static constexpr const char* kToggleGatewayPath = "/api/Payment/ToggleMerchantPaymentGetway";
    static constexpr const char* kRemoveGatewayPath = "/api/Payment/RemoveMerchantPaymentGetway";
    static constexpr const char* kToggleMeanPath = "/api/Payment/ToggleMerchantPaymentMean";
    static constexpr const char* kActiveMethodsPath = "/api/Payment/GetActivePaymentMethods";
    static constexpr const char* kMethodsOrderPath = "/api/Payment/UpdatePaymentMethodsOrder";
    static constexpr const char* kActivationPath = "/api/Payment/GeneratePaymentGetwayActivation";
    static constexpr const char* kPaymentMeansPath = "/api/Payment/GetMerchantPaymentMeans";
    static constexpr const char* kRestrictionPath = "/api/Payment/SetMerchantPaymentMeanRestriction";
    static constexpr const char* kTamaraWidgetPath = "/api/Payment/ToggleTamaraWidget";
    static constexpr const char* kAuthorizeCapturePath =
        "/api/Payment/UpdateMerchantGetwayAuthorizeCaptureSettings";
    static constexpr const char* kCodPath = "/api/Payment/UpdateMerchantCODData";
    static constexpr const char* kSaveBanksPath = "/api/Payment/SaveMerchantBankAccounts";
    static constexpr const char* kGatewaysArea = "ecommerce.payment_gateways";
    static constexpr const char* kSavedCardsPath = "/api/Payment/GetSavedPaymentMethods";
    static constexpr const char* kDeleteSavedCardPath = "/api/Payment/DeleteSavedPaymentMethod";
    static constexpr qint64 kCardGateway = 2;

    // `activeMethodsRoute` false: another route answers the active payment methods (with activeMethodsOf).
    explicit PaymentRoutes(TestBackend& backend, bool activeMethodsRoute = true);

    // A merchant's wallet {"wallet", "transactions"}, seeded on its first call.
    [[nodiscard]] Json& walletOf(qint64 merchant);
    // The seeds: the demo merchant's, the new store's, the Saudi store's and any other's.
    [[nodiscard]] static Json seededWallet(qint64 merchant);
    // Adds a movement to the wallet and moves its balance and held amount by it.
    static void addMovement(Json& wallet, const Json& movement);
    // Sets the wallet's balance with nothing held, as a test starts from.
    void setBalance(qint64 merchant, double balance);
    // The wallet's money free to spend: its balance less what is held, in its own currency.
    [[nodiscard]] double walletAvailable(qint64 merchant);
    // The wallet's currency as the locations answer it ({"currencyCode", "decimalPlaces", ...}).
    [[nodiscard]] Json walletCurrency(qint64 merchant);
    // An amount in the currency `currencyId` in the wallet's currency at today's rates, rounded to its
    // places.
    [[nodiscard]] double inWalletCurrency(qint64 merchant, double amount, qint64 currencyId);
    // Takes an amount in the currency `currencyId` from the wallet as a line of its list (of the kind
    // `type`); false, and nothing taken, when the free money does not cover it.
    bool charge(qint64 merchant, double amount, qint64 currencyId, qint64 type,
                const std::string& description);
    // Gives an amount in the currency `currencyId` to the wallet as a line of its list.
    void credit(qint64 merchant, double amount, qint64 currencyId, qint64 type,
                const std::string& description);

    // A merchant's payment set-up {"gateways", "bankAccounts", "order"}, seeded on its first call; "order"
    // is the checkout's list of payment mean ids.
    [[nodiscard]] Json& setupOf(qint64 merchant);
    [[nodiscard]] static Json seededSetup(qint64 merchant);
    // The payment methods on at activated, switched-on gateways, in the checkout's order.
    [[nodiscard]] static Json activeMethods(const Json& setup);
    [[nodiscard]] Json activeMethodsOf(const RecordedRequest& request);
    // The store's records of its gateways' methods, the switched-off ones with `includeSwitchedOff`.
    [[nodiscard]] Json merchantPaymentMeans(const Json& setup, bool includeSwitchedOff) const;
    // The bank accounts with the store's delivery countries.
    [[nodiscard]] Json bankAccounts(const Json& setup) const;

    // A merchant's saved cards, seeded on its first call.
    [[nodiscard]] Json& savedCardsOf(qint64 merchant);
    [[nodiscard]] static Json seededCards(qint64 merchant);

    // Every merchant's wallet by merchant id (as text), kept by the demo store.
    Json wallets = Json::object();
    // Every merchant's payment set-up by merchant id (as text), kept by the demo store.
    Json setups = Json::object();
    // Every merchant's saved cards by merchant id (as text), kept by the demo store.
    Json savedCards = Json::object();
    // Payment requests of other route groups: what paying on the checkout page does; it answers what the
    // card was charged ("49.000 OMR"), which the page shows.
    QHash<QString, std::function<QString()>> checkoutActions;
    // The payment service answers an empty checkout address.
    bool noCheckoutAddress = false;
    // The store's delivery countries (the shipping set-up's; by default its seed) and whether digital
    // products go to every other country.
    std::function<Json()> deliveryCountries;
    std::function<bool()> digitalAllCountries;

private:
    [[nodiscard]] Json& walletOf(const RecordedRequest& request);
    [[nodiscard]] Json& setupOf(const RecordedRequest& request);
    void serveGateways(TestBackend& backend, bool activeMethodsRoute);
    void serveGatewaySetUp(TestBackend& backend);
    [[nodiscard]] Json activeDeliveryCountries() const;

    // The payment requests issued: the merchant, the amount in rials and the wallet currency's id.
    struct PendingTopUp {
        qint64 merchant = 0;
        QString amount;
        qint64 currencyId = 0;
    };
    QHash<QString, PendingTopUp> m_pending;
    // The activation payment requests issued: the merchant and the platform gateway's id.
    QHash<QString, QPair<qint64, qint64>> m_activations;
    TestBackend* m_backend = nullptr;
    int m_issued = 0;
};

} // namespace velmora::testbackend
