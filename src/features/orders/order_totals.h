#pragma once

// The totals card of an order or of a return: the payment method, the sums of the lines, the delivery,
// the VAT, the discounts and the total, and, for money paid or refunded in another currency, what the
// customer paid or got back with its value in the store currency. It only draws what it is given.

#include "models/commerce/order_records.h"

#include <QWidget>

class QLabel;

namespace velmora::orders {

class OrderTotals : public QWidget {
public:
    // `returned` is the return whose totals these are (the return form); the order is the one it
    // belongs to.
    OrderTotals(const OrderEntity* order, const QList<OrderItemEntity>& lines, double deliveryAmount,
                const ReturnOrderEntity* returned = nullptr, QWidget* parent = nullptr);

    // The value shown in a row, by its label (tests).
    [[nodiscard]] QString valueOf(const QString& label) const;
    [[nodiscard]] QLabel* paidValue() const { return m_paidValue; }
    [[nodiscard]] QLabel* rateLine() const { return m_rateLine; }

private:
    QList<std::pair<QString, QLabel*>> m_rows;
    QLabel* m_paidValue = nullptr;
    QLabel* m_rateLine = nullptr;
};

} // namespace velmora::orders
