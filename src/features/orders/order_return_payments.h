#pragma once

// The money side of a return: the refunds recorded for it with their invoices, and what the return
// screen's refund buttons offer (confirming that the money went back, or refunding through the
// instalment gateway the order was paid with).

#include "features/orders/order_payments.h"

namespace velmora::orders {

// Which refund buttons the return screen shows and how the gateway's reads.
struct RefundButtons {
    bool createInvoice = false; // while the return has no refund
    bool gateway = false;
    bool gatewayEnabled = false;
    enum class Gateway { refund, inProgress, done } gatewayState = Gateway::refund;
};
[[nodiscard]] RefundButtons refundButtons(const OrderEntity* order, const ReturnOrderEntity* returned);

class ReturnOrderPayments : public PaymentsCard {
    Q_OBJECT
public:
    // `returned` may be null (the card holds only its heading); `reload` reloads the return's screen.
    ReturnOrderPayments(const ReturnOrderEntity* returned, std::function<void()> reload,
                        QWidget* parent = nullptr);

    QCoro::Task<> generateInvoice(ReturnPaymentEntity payment);
    QCoro::Task<> regenerateInvoice(InvoiceEntity invoice);

private:
    std::function<void()> m_reload;
};

} // namespace velmora::orders
