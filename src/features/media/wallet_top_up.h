#pragma once

// The wallet's top-up dialog, asked for at least the amount (a waybill the wallet cannot pay, an add-on
// bought from the wallet); it does not wait for the dialog. The dialog lives with the wallet page: the
// payments screens install it when they register (tests set a recorder instead), and without one the
// call does nothing.

#include <functional>
#include <optional>

namespace velmora::media {

void topUpWalletPopup(std::optional<double> amountToRecharge);
void setTopUpWallet(std::function<void(std::optional<double>)> topUp);

} // namespace velmora::media
