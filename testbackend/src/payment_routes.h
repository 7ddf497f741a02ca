#pragma once

// The store's platform wallet as the demo store keeps it: each merchant's balance, held amount, currency
// and movements (the demo merchant's months of top-ups, shipping holds and charges, WhatsApp messages,
// AI replies, fees and subscriptions; the new store's starter credit; the Saudi store's wallet in riyals),
// answered newest first, page by page, narrowed to the repeated "typeIds". A top-up is generated as an
// opaque payment request; the payment service answers a checkout address on this backend (or none, on a
// test's word), and that page, once opened, credits the wallet with the amount converted into its
// currency. A member named in `viewOnlyMembers` (the token's "sub") may read; a top-up is refused with
// error code 1403 and the area "core.wallet".

#include "core/json.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace velmora::testbackend {

class TestBackend;
struct RecordedRequest;

class PaymentRoutes {
public:
    static constexpr const char* kWalletPath = "/api/Core/Wallet/GetMerchantWallet";
    static constexpr const char* kTransactionsPath = "/api/Core/Wallet/GetMerchantWalletTransactions";
    static constexpr const char* kTopUpPath = "/api/Wallet/GenerateMerchantWalletTopUp";
    static constexpr const char* kPaymentMainPath = "/api/Payment/Main";
    static constexpr const char* kCheckoutPath = "/checkout/pay";
    static constexpr const char* kWalletArea = "core.wallet";

    explicit PaymentRoutes(TestBackend& backend);

    // A merchant's wallet {"wallet", "transactions"}, seeded on its first call.
    [[nodiscard]] Json& walletOf(qint64 merchant);
    // The seeds: the demo merchant's, the new store's, the Saudi store's and any other's.
    [[nodiscard]] static Json seededWallet(qint64 merchant);
    // Adds a movement to the wallet and moves its balance and held amount by it.
    static void addMovement(Json& wallet, const Json& movement);

    // Every merchant's wallet by merchant id (as text), kept by the demo store.
    Json wallets = Json::object();
    QSet<QString> viewOnlyMembers;
    // The payment service answers an empty checkout address.
    bool noCheckoutAddress = false;

private:
    [[nodiscard]] bool refused(const RecordedRequest& request) const;
    [[nodiscard]] Json& walletOf(const RecordedRequest& request);

    // The payment requests issued: the merchant, the amount in rials and the wallet currency's id.
    struct PendingTopUp {
        qint64 merchant = 0;
        QString amount;
        qint64 currencyId = 0;
    };
    QHash<QString, PendingTopUp> m_pending;
    int m_issued = 0;
};

} // namespace velmora::testbackend
