#pragma once

// Switching one payment method of a store's gateway, as the gateways page and the gateway's own screen do
// it for the built-in methods.

#include "models/store/payment_records.h"

#include <QCoro/QCoroTask>

class QObject;

namespace velmora::payments {

// Turns `meanId` on or off at the store's set-up of the gateway, under the loading overlay of `page`.
// Turning a method on at a switched-off gateway leaves that method alone on and switches the gateway on.
// True when every call succeeded; it stops at the first that did not, and changes already made stay
// (the caller reloads to show the server's state). A gateway the store has not set up gives false.
[[nodiscard]] QCoro::Task<bool>
setDefaultGatewayMethod(QObject* page, MerchantPaymentGetwayEntity merchantGateway, bool isOn, qint64 meanId);

} // namespace velmora::payments
