#include "features/media/checkout_handoff.h"

#include "api/api_caller.h"
#include "api/payment_endpoints.h"
#include "net/transport.h"
#include "platform/url_opener.h"

#include <QUrl>

namespace velmora::media {

QCoro::Task<CheckoutHandOff> handOffToCheckout(QString paymentRequest) {
    const auto answer =
        co_await api::APICaller::instance().payments().postPaymentMain(std::move(paymentRequest));
    if (answer.failed() || answer.success() != true) co_return CheckoutHandOff::refused;
    const QString address = answer.entity() ? answer.entity()->trimmed() : QString();
    const QUrl url(address, QUrl::StrictMode);
    if (address.isEmpty() || !url.isValid() || !net::isAllowedAddress(url))
        co_return CheckoutHandOff::noAddress;
    co_return platform::UrlOpener::current().open(url) ? CheckoutHandOff::opened : CheckoutHandOff::notOpened;
}

} // namespace velmora::media
