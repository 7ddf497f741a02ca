#pragma once

// The foot of the order details screen: "Return Order" and "Payment Received" where they apply, and one
// button per state the server lets the order move to (the label "Change order state to" before them).
// A state button asks for a comment and moves the order; "Payment Received" asks for one and records
// the cash or transfer payment with its invoice. Both need the orders page's edit level. While the
// states are on their way the bar is a spinner.

#include "features/orders/order_figures.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

namespace velmora {
class IconView;
}

namespace velmora::orders {

// The comment dialog of a state change or a payment: the title (`titleHtml`, its mark in the dashboard
// colour), a comment field and Cancel / Confirm. The comment as typed, or nothing for Cancel or any
// other way of closing it.
[[nodiscard]] QCoro::Task<std::optional<QString>> askComment(QWidget* context, QString titleHtml);

// "Change State to <name>?" ("؟" in Arabic), the name and the mark in the dashboard colour.
[[nodiscard]] QString stateChangeTitle(const QString& stateName);
// "lead marked" with the marked part in the dashboard colour darkened by 10 (rich text).
[[nodiscard]] QString markedDialogTitle(const QString& lead, const QString& marked);
// "Confirm payment Received?", the second part in the dashboard colour.
[[nodiscard]] QString paymentTitle();

struct OrderActionBarHandlers {
    std::function<void(const OrderStateEntity&)> changeState;
    std::function<void()> confirmPayment;
    std::function<void()> createReturn;
};

class OrderActionBar : public QWidget {
    Q_OBJECT
public:
    // `offered`: none while the states are on their way.
    OrderActionBar(const OrderEntity& order, std::optional<QList<OrderStateEntity>> offered,
                   bool linesScanned, OrderActionBarHandlers handlers, QWidget* parent = nullptr);

    // The return screen's bar: its refund buttons, then the states it may move to (none while they are on
    // their way), in their colours as return states.
    OrderActionBar(QList<QAbstractButton*> actions, std::optional<QList<ActionBarPlan::StateButton>> states,
                   std::function<void(const OrderStateEntity&)> changeState, QWidget* parent = nullptr);
    // A raised red-accent button of the bar with a white icon and label.
    [[nodiscard]] static QAbstractButton* barButton(const QColor& fill, IconGlyph icon, const QString& label,
                                                    QWidget* parent = nullptr);

    [[nodiscard]] const ActionBarPlan& plan() const { return m_plan; }
    [[nodiscard]] QAbstractButton* returnButton() const { return m_return; }
    [[nodiscard]] QAbstractButton* paymentButton() const { return m_payment; }
    // In the order shown (the reverse of the server's).
    [[nodiscard]] QList<QAbstractButton*> stateButtons() const { return m_states; }
    [[nodiscard]] bool waiting() const { return m_waiting; }
    // Laid out for a wide window (the screen builds the bar again when the window crosses the breakpoint).
    [[nodiscard]] bool builtWide() const { return m_wide; }

    // The "change to" chevron, pointing at the state buttons in the page's direction.
    [[nodiscard]] IconView* stateChevron() const { return m_chevron; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void build(const QList<QAbstractButton*>& actions, bool returnStates,
               std::function<void(const OrderStateEntity&)> changeState);
    void pointChevron();

    ActionBarPlan m_plan;
    bool m_waiting;
    bool m_wide = true;
    QAbstractButton* m_return = nullptr;
    QAbstractButton* m_payment = nullptr;
    QList<QAbstractButton*> m_states;
    IconView* m_chevron = nullptr;
};

} // namespace velmora::orders
