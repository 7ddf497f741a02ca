#pragma once

// What the orders list and the order screens decide without drawing anything: the names and addresses
// shown for an order, its list price and paid-aside text, the state tabs and how a tap or a search moves
// the list's filters, the totals card's sums and paid row, the state watch behind the back arrow's
// result, the badges' choices and the shipment field's actions.

#include "api/order_endpoints.h"
#include "models/commerce/order_records.h"
#include "ui/icon_glyph.h"
#include "ui/pagination.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace velmora::orders {

// The name shown for an order: the company's name for a company order, else the customer's first and
// last name with one space between (a single space for an order without a customer); empty without
// an order.
[[nodiscard]] QString getUsernameByOrder(const OrderEntity* order);
// The order's one-line address: the present, non-blank parts joined by spaces, then " - " and the
// national address when there is one; empty without an order.
[[nodiscard]] QString getAddressByOrder(const OrderEntity* order);

// The last state of a state log: the "stateID" of its last entry.
[[nodiscard]] std::optional<qint64> lastStateOf(const std::optional<QList<OrderStateLogEntity>>& log);

// An amount in the store currency: "OMR 12.100".
[[nodiscard]] QString storeMoney(double amount);

// The order's total on the list. A line without a quantity counts once, for its tax too, as on the
// totals card.
[[nodiscard]] double orderListPrice(const OrderEntity& order);
// A return's amount on the list: the returned amount, the delivery refund and the delivery refund's tax.
[[nodiscard]] double returnListAmount(const OrderEntity& order, const ReturnOrderEntity& returned);

// Money received in another currency than the store's: the successful payments in the currency of the
// last of them, summed. Nothing when there is none.
struct ForeignPaid {
    QString currencyCode;
    int decimals = 2;
    double amount = 0;
};
[[nodiscard]] std::optional<ForeignPaid> foreignPaid(const OrderEntity& order);
// The refunds above 0 of a return in the currency of the first of them that is not the store's.
[[nodiscard]] std::optional<ForeignPaid> foreignRefunded(const ReturnOrderEntity& returned);
// "SAR 187.50" between left-to-right isolates; empty when nothing was paid aside.
[[nodiscard]] QString paidAside(const OrderEntity& order);

// ---- The state tabs of the orders list ----

struct OrdersTab {
    int index = 0; // the tab's own index; the displayed order does not change it
    QString label;
    std::optional<qint64> count;
    std::optional<qint64> stateId; // none: "All"
    bool isReturn = false;
    IconGlyph icon;
    int iconSize = 18;
    int iconDistance = 8;
    std::optional<QColor> background;
    std::optional<QColor> badgeColor;
};

// The tabs in displayed order: "All", the order states (Pending first), the return states, then
// Cancelled and Completed when both exist. The Completed, Cancelled and Returned tabs take the green
// badge on the dark green background.
[[nodiscard]] QList<OrdersTab> arrangeOrdersTabs(const QList<OrderCountEntity>& counts);

// The list's filters and how each selection moves them.
struct OrdersSelection {
    int selectedTabIndex = 0; // -1: no tab highlighted
    std::optional<qint64> orderStateId;
    std::optional<qint64> returnStateId;
    std::optional<UserEntity> customer;

    // A tab tap or a customer choice also clears the search text and goes back to the first page.
    void selectTab(const OrdersTab& tab, PaginationController& paging);
    void selectCustomer(UserEntity customer, PaginationController& paging);
    void clearCustomer();
    // A search typed by the person (not a text cleared by a tap).
    void searchChanged(const QString& text);
    [[nodiscard]] bool showsReturns() const { return returnStateId.has_value(); }
};

// The customer filter a row's name sets: its customer with the order's customer id, company and flag.
[[nodiscard]] std::optional<UserEntity> customerFilterOf(const OrderEntity& order);

// What a page of the list is asked for, besides the page itself and the search text.
struct OrdersFilter {
    std::optional<qint64> stateID;
    std::optional<qint64> returnStateID;
    std::optional<qint64> customerID;
    friend bool operator==(const OrdersFilter&, const OrdersFilter&) = default;
};
[[nodiscard]] OrdersFilter ordersFilter(const OrdersSelection& selection);
// The body of the list's page request; the search text goes trimmed of surrounding white space.
[[nodiscard]] api::OrdersRequest ordersRequest(const OrdersFilter& filter, const QString& searchText,
                                               int pageIndex, int pageSize);

// The current-filter chip of the narrow layout: the state it shows and whether it is a return state.
struct FilterChip {
    std::optional<qint64> stateId;
    bool isReturn = false;
    QString label;
};
[[nodiscard]] FilterChip filterChip(const OrdersSelection& selection, const QList<OrdersTab>& tabs);

// ---- The totals card ----

struct OrderSums {
    double subtotal = 0;
    double vat = 0;
    double delivery = 0;
    double discount = 0;
    double coupon = 0;
    double total = 0;
};
[[nodiscard]] OrderSums orderSums(const OrderEntity& order, const QList<OrderItemEntity>& lines,
                                  double deliveryAmount);

// The paid row under the totals: what the customer paid (or was refunded) in another currency.
struct PaidRow {
    QString value;    // "SAR 187.50  ≈  OMR 19.231", isolated left to right
    QString rateLine; // "1 OMR = 9.7500 SAR", isolated; empty without a rate
};
[[nodiscard]] std::optional<PaidRow> paidRow(const OrderEntity& order, const ReturnOrderEntity* returned);

// ---- The order details screen ----

// Whether the order's state moved while the screen was open.
struct OrderStateWatch {
    std::optional<qint64> firstSeenStateId;
    bool stateChanged = false;
    void seen(std::optional<qint64> lastState);
    // What the back arrow closes the screen with.
    [[nodiscard]] bool backResult(bool shouldRefresh) const { return stateChanged || shouldRefresh; }
};

// The instalment gateway's mark: the last of its payments that was authorised or taken decides.
enum class TamaraMark { none, authorized, captured };
[[nodiscard]] TamaraMark tamaraMark(const OrderEntity& order);

// The shipment field of the header: its opacity and the actions at its end.
struct ShipmentField {
    bool faded = false;
    bool view = false; // the waybill's PDF (the carrier that books waybills)
    bool copy = false;
    bool track = false;
    bool recreate = false;
    bool create = false;
    bool carrierTracks = false; // the track button opens the carrier's site
};
[[nodiscard]] ShipmentField shipmentField(const OrderEntity& order);

// The carrier's tracking page of a shipment number: the site (a setting), the store's country, the
// fixed path and the number, percent-encoded.
[[nodiscard]] QUrl trackingAddress(const QString& site, const QString& countryCode, const QString& number);
// The site from the settings ("installation/trackingSiteUrl").
[[nodiscard]] QString trackingSite();

// ---- The action bar and the barcode check of the order details screen ----

// What the bar shows for the order, the states the server offers (in its order) and the barcode check.
struct ActionBarPlan {
    bool returnButton = false;
    bool paymentButton = false;
    bool paymentEnabled = false; // only for an order without any payment
    struct StateButton {
        OrderStateEntity state;
        bool enabled = false; // every line scanned, or the state 9 (which needs no scan)
    };
    QList<StateButton> states; // in the reverse of the server's order
};
[[nodiscard]] ActionBarPlan actionBarPlan(const OrderEntity& order, const QList<OrderStateEntity>& offered,
                                          bool linesScanned);

// The states whose orders are checked by barcode: 4, where the codes are entered, and 13.
[[nodiscard]] bool checksBarcodes(std::optional<qint64> state);
// The count a line needs scanned: its inventories' quantities less what they released.
[[nodiscard]] qint64 requiredScanCount(const OrderItemEntity& line);

// The recount of the entered codes against the lines (their products' usableQTY hold the scanned
// counts). A line without a quantity is a single item, as its scan mark shows it. A code no line with
// room left carries is dropped from `entered` (its first occurrence) and ends the recount.
struct BarcodeRecount {
    enum class Outcome { counted, applied, notFound } outcome = Outcome::counted;
    bool linesScanned = false; // meaningful unless notFound
};
[[nodiscard]] BarcodeRecount recountBarcodes(QList<OrderItemEntity>& lines, QStringList& entered,
                                             const std::optional<QString>& newBarcode);

} // namespace velmora::orders
