#include "features/orders/order_totals.h"

#include "features/orders/order_figures.h"
#include "features/orders/orders_panel.h"
#include "frame/status_marks.h"
#include "l10n/s.h"
#include "ui/icon_font.h"
#include "ui/look.h"

#include <QGridLayout>
#include <QLabel>

namespace velmora::orders {

namespace order_totals {

QString signedMoney(double amount) {
    // "OMR -2.000": the minus stands before the amount, never before the code.
    const QString money = storeMoney(amount);
    if (amount == 0) return money;
    const qsizetype space = money.indexOf(u' ');
    return money.left(space + 1) + u'-' + money.mid(space + 1);
}

QLabel* cell(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace order_totals

using namespace order_totals;

OrderTotals::OrderTotals(const OrderEntity* order, const QList<OrderItemEntity>& lines, double deliveryAmount,
                         const ReturnOrderEntity* returned, QWidget* parent)
    : QWidget(parent) {
    const OrderEntity none;
    const OrderEntity& shown = order ? *order : none;
    const OrderSums sums = orderSums(shown, lines, deliveryAmount);
    const S& s = S::current();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::ordersPanelTitleGap);
    column->addWidget(panelTitle(solidIcon(0xF543), // receipt
                                 returned ? s.ORDER_DETAILS_returnOrderTotals() : s.ORDER_DETAILS_totals(),
                                 this));

    auto* box = new PanelBox(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(look::ordersPanelPadding, look::ordersPanelPadding, look::ordersPanelPadding,
                             look::ordersPanelPadding);
    grid->setHorizontalSpacing(look::ordersPanelPadding);
    grid->setVerticalSpacing(look::ordersTotalsRowGap);
    grid->setColumnStretch(0, 1);
    int row = 0;
    const auto addDivider = [&] { grid->addWidget(panelDivider(box), row++, 0, 1, 2); };
    const auto addRow = [&](const QString& label, QWidget* value, const QColor& color, bool divider) {
        grid->addWidget(cell(label, look::ordersTotalsLabelFont(), color, box), row, 0);
        grid->addWidget(value, row++, 1, Qt::AlignTrailing | Qt::AlignVCenter);
        if (divider) addDivider();
    };
    const auto addMoney = [&](const QString& label, const QString& text, const QColor& color, bool divider) {
        QLabel* value = cell(text, look::ordersTotalsValueFont(), color, box);
        m_rows.append({label, value});
        addRow(label, value, color, divider);
    };

    const PaymentMeanEntity* mean = shown.paymentMean ? &*shown.paymentMean : nullptr;
    const PaymentGatewayEntity* gateway = shown.paymentGetway ? &*shown.paymentGetway : nullptr;
    addRow(s.ORDER_DETAILS_paymentMethod(),
           AppThemeMarks::getPaymentMethod(shown.paymentMeanID.value_or(0),
                                           {.paymentMean = mean,
                                            .paymentGetway = gateway,
                                            .size = look::ordersTotalsMethodSize,
                                            .asText = true},
                                           box),
           look::ordersTotalsText, true);
    addMoney(s.ORDER_DETAILS_subtotal(), storeMoney(sums.subtotal), look::ordersTotalsText, true);
    addMoney(s.ORDER_DETAILS_delivery(), storeMoney(sums.delivery), look::ordersTotalsText, true);
    addMoney(s.ORDER_DETAILS_vat(), storeMoney(sums.vat), look::ordersTotalsText, true);
    addMoney(s.ORDER_DETAILS_discount(), signedMoney(sums.discount), look::ordersTotalsText, true);
    addMoney(s.ORDER_DETAILS_couponDiscount(), signedMoney(sums.coupon), look::ordersTotalsText, true);
    addMoney(s.ORDER_DETAILS_totalIncludingVatDiscounts(), storeMoney(sums.total), look::ordersTotalsPink,
             false);

    if (const std::optional<PaidRow> paid = paidRow(shown, returned)) {
        addDivider();
        QLabel* label = cell(returned ? s.ORDER_DETAILS_customerRefunded() : s.ORDER_DETAILS_customerPaid(),
                             look::ordersTotalsLabelFont(), look::ordersTotalsTeal, box);
        label->setWordWrap(true);
        auto* values = new QWidget(box);
        auto* stack = new QVBoxLayout(values);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        m_paidValue = cell(paid->value, look::ordersTotalsValueFont(), look::ordersTotalsTeal, values);
        stack->addWidget(m_paidValue, 0, Qt::AlignTrailing);
        if (!paid->rateLine.isEmpty()) {
            m_rateLine = cell(s.ORDER_DETAILS_rate() + QStringLiteral(": ") + paid->rateLine,
                              look::ordersTotalsRateFont(), look::greyText, values);
            stack->addWidget(m_rateLine, 0, Qt::AlignTrailing);
        }
        grid->addWidget(label, row, 0);
        grid->addWidget(values, row++, 1, Qt::AlignTrailing | Qt::AlignVCenter);
    }
    column->addWidget(box);
}

QString OrderTotals::valueOf(const QString& label) const {
    for (const auto& [name, value] : m_rows)
        if (name == label) return value->text();
    return {};
}

} // namespace velmora::orders
