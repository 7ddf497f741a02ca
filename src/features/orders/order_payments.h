#pragma once

// The payments panel of an order: one folding row per payment with its status chip, time, amount and
// method, and under it the invoices the server issued for it (open, regenerate) or, for a payment without
// any, the button that generates the first one. Every generation asks for the paper format first.

#include "features/orders/orders_panel.h"
#include "models/commerce/order_records.h"

#include <QColor>
#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QVBoxLayout;

namespace velmora {
class ActionButton;
class FitTextLabel;
} // namespace velmora

namespace velmora::orders {

// The chip's colour by the payment's status: green for the successful ones (2, 6), red for 3, orange for
// 4, blue for 5 (authorised only), grey for anything else.
[[nodiscard]] QColor paymentStatusColor(std::optional<qint64> statusId);
// The status's name in the interface language; the status number without a status record; "-" without
// either.
[[nodiscard]] QString paymentStatusText(const PaymentEntity& payment);
// The amount in the payment's own currency (the store's when it names none), isolated left to right;
// empty without an amount.
[[nodiscard]] QString paymentAmountText(const PaymentEntity& payment);

class PaymentStatusChip : public QWidget {
public:
    explicit PaymentStatusChip(const PaymentEntity& payment, QWidget* parent = nullptr);
    [[nodiscard]] QColor color() const { return m_color; }
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] FitTextLabel* label() const { return m_label; }
    // The least width at which the chip shows its whole text (at its smallest size).
    [[nodiscard]] int smallestWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    QString m_text;
    FitTextLabel* m_label = nullptr;
};

// The paper format dialog: true for the thermal receipt, false for an A4 page, nothing when it was closed
// without a choice.
[[nodiscard]] QCoro::Task<std::optional<bool>> pickInvoiceFormat(QWidget* context, QString title);

// Asks the paper format, then has the server issue the first invoice of a payment or of a refund, or issue
// an invoice again; true (after its success toast) when it did. Nothing is sent when the dialog closes
// without a choice or there is no id.
enum class InvoiceIssue { forPayment, forReturnPayment, again };
[[nodiscard]] QCoro::Task<bool> issueInvoice(QWidget* context, InvoiceIssue kind, std::optional<qint64> id);

// An amount in the given currency (the store's when it names no code or no decimals), isolated left to
// right; empty without an amount.
[[nodiscard]] QString moneyIn(std::optional<double> amount, const std::optional<CurrencyEntity>& currency);
// A payment's time as its row shows it: "yyyy-MM-dd" over "HH:mm" in local time.
[[nodiscard]] QString paymentDateText(const std::optional<QString>& dateCreated);
[[nodiscard]] QWidget* paymentDateCell(const std::optional<QString>& dateCreated);

// The card of an order's payments or a return's refunds: a title line, a heading, and one folding row per
// payment whose body lists its invoices (open, regenerate) or offers to generate the first one.
class PaymentsCard : public QWidget {
    Q_OBJECT
public:
    PaymentsCard(IconGlyph icon, const QString& title, const QList<PanelColumn>& columns,
                 const QStringList& titles, QWidget* parent = nullptr);

    // Per payment in order: its "Generate Invoice" button, or nothing when it has invoices.
    [[nodiscard]] const QList<QAbstractButton*>& generateButtons() const { return m_generate; }
    // Per invoice in order: its open and regenerate buttons.
    [[nodiscard]] const QList<ActionButton*>& openButtons() const { return m_open; }
    [[nodiscard]] const QList<ActionButton*>& regenerateButtons() const { return m_regenerate; }

protected:
    void addEmptyLine(const QString& text);
    void addPayment(const QList<QWidget*>& cells, const QList<InvoiceEntity>& invoices, bool mayEdit,
                    std::function<void()> generate, std::function<void(InvoiceEntity)> regenerate);

private:
    QList<PanelColumn> m_columns;
    QWidget* m_box = nullptr;
    QVBoxLayout* m_rows = nullptr;
    int m_count = 0;
    QList<QAbstractButton*> m_generate;
    QList<ActionButton*> m_open;
    QList<ActionButton*> m_regenerate;
};

class OrderPayments : public PaymentsCard {
    Q_OBJECT
public:
    // `order` may be null (nothing loaded); `reloadOrder` starts the order's reload.
    OrderPayments(const OrderEntity* order, std::function<void()> reloadOrder, QWidget* parent = nullptr);

    QCoro::Task<> generateInvoice(PaymentEntity payment);
    QCoro::Task<> regenerateInvoice(InvoiceEntity invoice);

    [[nodiscard]] const QList<PaymentStatusChip*>& chips() const { return m_chips; }

private:
    std::function<void()> m_reload;
    QList<PaymentStatusChip*> m_chips;
};

} // namespace velmora::orders
