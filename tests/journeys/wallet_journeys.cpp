// The wallet topped up through the checkout the browser opens, its balance read before and after, and
// again after the demo store has restarted.
#include "journeys/wallet_steps.h"

namespace velmora::journeys {

class WalletJourney : public WalletSteps {};

TEST_P(WalletJourney, AWalletTopUpPaidAtTheCheckoutRaisesTheBalanceForGood) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openWallet());
    const double before = shownBalance();
    ASSERT_NO_FATAL_FAILURE(topUp("5"));
    EXPECT_NEAR(shownBalance(), before + 5, 0.001);

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openWallet());
    EXPECT_NEAR(shownBalance(), before + 5, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Journeys, WalletJourney, journeySettings(), settingName);

} // namespace velmora::journeys
