#pragma once

// A return order made from some of an order's lines: what can still be returned of each line and of
// the delivery charge, the dialog in which the merchant ticks lines, sets their quantities, the delivery
// refund and a reason, and the one call that creates the return.

#include "api/order_endpoints.h"
#include "core/checked.h"
#include "models/commerce/order_records.h"

#include <QCoroTask>
#include <QMap>

#include <optional>
#include <variant>

namespace velmora::orders {

class OrderDetailsView2;

// What one press of the return button works on, computed from the order when it is pressed.
struct ReturnPlan {
    QMap<qint64, qint64> returned; // units returned before, by order line id
    QList<OrderItemEntity> lines;  // the lines with units left to return, in the order's order
    QList<qint64> returnable;      // per line, the units left
    double deliveryPrice = 0;
    double refundLeft = 0;                  // of the delivery charge, within 0 and the delivery price
    QList<ReturnOrderCreateEntity> choices; // per line: its id, quantity 1, not ticked
};
[[nodiscard]] ReturnPlan returnPlan(const OrderEntity& order);

// One press of a line's increase button: the raised quantity, or the refusal shown at the limit.
[[nodiscard]] Checked<qint64> raiseReturnQuantity(const ReturnPlan& plan, int line);
// The refund field's proposal: the whole refund left while everything still returnable is ticked at its
// full quantity (and some refund is left), else empty.
[[nodiscard]] QString proposedDeliveryRefund(const ReturnPlan& plan);
// The typed refund read as a number (blank: 0), or the error to show on the refund field
// ("deliveryRefund").
[[nodiscard]] Checked<double> readDeliveryRefund(const QString& typed, double refundLeft);
// The call's body: the ticked lines with their quantities (nothing else of them), the reason as typed.
[[nodiscard]] api::ReturnOrderRequest returnRequest(const ReturnPlan& plan, qint64 orderId,
                                                    const QString& reason, double refund);

// The return button's action on the screen's order.
QCoro::Task<> showReturnCreationDialog(OrderDetailsView2* screen);

} // namespace velmora::orders
