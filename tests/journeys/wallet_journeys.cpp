// The wallet topped up through the checkout the browser opens, its balance read before and after, and
// again after the demo store has restarted.
#include "journeys/journey.h"
#include "l10n/s.h"

#include <QLabel>
#include <QRegularExpression>

namespace velmora::journeys {

class WalletJourney : public Journey {
protected:
    // The balance the wallet's card shows, as a number (its digits and decimal point).
    [[nodiscard]] double balance() const {
        const auto* figure = qobject_cast<QLabel*>(named(QStringLiteral("walletBalance")));
        if (!figure) return -1;
        static const QRegularExpression notNumber(QStringLiteral("[^0-9.]"));
        return QString(figure->text()).remove(notNumber).toDouble();
    }
    void openWallet() {
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(S::current().TABS_wallet()));
        ASSERT_TRUE(waitFor([&] { return balance() >= 0; })) << shownTexts().join(" | ").toStdString();
        settle();
    }
};

TEST_P(WalletJourney, AWalletTopUpPaidAtTheCheckoutRaisesTheBalanceForGood) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openWallet());
    const double before = balance();
    const S s = S::current();
    ASSERT_NO_FATAL_FAILURE(click(s.WALLETVIEW_addMoneyToWallet()));
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("topUp5")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("topUp5"))));
    ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("topUpSubmit"))));
    ASSERT_TRUE(waitFor([&] { return !openedAddresses().isEmpty(); }));
    EXPECT_TRUE(fetchAsBrowser(openedAddresses().last()).contains(QLatin1String("Payment received")));
    ASSERT_NO_FATAL_FAILURE(click(s.WALLETVIEW_refresh()));
    ASSERT_TRUE(waitFor([&] { return balance() > before; })) << before;
    EXPECT_NEAR(balance(), before + 5, 0.001);

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openWallet());
    EXPECT_NEAR(balance(), before + 5, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Journeys, WalletJourney, journeySettings(), settingName);

} // namespace velmora::journeys
