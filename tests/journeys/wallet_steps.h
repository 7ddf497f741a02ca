#pragma once

// The wallet page as a merchant reads and tops it up, for the journeys that pay: its balance, and a top-up
// paid at the checkout the browser opens.
#include "journeys/journey.h"
#include "l10n/s.h"

#include <QLabel>
#include <QRegularExpression>

namespace velmora::journeys {

// The last amount a text shows ("Wallet — 21.490 OMR available", "⁦-27.000⁩", "(محجوز ⁦3.7000
// OMR⁩)"); -1 when it shows none.
inline double amountIn(const QString& text) {
    static const QRegularExpression figure(QStringLiteral("[0-9][0-9,]*(\\.[0-9]+)?"));
    double last = -1;
    for (auto it = figure.globalMatch(text); it.hasNext();)
        last = it.next().captured(0).remove(u',').toDouble();
    return last;
}

class WalletSteps : public Journey {
protected:
    // The balance the wallet's card shows, -1 while there is none.
    [[nodiscard]] double shownBalance() const {
        const auto* figure = qobject_cast<QLabel*>(named(QStringLiteral("walletBalance")));
        return figure ? amountIn(figure->text()) : -1;
    }
    // The wallet page from the menu, its balance and its list shown.
    void openWallet() {
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(S::current().TABS_wallet()));
        ASSERT_TRUE(waitFor([&] { return shownBalance() >= 0 && showsRow(QStringLiteral("-")); }))
            << shownTexts().join(" | ").toStdString();
        settle();
    }
    // The wallet topped up by one of its amounts ("5", "50"), paid at the checkout, and the balance
    // refreshed until it shows the money.
    void topUp(const char* amount) {
        ASSERT_NO_FATAL_FAILURE(openWallet());
        const double before = shownBalance();
        const S s = S::current();
        ASSERT_NO_FATAL_FAILURE(click(s.WALLETVIEW_addMoneyToWallet()));
        const QString choice = QStringLiteral("topUp") + QLatin1String(amount);
        ASSERT_TRUE(waitFor([&] { return named(choice) != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(click(named(choice)));
        const qsizetype opened = openedAddresses().size();
        ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("topUpSubmit"))));
        ASSERT_TRUE(waitFor([&] { return openedAddresses().size() > opened; }));
        ASSERT_TRUE(fetchAsBrowser(openedAddresses().last()).contains(QLatin1String("Payment received")));
        ASSERT_NO_FATAL_FAILURE(click(s.WALLETVIEW_refresh()));
        ASSERT_TRUE(waitFor([&] { return shownBalance() > before; })) << before;
    }
};

} // namespace velmora::journeys
