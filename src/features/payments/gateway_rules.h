#pragma once

// What the payment gateways page decides from the listed gateways, apart from drawing: which methods are
// live, how many gateways are set up, the order of the rows, and the order of the checkout's methods.
//
// A method is live when it is on at a gateway that is both activated and switched on; bank transfer is
// live only once the store is known to have a bank account (not before the bank accounts have answered,
// so that no button can switch off the store's last usable method in that moment).

#include "models/commerce/discount_records.h"
#include "models/store/payment_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::payments {

inline constexpr qint64 kBuiltInGatewayId = 1;
inline constexpr qint64 kCashOnDeliveryMean = 1;
inline constexpr qint64 kBankTransferMean = 2;

// `hasBankAccounts`: none until the bank accounts have answered.
[[nodiscard]] int liveMethodCount(const MerchantPaymentGetwayEntity& gateway,
                                  std::optional<bool> hasBankAccounts);
[[nodiscard]] int totalLiveMethods(const QList<MerchantPaymentGetwayEntity>& gateways,
                                   std::optional<bool> hasBankAccounts);
// The gateways the store has set up (those with an id), the built-in one included.
[[nodiscard]] int setUpGatewayCount(const QList<MerchantPaymentGetwayEntity>& gateways);
[[nodiscard]] bool isBuiltIn(const MerchantPaymentGetwayEntity& gateway);

// A built-in method (cash on delivery, bank transfer) on the built-in gateway.
struct BuiltInMethodState {
    bool on = false;       // activated, switched on and the mean on
    bool live = false;     // on, and for bank transfer a bank known
    bool onlyLive = false; // live and the store's last live method
};
[[nodiscard]] BuiltInMethodState builtInMethodState(const MerchantPaymentGetwayEntity& builtIn, qint64 meanId,
                                                    int totalLive, std::optional<bool> hasBankAccounts);

// Why a gateway's button is shut; nothing: it may be pressed.
enum class GatewayBlock { None, LastLiveMethod, LastGateway, NotInCountry };
[[nodiscard]] GatewayBlock switchBlock(const MerchantPaymentGetwayEntity& gateway, int totalLive,
                                       std::optional<bool> hasBankAccounts);
[[nodiscard]] GatewayBlock deleteBlock(const MerchantPaymentGetwayEntity& gateway, int totalLive,
                                       int setUpCount, std::optional<bool> hasBankAccounts);
// The store's country may be unknown, and then every gateway is available; codes compare ignoring case.
[[nodiscard]] bool availableIn(const std::optional<PaymentGatewayEntity>& gateway,
                               const std::optional<QString>& storeCountry);

// One row of the gateways table: a gateway, or one built-in method of the built-in gateway.
struct GatewayRow {
    int gateway = 0;                   // index in the listed gateways
    std::optional<qint64> builtInMean; // set for a built-in method's row
    bool highlighted = false;          // activated gateway or method on (the green row)
    friend bool operator==(const GatewayRow&, const GatewayRow&) = default;
};
// The rows that are on (activated gateways, methods on) first, then the others, each group in the
// server's order; the built-in gateway gives its two method rows and never a row of its own.
[[nodiscard]] QList<GatewayRow> gatewayRows(const QList<MerchantPaymentGetwayEntity>& gateways);

// The currency codes in ascending order (none: an empty list).
[[nodiscard]] QStringList sortedCurrencyCodes(const std::optional<QStringList>& codes);

// The checkout's methods: the order is kept as the methods' payment mean ids, a missing id standing for
// itself; the saved order leaves the missing ones out.
[[nodiscard]] QList<std::optional<qint64>> methodOrder(const QList<GatewayMeanEntity>& methods);
[[nodiscard]] bool orderChanged(const QList<GatewayMeanEntity>& methods,
                                const QList<std::optional<qint64>>& saved);
[[nodiscard]] QList<qint64> orderToSave(const QList<GatewayMeanEntity>& methods);
// The method at `from` taken out and put in at `to` (its final place); out-of-range indices change nothing.
void moveMethod(QList<GatewayMeanEntity>& methods, int from, int to);
// The method's kind: its payment mean id, else its mean's id, else 0.
[[nodiscard]] qint64 methodType(const GatewayMeanEntity& method);

} // namespace velmora::payments
