#include "features/orders/waybill_opener.h"

#include "api/api_caller.h"
#include "api/shipping_endpoints.h"
#include "features/media/pdf_viewer.h"
#include "ui/loading_overlay.h"

namespace velmora::orders {

QCoro::Task<> openDeliveryWaybill(qint64 orderId, std::optional<qint64> deliveryOrderID) {
    showMyLoading();
    const auto link =
        co_await api::APICaller::instance().shipping().getDeliveryWaybillLink(deliveryOrderID, orderId);
    LoadingOverlay::instance().dismiss();
    if (link.success() != true) co_return;
    if (const QString* address = link.entity(); address && !address->isEmpty())
        media::openPdfViewer(*address);
}

} // namespace velmora::orders
