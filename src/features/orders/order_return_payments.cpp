#include "features/orders/order_return_payments.h"

#include "features/orders/orders_look.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"

#include <QPointer>

namespace velmora::orders {

namespace order_return_payments {

constexpr IconGlyph kRefundsMoney = solidIcon(0xF53A);
constexpr qint64 kInstalmentGateway = 4;

} // namespace order_return_payments

using namespace order_return_payments;

RefundButtons refundButtons(const OrderEntity* order, const ReturnOrderEntity* returned) {
    const QList<ReturnPaymentEntity> refunds =
        returned ? returned->returnPayments.value_or(QList<ReturnPaymentEntity>{})
                 : QList<ReturnPaymentEntity>{};
    const bool hasRefund = !refunds.isEmpty();
    bool gatewayPaid = false;
    bool captured = false;
    for (const PaymentEntity& payment :
         order ? order->payments.value_or(QList<PaymentEntity>{}) : QList<PaymentEntity>{})
        if (payment.getwayID == kInstalmentGateway) {
            gatewayPaid = true;
            captured = captured || payment.statusID == 2 || payment.statusID == 6;
        }
    bool pending = false;
    bool allReferenced = true;
    for (const ReturnPaymentEntity& refund : refunds) {
        const QString reference = refund.gatewayRefundID.value_or(QString());
        pending = pending || reference.startsWith(QLatin1String("PENDING"));
        allReferenced = allReferenced && !reference.isEmpty();
    }
    const bool done = hasRefund && !pending && allReferenced;
    RefundButtons buttons;
    buttons.createInvoice = !hasRefund;
    buttons.gateway = hasRefund && (captured || (gatewayPaid && (done || pending)));
    buttons.gatewayEnabled = hasRefund && !pending && !done;
    buttons.gatewayState = done      ? RefundButtons::Gateway::done
                           : pending ? RefundButtons::Gateway::inProgress
                                     : RefundButtons::Gateway::refund;
    return buttons;
}

ReturnOrderPayments::ReturnOrderPayments(const ReturnOrderEntity* returned, std::function<void()> reload,
                                         QWidget* parent)
    : PaymentsCard(
          kRefundsMoney, S::current().ORDER_DETAILS_returnPayments(),
          {{.stretch = 1}, {.stretch = 2}, {.stretch = 2}},
          {S::current().id(), S::current().ORDER_DETAILS_date(), S::current().ORDER_DETAILS_amount()}, parent)
    , m_reload(std::move(reload)) {
    setObjectName(QStringLiteral("ReturnOrderPayments"));
    if (!returned) return;
    const bool mayEdit = can(QStringLiteral("ecommerce.orders"), PermissionLevel::edit);
    for (const ReturnPaymentEntity& payment :
         returned->returnPayments.value_or(QList<ReturnPaymentEntity>{})) {
        auto* amount = new FitTextLabel(moneyIn(payment.amountReturned, payment.currency));
        amount->setFont(look::ordersTableCellFont());
        amount->setMaxLines(1);
        amount->setAlignment(Qt::AlignCenter);
        amount->setMinimumFontSize(look::ordersTableMinFontSize);
        addPayment(
            {panelText(payment.id ? QString::number(*payment.id) : QString(), look::ordersTableCellFont(),
                       look::black, nullptr),
             paymentDateCell(payment.dateCreated), amount},
            payment.invoices.value_or(QList<InvoiceEntity>{}), mayEdit,
            [this, payment] { QCoro::connect(generateInvoice(payment), this, [] {}); },
            [this](InvoiceEntity invoice) { QCoro::connect(regenerateInvoice(invoice), this, [] {}); });
    }
}

QCoro::Task<> ReturnOrderPayments::generateInvoice(ReturnPaymentEntity payment) {
    QPointer<ReturnOrderPayments> self(this);
    const bool issued = co_await issueInvoice(this, InvoiceIssue::forReturnPayment, payment.id);
    if (self && issued && m_reload) m_reload();
}

QCoro::Task<> ReturnOrderPayments::regenerateInvoice(InvoiceEntity invoice) {
    QPointer<ReturnOrderPayments> self(this);
    const bool issued = co_await issueInvoice(this, InvoiceIssue::again, invoice.id);
    if (self && issued && m_reload) m_reload();
}

} // namespace velmora::orders

#include "moc_order_return_payments.cpp"
