#pragma once

// The header panel of an order (and of a return): who ordered and when, where it goes, the merchant's
// internal notes with their save button, and the latest waybill's number with its actions (view the
// waybill, copy the number, track the parcel, create or recreate the waybill). The screen fills the
// texts at each load; the panel lays them out by window width.

#include "models/commerce/order_records.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace velmora {
class CustomTextField;
}

namespace velmora::orders {

struct UpperOrderTexts {
    QString name;
    QString phone;
    QString date;
    QString address;
    std::optional<QString> notes;          // none: no notes field (the return form)
    std::optional<QString> shipmentNumber; // none: no shipment field
};

// A waybill for the order; true when one was created.
using CreateWaybill = std::function<QCoro::Task<bool>(qint64 orderId, bool confirmRecreate)>;

class UpperOrderData : public QWidget {
    Q_OBJECT
public:
    UpperOrderData(const OrderEntity* order, const UpperOrderTexts& texts, std::function<void()> reload,
                   bool isReturn, QWidget* parent = nullptr);

    [[nodiscard]] CustomTextField* nameField() const { return m_name; }
    [[nodiscard]] CustomTextField* dateField() const { return m_date; }
    [[nodiscard]] CustomTextField* notesField() const { return m_notes; }
    [[nodiscard]] CustomTextField* shipmentField() const { return m_shipment; }
    // The shipment field's actions by their titles, in order.
    [[nodiscard]] QList<QWidget*> shipmentActions() const { return m_actions; }

    QCoro::Task<> saveNotes();
    void copyShipmentNumber();
    void trackShipment();
    QCoro::Task<> createWaybill();
    QCoro::Task<> recreateWaybill();

    // The waybill creation the create and recreate actions run (tests, and the waybill screens).
    static void setCreateWaybill(CreateWaybill create);

private:
    void arrange();

    std::optional<qint64> m_orderId;
    std::optional<qint64> m_carrier;
    std::function<void()> m_reload;
    CustomTextField* m_name = nullptr;
    CustomTextField* m_phone = nullptr;
    CustomTextField* m_date = nullptr;
    CustomTextField* m_address = nullptr;
    CustomTextField* m_notes = nullptr;
    CustomTextField* m_shipment = nullptr;
    QList<QWidget*> m_actions;
    QVBoxLayout* m_column = nullptr;
    int m_arranged = -1;
};

} // namespace velmora::orders
