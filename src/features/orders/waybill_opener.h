#pragma once

// Opens the waybill of an order's shipment in the PDF viewer.

#include <QCoroTask>

#include <optional>

namespace velmora::orders {

// Asks the backend for the waybill link of the shipment (the order's current one when none is given) and
// opens the viewer on it. A failed call has already been shown; a success without a link opens nothing.
QCoro::Task<> openDeliveryWaybill(qint64 orderId, std::optional<qint64> deliveryOrderID = std::nullopt);

} // namespace velmora::orders
