#pragma once

// The hand-off to the platform's checkout page in the browser, one flow for every payment the
// dashboard starts (a wallet top-up, a gateway's activation fee, a subscription paid by card): the
// opaque payment request goes to the payment service, and the checkout address it answers is opened in
// the external browser. The address opens only when it is https, or http to this machine; any other is
// treated as no address at all. Nothing here waits for the payment, logs the address or tells the
// person anything: each caller sends its own reports and toasts by the outcome.

#include <QCoroTask>
#include <QString>

namespace velmora::media {

enum class CheckoutHandOff {
    refused,   // the payment service refused the request (its call has shown why)
    noAddress, // it answered no checkout address, or one that may not be opened
    notOpened, // the browser did not open the address
    opened,
};

[[nodiscard]] QCoro::Task<CheckoutHandOff> handOffToCheckout(QString paymentRequest);

} // namespace velmora::media
