#pragma once

// What the wallet page and its top-up dialog decide, without widgets: the fixed top-up amounts and
// their converted second line, the figures of the balance card and of the movements table, the
// display record of a movement kind, the short reference taken from a movement's description and the
// order in which the type filter offers the kinds.

#include "core/decimal.h"
#include "models/store/wallet_records.h"
#include "ui/icon_glyph.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace velmora::payments {

// The top-up amounts in Omani rials, in the order the dialog offers them.
[[nodiscard]] const QList<Decimal>& topUpAmounts();
inline constexpr const char* kTopUpCurrencyCode = "OMR";

// The second line of an amount's button: "≈ 48.7 SAR", the amount converted from the rial into the
// wallet's currency and rounded half away from zero to its decimals; nothing for a rial wallet, and
// nothing when the rial or the wallet's currency is missing from the supported ones.
[[nodiscard]] std::optional<QString> convertedTopUpLine(const Decimal& amount,
                                                        const QList<CurrencyEntity>& supported,
                                                        const std::optional<CurrencyEntity>& walletCurrency);

// A balance-card figure: one decimal more than the store's ("12.5000" for 3), a missing value as 0.
[[nodiscard]] QString walletCardFigure(std::optional<double> value, int storeDecimals);
// The held amount under the balance: "(2.5000 OMR Reserved)"; nothing while nothing is held.
[[nodiscard]] std::optional<QString> walletReservedLine(std::optional<double> reserved,
                                                        const std::optional<CurrencyEntity>& currency,
                                                        int storeDecimals);
// A table figure with exactly the store's decimals, a missing value as 0.
[[nodiscard]] QString walletTableFigure(std::optional<double> value, int storeDecimals);

enum class WalletTone { credit, debit, hold, release, none };

// The amount cell of a movement: its main line, the optional second line (only under a credit or a
// debit: what it released, else what it held) and the colour of the main line.
struct WalletAmountCell {
    QString main;
    QString note;
    WalletTone tone = WalletTone::none;
    friend bool operator==(const WalletAmountCell&, const WalletAmountCell&) = default;
};
[[nodiscard]] WalletAmountCell walletAmountCell(const WalletTransactionEntity& movement, int storeDecimals);
[[nodiscard]] QColor walletToneColour(WalletTone tone);

// How a movement kind is shown: its name in the interface language, its icon and colour; any other
// kind, or none, is "Other (#id)" in grey.
struct WalletTransactionType {
    QString name;
    IconGlyph icon;
    QColor colour;
};
[[nodiscard]] WalletTransactionType walletTransactionType(std::optional<qint64> typeId);

// The kinds in the order the type filter offers them.
inline constexpr std::array<qint64, 16> kWalletFilterOrder{1,  2,  9,  4, 5,  6,  3, 15,
                                                           11, 10, 13, 7, 14, 16, 8, 12};

// A short reference taken from a movement's description: "Order #1234" for a description naming an
// order, "Template: welcome" for a WhatsApp message naming its template (a category word names none);
// nothing otherwise.
[[nodiscard]] std::optional<QString> walletReferenceOf(const std::optional<QString>& description);

// The Created At cell: the local date above the local time ("2026/12/01\n09:30"); a time without a zone
// is the server's UTC. Empty for no date.
[[nodiscard]] QString walletCreatedAtText(const std::optional<QString>& createdAt);

// The page's empty text for the page and types shown.
[[nodiscard]] QString walletEmptyText(int pageIndex, bool typesChosen);

} // namespace velmora::payments
