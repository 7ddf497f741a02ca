#pragma once

// Booking a waybill for an order: the choice among the store's enabled delivery companies, and for the
// carrier that books waybills (company 2) its shipment form with the sender, the pickup address and
// place, the pickup day and time window, the number of pieces and a comment. Both complete with true
// only when a waybill was created, so that the caller reloads the order.

#include "core/checked.h"
#include "models/commerce/delivery_records.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace velmora::orders {

// The time of a slider value in hours: "8:30 AM" for 8.5, "4:00 PM" for 16, "0:00 AM" for 0 and 24.
[[nodiscard]] QString pickupHourText(double hours);

// The time window after a handle was dragged to `to`: in steps of half an hour within 0 and 24, and the
// handles at least an hour apart (the dragged one stops there).
struct PickupWindow {
    double readyHour = 8;
    double latestHour = 16;
    friend bool operator==(const PickupWindow&, const PickupWindow&) = default;
};
[[nodiscard]] PickupWindow dragPickupHandle(PickupWindow window, bool readyHandle, double to);

// What the shipment form holds while it is open.
struct AramexShipmentEntries {
    QString senderName;
    QString senderPhone;
    QString senderEmail;
    QString pickupAddress;
    QString poBox;
    QString latitude;
    QString longitude;
    QString comment;
    QDateTime startDate; // the pickup day at local midnight
    PickupWindow window;
    int numberOfPieces = 1;
};

// The form's start: today at local midnight, 8:00 to 16:00, one piece, and the sender, address and place
// of the store's last shipment when there is one (its ready and latest times as hours of the day).
[[nodiscard]] AramexShipmentEntries aramexStartEntries(const AramexShipmentEntity* last, const QDate& today);
// The shipment to book (aramexShipment), or the first required field left blank ("senderName",
// "Sender Name is required").
[[nodiscard]] Checked<AramexShipmentEntity> checkAramexShipment(const AramexShipmentEntries& entries,
                                                                qint64 orderId, bool confirmRecreate);
// The pickup day plus the hours (whole hours, then the minutes of the fraction, cut), in ms since the epoch.
[[nodiscard]] qint64 pickupInstantMs(const QDateTime& startDate, double hours);
// The shipment sent: the typed texts as typed, the times from the pickup day, branch 11, domestic.
[[nodiscard]] AramexShipmentEntity aramexShipment(const AramexShipmentEntries& entries, qint64 orderId,
                                                  bool confirmRecreate);
// The typed sender phone with every character but digits and "+" dropped.
[[nodiscard]] QString senderPhoneText(const QString& typed);

// The store's enabled delivery companies to choose from, then the chosen carrier's form.
QCoro::Task<bool> createWaybill(qint64 orderId, bool confirmRecreate = false);
QCoro::Task<bool> createAramexWayBill(MerchantDeliveryCompanyEntity company, bool confirmRecreate,
                                      qint64 orderId);

// The two-handle slider of the pickup time window (mirrored in a right-to-left interface), each handle
// with its time and its name above it.
class PickupTimeSlider : public QWidget {
    Q_OBJECT
public:
    explicit PickupTimeSlider(PickupWindow window, QWidget* parent = nullptr);
    [[nodiscard]] const PickupWindow& window() const { return m_window; }
    // Drags a handle to a value (the mouse and the arrow keys come here).
    void drag(bool readyHandle, double to);
    [[nodiscard]] QSize sizeHint() const override;

signals:
    void changed(PickupWindow window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    [[nodiscard]] double xOf(double hours) const;
    [[nodiscard]] double hoursAt(double x) const;

    PickupWindow m_window;
    bool m_readyGrabbed = true;
};

} // namespace velmora::orders
