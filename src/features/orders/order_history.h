#pragma once

// The read-only panels at the foot of the order screens: the state history (of an order or a return),
// the order's waybills newest first with the active one marked, and the carrier's tracking updates of the
// latest waybill with the shipment's weight. Each draws what the screen gives it.

#include "features/orders/orders_panel.h"
#include "models/commerce/delivery_records.h"
#include "models/commerce/order_records.h"

#include <QDateTime>

#include <optional>

namespace velmora {
class ActionButton;
}

namespace velmora::orders {

// "Last Edit" of a state change seen at `now`, in the interface language.
[[nodiscard]] QString lastEditText(const std::optional<QString>& dateCreated, const QDateTime& now);

// One row of the shipment history: the waybills newest first, the first of them the active one.
struct ShipmentHistoryRow {
    DeliveryOrderEntity waybill;
    bool active = false;
    bool opens = false; // its file can be opened: a number, and the carrier that books waybills
};
// Nothing with fewer than two waybills (the header shows the only one).
[[nodiscard]] QList<ShipmentHistoryRow> shipmentHistoryRows(const OrderEntity* order);

class OrderTimeLine : public BreakpointPanel {
    Q_OBJECT

public:
    // `open`: the section as the person left it before the screen drew the panel again (a new screen's
    // starts closed).
    OrderTimeLine(std::optional<QList<OrderStateLogEntity>> stateLog, bool isReturn, bool open,
                  QWidget* parent = nullptr);
    [[nodiscard]] bool isOpen() const { return m_expanded; }
    // The rows' texts by column (State, Date, Added By, Note, Last Edit; narrow: State, Date, Last Edit).
    [[nodiscard]] QList<QStringList> rowTexts() const { return m_texts; }

protected:
    void build(QVBoxLayout* column, bool wide) override;

private:
    QList<OrderStateLogEntity> m_log;
    bool m_isReturn;
    bool m_expanded;
    QList<QStringList> m_texts;
};

class OrderShipmentHistory : public BreakpointPanel {
    Q_OBJECT

public:
    OrderShipmentHistory(const OrderEntity* order, bool open, QWidget* parent = nullptr);
    [[nodiscard]] bool isOpen() const { return m_expanded; }
    [[nodiscard]] const QList<ShipmentHistoryRow>& rows() const { return m_rows; }
    // The chips' texts and the waybill buttons, row by row (the buttons only in the wide layout).
    [[nodiscard]] QStringList chipTexts() const;
    [[nodiscard]] const QList<ActionButton*>& fileButtons() const { return m_buttons; }

protected:
    void build(QVBoxLayout* column, bool wide) override;

private:
    std::optional<qint64> m_orderId;
    QList<ShipmentHistoryRow> m_rows;
    bool m_expanded;
    QList<ActionButton*> m_buttons;
};

class OrderDeliveryStatus : public BreakpointPanel {
    Q_OBJECT

public:
    OrderDeliveryStatus(std::optional<QList<AramexDeliveryStatusEntity>> statuses, bool loading,
                        QWidget* parent = nullptr);
    // The numbers of the rows from the top.
    [[nodiscard]] QStringList numbers() const { return m_numbers; }
    [[nodiscard]] QString weightText() const { return m_weight; }
    [[nodiscard]] bool showsSpinner() const { return m_spinner; }

protected:
    void build(QVBoxLayout* column, bool wide) override;

private:
    std::optional<QList<AramexDeliveryStatusEntity>> m_statuses;
    bool m_loading;
    QStringList m_numbers;
    QString m_weight;
    bool m_spinner = false;
};

} // namespace velmora::orders
