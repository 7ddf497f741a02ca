#pragma once

// The screen of one order: its badges beside the title, the header fields, the lines, totals and
// payments, the returns, attachments, rating link, state and shipment history and the delivery status,
// in that order. It reloads on demand, keeps its scroll position across reloads, and closes with true
// when the order's state moved while it was open (or when its opener asked for a refresh).

#include "features/orders/order_figures.h"
#include "models/commerce/delivery_records.h"
#include "models/commerce/order_records.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace velmora {
class CustomLoading;
class TitleWidget;
} // namespace velmora

namespace velmora::orders {

class OrderActionBar;
class OrderBarcodeRow;
class OrderDeliveryStatus;
class OrderPayments;
class OrderProductsList;
class OrderRatingLink;
class OrderShipmentHistory;
class OrderTimeLine;
class OrderTotals;
class UpperOrderData;

class OrderDetailsView2 : public QWidget {
    Q_OBJECT
public:
    OrderDetailsView2(qint64 orderId, bool shouldRefresh, QWidget* parent = nullptr);

    // Loads the order; of overlapping loads only the one started last is applied.
    QCoro::Task<> getOrderDetails();
    QCoro::Task<> getOrderStatesAvailableActions();
    // The carrier's tracking updates of the latest waybill (run after every order load, in the background);
    // an order whose latest waybill has no number keeps the updates it had.
    QCoro::Task<> getAramexDeliveryStatuses();
    void copyOrderNumber();

    // What follows every load: the barcode field takes the focus, and in the states of the pick check
    // the entered codes are counted again against the fresh lines.
    void onRefresh();
    // Counts the entered codes against the lines; `newBarcode` is the code just entered, if any.
    void onBarcodeScanned(const std::optional<QString>& newBarcode = std::nullopt);
    // A code from the barcode row (typed, scanned or from the camera).
    void enterBarcode(const QString& code);
    // Forgets every entered code (after the row's confirmation).
    void clearBarcodes();
    // The action bar's calls, each after its comment dialog; on success the order loads again and the
    // screen closes with true.
    QCoro::Task<> changeOrderState(QString comment, qint64 newStateId);
    QCoro::Task<> confirmPayment(QString comment);
    QCoro::Task<> askStateChange(OrderStateEntity state);
    QCoro::Task<> askPayment();
    // Something the screen started changed the order: its back arrow closes it with true.
    void markStateChanged();

    [[nodiscard]] qint64 orderId() const { return m_orderId; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] const std::optional<OrderEntity>& order() const { return m_order; }
    [[nodiscard]] bool answered() const { return m_answered; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] const OrderStateWatch& stateWatch() const { return m_watch; }
    [[nodiscard]] bool backResult() const { return m_watch.backResult(m_shouldRefresh); }
    [[nodiscard]] const QList<OrderStateEntity>& availableActions() const { return m_actions; }
    [[nodiscard]] bool actionsLoading() const { return m_actionsLoading; }
    [[nodiscard]] const QStringList& enteredBarcodes() const { return m_enteredBarcodes; }
    [[nodiscard]] bool linesScanned() const { return m_linesScanned; }
    // Shown in state 4 only; kept across loads.
    [[nodiscard]] OrderBarcodeRow* barcodeRow() const { return m_barcodeRow; }
    [[nodiscard]] OrderProductsList* productsList() const { return m_products; }
    // Nothing while the order loads.
    [[nodiscard]] OrderActionBar* actionBar() const;
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    [[nodiscard]] UpperOrderData* header() const { return m_header; }
    [[nodiscard]] OrderTotals* totals() const { return m_totals; }
    [[nodiscard]] OrderRatingLink* ratingLink() const;
    [[nodiscard]] OrderPayments* payments() const { return m_payments; }
    [[nodiscard]] OrderDeliveryStatus* deliveryStatus() const { return m_deliveryStatus; }
    [[nodiscard]] OrderTimeLine* timeline() const;
    [[nodiscard]] const std::optional<QList<AramexDeliveryStatusEntity>>& statuses() const {
        return m_statuses;
    }
    [[nodiscard]] bool statusesLoading() const { return m_statusesLoading; }
    // The badge row, beside the title in the wide layout and under it in the narrow one.
    [[nodiscard]] QWidget* badges() const { return m_badges; }
    // The panels in their order, placeholders included (tests).
    [[nodiscard]] QList<QWidget*> panels() const { return m_panels; }

private:
    void redraw();
    void buildPanels();
    // The panels again in the language of now; the notes keep what was typed, the scroll its place.
    void rebuildPanelsKeepingInput();
    void restoreScroll(int offset);
    void buildBadges();
    void placeBadges();
    void retranslate();
    void buildBar();
    void rebuildProducts();
    void rebuildDeliveryStatus();
    void keyboardInPageOrder();

    qint64 m_orderId;
    bool m_shouldRefresh;
    std::optional<OrderEntity> m_order;
    bool m_answered = false;
    bool m_isLoading = false;
    int m_request = 0;
    OrderStateWatch m_watch;
    QList<OrderStateEntity> m_actions;
    int m_actionsRequest = 0;
    bool m_actionsLoading = false;
    QStringList m_enteredBarcodes;
    bool m_linesScanned = true;
    std::optional<QList<AramexDeliveryStatusEntity>> m_statuses;
    bool m_statusesLoading = false;
    int m_statusesRequest = 0;

    TitleWidget* m_frame = nullptr;
    QWidget* m_topSlot = nullptr;
    QWidget* m_underSlot = nullptr;
    QPointer<QWidget> m_badges;
    QScrollArea* m_scroll = nullptr;
    CustomLoading* m_loading = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentColumn = nullptr;
    QList<QWidget*> m_panels;
    UpperOrderData* m_header = nullptr;
    OrderTotals* m_totals = nullptr;
    OrderPayments* m_payments = nullptr;
    OrderDeliveryStatus* m_deliveryStatus = nullptr;
    // The folding histories: drawn again with each load, open as the person left them.
    QPointer<OrderTimeLine> m_timeline;
    QPointer<OrderShipmentHistory> m_shipments;
    OrderBarcodeRow* m_barcodeRow = nullptr;
    OrderProductsList* m_products = nullptr;
    QWidget* m_barSlot = nullptr;
    QPointer<OrderActionBar> m_bar;
    QPointer<OrderRatingLink> m_rating;
    QString m_ratingKey;
    bool m_wideBadges = true;
};

} // namespace velmora::orders
