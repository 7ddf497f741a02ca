#include "features/media/wallet_top_up.h"

namespace velmora::media {

namespace wallet_top_up {

std::function<void(std::optional<double>)>& registered() {
    static std::function<void(std::optional<double>)> topUp;
    return topUp;
}

} // namespace wallet_top_up

void topUpWalletPopup(std::optional<double> amountToRecharge) {
    // A copy: the dialog may install another while it opens.
    const auto topUp = wallet_top_up::registered();
    if (topUp) topUp(amountToRecharge);
}

void setTopUpWallet(std::function<void(std::optional<double>)> topUp) {
    wallet_top_up::registered() = std::move(topUp);
}

} // namespace velmora::media
