// The wallet's decisions without widgets: the converted line of a top-up amount, the figures of the
// balance card and of a movement's amount, a kind's name, the reference read from a description, the
// Created At cell and the empty texts.
#include "features/payments/wallet_rules.h"
#include "l10n/isolate.h"
#include "l10n/s.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace velmora::test {
namespace {

using namespace payments;

CurrencyEntity currency(const char* code, double rate, int decimals, qint64 id) {
    CurrencyEntity c;
    c.currencyID = id;
    c.currencyCode = QString::fromLatin1(code);
    c.exchangeRate = rate;
    c.decimalPlaces = decimals;
    return c;
}

class WalletRules : public ::testing::Test {
protected:
    void SetUp() override { S::load("en"); }
};

TEST_F(WalletRules, TopUpAmountsAndTheirConvertedLine) {
    QStringList shown;
    for (const Decimal& amount : topUpAmounts())
        shown << amount.toString();
    EXPECT_EQ(shown, (QStringList{"1", "2", "3", "5", "10", "20", "50"}));

    const CurrencyEntity rial = currency("OMR", 0.385, 3, 1);
    const CurrencyEntity riyal = currency("SAR", 3.75, 2, 2);
    const QList<CurrencyEntity> supported{rial, riyal, currency("HLF", 0.125, 2, 9)};
    const struct {
        Decimal amount;
        std::optional<CurrencyEntity> wallet;
        QList<CurrencyEntity> supported;
        std::optional<QString> line;
    } cases[] = {
        {5, riyal, supported, QStringLiteral("≈ 48.7 SAR")}, // 48.70 written without its zero
        {1, riyal, supported, QStringLiteral("≈ 9.74 SAR")},
        {5, rial, supported, std::nullopt},         // a rial wallet has no second line
        {5, std::nullopt, supported, std::nullopt}, // nor a wallet of no known currency
        {5, riyal, {riyal}, std::nullopt},          // nor one without the rial's rate
        {1,
         currency("HLF", 0.125, 2, 9),
         {currency("OMR", 1, 3, 1), currency("HLF", 0.125, 2, 9)},
         QStringLiteral("≈ 0.13 HLF")}, // half away from zero, on the exact decimal
    };
    for (const auto& c : cases)
        EXPECT_EQ(convertedTopUpLine(c.amount, c.supported, c.wallet), c.line)
            << c.line.value_or("none").toStdString();
}

TEST_F(WalletRules, BalanceCardWritesOneDecimalMoreThanTheStore) {
    EXPECT_EQ(walletCardFigure(12.5, 3), "12.5000");
    EXPECT_EQ(walletCardFigure(std::nullopt, 3), "0.0000");
    EXPECT_EQ(walletCardFigure(7.125, 2), "7.125");
    const CurrencyEntity rial = currency("OMR", 0.385, 3, 1);
    const auto reserved = [](std::optional<double> value, const std::optional<CurrencyEntity>& c) {
        const std::optional<QString> line = walletReservedLine(value, c, 3);
        return line ? std::optional(l10n::withoutIsolates(*line)) : std::nullopt;
    };
    EXPECT_EQ(reserved(2.5, rial), "(2.5000 OMR Reserved)");
    EXPECT_EQ(reserved(2.5, std::nullopt), "(2.5000 Reserved)"); // no code, no stray blank
    EXPECT_EQ(reserved(0, rial), std::nullopt);
    EXPECT_EQ(reserved(std::nullopt, rial), std::nullopt);
}

TEST_F(WalletRules, AmountCellOfEachKindOfMovement) {
    const auto movement = [](std::optional<double> credited, std::optional<double> debited,
                             std::optional<double> reserved, std::optional<double> unreserved) {
        WalletTransactionEntity m;
        m.amountCredited = credited;
        m.amountDebited = debited;
        m.amountReserved = reserved;
        m.amountUnreserved = unreserved;
        return m;
    };
    const struct {
        WalletTransactionEntity movement;
        int decimals;
        WalletAmountCell cell;
    } cases[] = {
        {movement(5, {}, {}, 1.2), 3, {"+5.000", "Released 1.200", WalletTone::credit}},
        {movement({}, 3, 1, {}), 3, {"-3.000", "Hold 1.000", WalletTone::debit}},
        {movement({}, 2.1, 2.5, 2.5), 3, {"-2.100", "Released 2.500", WalletTone::debit}}, // released first
        {movement({}, {}, 2, {}), 3, {"Hold 2.000", "", WalletTone::hold}},
        {movement(0, 0, 0, 0.5), 2, {"Released 0.50", "", WalletTone::release}},
        {movement({}, {}, {}, {}), 3, {"0.000", "", WalletTone::none}},
        {movement(-1, {}, {}, {}), 3, {"0.000", "", WalletTone::none}}, // only amounts above 0 count
    };
    for (const auto& c : cases) {
        WalletAmountCell cell = walletAmountCell(c.movement, c.decimals);
        cell.main = l10n::withoutIsolates(cell.main); // the sign stays in front in Arabic lines too
        EXPECT_EQ(cell, c.cell) << c.cell.main.toStdString() << " / got " << cell.main.toStdString() << " "
                                << cell.note.toStdString();
    }
    EXPECT_EQ(walletToneColour(WalletTone::none), QColor(0x9E9E9E));
    EXPECT_EQ(walletTableFigure(std::nullopt, 3), "0.000");
}

TEST_F(WalletRules, KindsByIdOthersAsOther) {
    const WalletTransactionType hold = walletTransactionType(4);
    EXPECT_EQ(hold.name, "Shipping hold");
    EXPECT_EQ(hold.colour, QColor(0xEF6C00));
    const WalletTransactionType unknown = walletTransactionType(17);
    EXPECT_EQ(unknown.name, "Other (#17)");
    EXPECT_EQ(unknown.colour, QColor(0x9E9E9E));
    EXPECT_EQ(unknown.icon, regularIcon(0xF059)); // the outlined question mark
    EXPECT_EQ(walletTransactionType(std::nullopt).name, "Other (#-)");
    // The filter offers every known kind once, none of them Other.
    QSet<qint64> offered(kWalletFilterOrder.begin(), kWalletFilterOrder.end());
    EXPECT_EQ(offered.size(), 16);
    for (const qint64 id : kWalletFilterOrder)
        EXPECT_FALSE(walletTransactionType(id).name.startsWith("Other")) << id;

    S::load("ar");
    EXPECT_EQ(walletTransactionType(1).name, "شحن رصيد");
    EXPECT_EQ(walletTransactionType(17).name, "أخرى (#17)");
}

TEST_F(WalletRules, ReferenceReadFromTheDescription) {
    const struct {
        std::optional<QString> description;
        std::optional<QString> reference;
    } cases[] = {
        {"Shipping for Order #1234", "Order #1234"},
        {"shipping hold for ORDER 77 and order #78", "Order #77"}, // any case, the first order
        {"WhatsApp (order_update) sent", "Template: order_update"},
        {"WhatsApp (marketing) Message: promo_1", std::nullopt}, // only the first match counts
        {"Whatsapp Message: welcome", "Template: welcome"},
        {"WhatsApp (Order_Update) sent", std::nullopt}, // template names are lower case
        {"Sent on WhatsApp (order_update)", std::nullopt},
        {"Reorder 12 items", std::nullopt}, // "order" as a word only
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(walletReferenceOf(c.description), c.reference)
            << c.description.value_or("none").toStdString();
}

TEST_F(WalletRules, CreatedAtIsTheServersUtcInLocalTime) {
    // Muscat is four hours ahead of UTC, all year.
    const QByteArray before = qgetenv("TZ");
    qputenv("TZ", "Asia/Muscat");
    tzset();
    EXPECT_EQ(walletCreatedAtText(QStringLiteral("2026-12-01T06:30:00")), "2026/12/01\n10:30");
    EXPECT_EQ(walletCreatedAtText(QStringLiteral("2026-12-01T23:15:00Z")), "2026/12/02\n03:15");
    EXPECT_EQ(walletCreatedAtText(QStringLiteral("2026-12-01T10:00:00+02:00")), "2026/12/01\n12:00");
    EXPECT_EQ(walletCreatedAtText(QStringLiteral("yesterday")), "");
    EXPECT_EQ(walletCreatedAtText(std::nullopt), "");
    if (before.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", before);
    tzset();
}

TEST_F(WalletRules, EmptyTextsByPageAndTypes) {
    EXPECT_EQ(walletEmptyText(0, false), "No transactions made yet.");
    EXPECT_EQ(walletEmptyText(0, true), "No transactions of the selected types.");
    EXPECT_EQ(walletEmptyText(2, true), "Please return to previous page");
    EXPECT_EQ(walletEmptyText(1, false), "Please return to previous page");
}

} // namespace
} // namespace velmora::test
