#pragma once

// The returns panel of an order: each return made from it with its number, date, who added it, the
// amount given back and the reason, the lines it returned (in a wide window, under the return's row), and
// the button that opens the return's own screen. It takes no room when the order has no return.

#include "features/orders/orders_panel.h"
#include "models/commerce/order_records.h"

#include <functional>

namespace velmora::orders {

// The order's lines a return gave back, each with the returned quantity. A returned line whose order
// line is gone becomes an empty line with that quantity when `keepMissing`, else it is left out.
[[nodiscard]] QList<OrderItemEntity> returnedLines(const OrderEntity& order,
                                                   const ReturnOrderEntity& returned, bool keepMissing);
// A return's amount as the panel shows it: the returned amount and the delivery refund with its tax, in
// the store's decimals without a currency.
[[nodiscard]] QString returnAmountText(const OrderEntity& order, const ReturnOrderEntity& returned);

class OrderReturnOrders : public BreakpointPanel {
    Q_OBJECT
public:
    // `changed` runs when an opened return's screen closes having changed it.
    OrderReturnOrders(const OrderEntity* order, std::function<void()> changed, QWidget* parent = nullptr);

    void openReturn(const ReturnOrderEntity& returned);
    // The rows' texts (number, date, added by, amount, reason) and their open buttons.
    [[nodiscard]] const QList<QStringList>& rowTexts() const { return m_texts; }
    [[nodiscard]] const QList<QWidget*>& openButtons() const { return m_open; }

protected:
    void build(QVBoxLayout* column, bool wide) override;

private:
    std::optional<OrderEntity> m_order;
    std::function<void()> m_changed;
    bool m_expanded = true;
    QList<QStringList> m_texts;
    QList<QWidget*> m_open;
};

} // namespace velmora::orders
