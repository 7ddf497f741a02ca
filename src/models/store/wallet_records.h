#pragma once

// The store's prepaid wallet, its movements, and the platform's currencies. Note the key case:
// "currencyID" here, "currencyId" in the display-currency records.

#include "core/record.h"

#include <array>
#include <functional>
#include <string_view>

namespace velmora {

// The kinds of wallet movement ("typeID") in the order of their numbers, with the message key and
// English text of their label. (The wallet screen's filter offers them in an order of its own.)
struct WalletTransactionKind {
    qint64 typeID;
    std::string_view messageKey;
    std::string_view englishLabel;
};
inline constexpr std::array<WalletTransactionKind, 16> kWalletTransactionKinds{{
    {1, "WALLETVIEW_typeTopup", "Wallet top-up"},
    {2, "WALLETVIEW_typeRefund", "Refund"},
    {3, "WALLETVIEW_typeWhatsappMessage", "WhatsApp message"},
    {4, "WALLETVIEW_typeDeliveryReserve", "Shipping hold"},
    {5, "WALLETVIEW_typeDeliveryCharge", "Shipping charge"},
    {6, "WALLETVIEW_typeDeliveryCancel", "Shipping hold released"},
    {7, "WALLETVIEW_typeBackgroundRemoval", "Background removal"},
    {8, "WALLETVIEW_typePlatformOrderFee", "Platform order fee"},
    {9, "WALLETVIEW_typeStarterCredit", "Starter credit"},
    {10, "WALLETVIEW_typeAiReplies", "AI replies"},
    {11, "WALLETVIEW_typeWhatsappSubscription", "WhatsApp subscription"},
    {12, "WALLETVIEW_typeExtraTeamSeat", "Extra team seat"},
    {13, "WALLETVIEW_typeAiAutoTag", "AI auto-tagging"},
    {14, "WALLETVIEW_typeEcommerceSubscription", "Store subscription"},
    {15, "WALLETVIEW_typeWhatsappInbound", "WhatsApp inbound messages"},
    {16, "WALLETVIEW_typeSubscriptionAddition", "Subscription additions"},
}};
inline constexpr WalletTransactionKind kOtherWalletTransactionKind{0, "WALLETVIEW_typeOther", "Other"};

// A currency of the platform. "exchangeRate" is units of this currency per unit of the reference currency.
struct CurrencyEntity {
    std::optional<qint64> currencyID;
    std::optional<QString> currencyCode;
    std::optional<QString> currencyNameEn;
    std::optional<QString> currencyNameAr;
    std::optional<QString> localizedCurrencyName;
    std::optional<double> exchangeRate;
    std::optional<qint64> decimalPlaces;
    friend bool operator==(const CurrencyEntity&, const CurrencyEntity&) = default;
    VELMORA_RECORD(CurrencyEntity)
};

// The store's wallet.
struct WalletEntity {
    std::optional<qint64> id;
    std::optional<double> balance;
    std::optional<double> reservedBalance;
    std::optional<qint64> currencyID;
    std::optional<CurrencyEntity> currency;
    std::optional<QString> updatedAt;
    VELMORA_RECORD(WalletEntity)
};

// One movement of the wallet; its four amounts tell its effect.
struct WalletTransactionEntity {
    std::optional<qint64> id;
    std::optional<double> amountCredited;
    std::optional<double> amountDebited;
    std::optional<double> amountReserved;
    std::optional<double> amountUnreserved;
    std::optional<double> afterTransactionBalance;
    std::optional<double> afterTransactionReserved;
    std::optional<qint64> typeID;
    std::optional<QString> description;
    std::optional<QString> createdAt;
    std::optional<qint64> currencyID;
    // Carried as the server sent it (text or object), not read as a currency record.
    std::optional<Json> currency;
    std::optional<qint64> addedByID;
    std::optional<Json> addedBy;

    // The wallet screen's label of the movement's kind: the text of its message key, looked up through
    // `text` (English by default); any other kind, or none, is the text of "WALLETVIEW_typeOther" followed
    // by " (#", the number or "-", and ")".
    [[nodiscard]] QString
    typeLabel(const std::function<QString(std::string_view messageKey)>& text = {}) const;

    VELMORA_RECORD(WalletTransactionEntity)
};

} // namespace velmora
