#pragma once

// The demo store's orders and returns: the state tabs' counts, the paged and filtered list, one order's
// details with the states it may move to, its notes, which the store keeps once saved, the moves to
// those states and the confirmation of a cash or transfer payment; a member whose role only views the area is
// refused both (error code 1403). The orders cover every order state, returns in each return state,
// payments in foreign currencies and through the instalment gateway, and waybills of two carriers.
// Texts that a person typed (names, addresses, notes, reasons) come in the language of the request's
// "Accept-Language"; records that carry both languages carry both.
// Kept in the store file: the orders (states, payments, notes, attachments and their files, returns,
// invoices), the rating logs and the last shipment. A refund that is settling is not: it settles on the next
// read.

#include "core/json.h"
#include "kept_lists.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>

namespace velmora::testbackend {

class CatalogRoutes;
class TestBackend;
struct Answer;
struct RecordedRequest;

class OrderRoutes {
public:
    // The record lists the store file keeps of the group, by name (DemoStore reads and restores them).
    [[nodiscard]] KeptLists keptLists();

    static constexpr const char* kArea = "ecommerce.orders";
    static constexpr const char* kCountsPath = "/api/Order/GetAllOrdersReturnOrdersCount";
    static constexpr const char* kOrdersPath = "/api/Order/GetAllOrders";
    static constexpr const char* kDetailsPath = "/api/Order/getOrderDetails";
    static constexpr const char* kActionsPath = "/api/Order/GetOrderStatesAvailableActions";
    static constexpr const char* kNotesPath = "/api/Order/UpdateOrderNotes";
    static constexpr const char* kChangeStatePath = "/api/Order/changeOrderState";
    static constexpr const char* kPaymentPath = "/api/Order/CreateTransferOrCashPaymentAndInvoice";
    static constexpr const char* kRatingInfoPath = "/api/StoreRating/GetOrderRatingInfo";
    static constexpr const char* kRatingLogPath = "/api/StoreRating/LogRatingRequest";
    static constexpr const char* kGenerateInvoicePath = "/api/Payment/GenerateInvoiceForPayment";
    static constexpr const char* kRegenerateInvoicePath = "/api/Payment/ReGeneratePDFInvoice";
    static constexpr const char* kStatusesPath = "/api/Delivery/GetAramexDeliveryStatuses";
    static constexpr const char* kCreateReturnPath = "/api/ReturnOrder/CreateReturnOrder";
    static constexpr const char* kReturnActionsPath = "/api/ReturnOrder/GetReturnOrderStatesAvailableActions";
    static constexpr const char* kChangeReturnStatePath = "/api/ReturnOrder/ChangeReturnOrderState";
    static constexpr const char* kReturnRefundPath =
        "/api/ReturnOrder/CreateReturnOrderReturnPaymentAndInvoice";
    static constexpr const char* kGatewayRefundPath = "/api/Order/RefundPayment";
    static constexpr const char* kReturnInvoicePath = "/api/Payment/GenerateInvoiceForReturnPayment";
    static constexpr const char* kLastShipmentPath = "/api/Delivery/GetLastAramexShipment";
    static constexpr const char* kCreateShipmentPath = "/api/Delivery/AramexCreateShipment";
    static constexpr const char* kUploadPath = "/API/Order/StoreNewOrderAttachment";
    static constexpr const char* kVisibilityPath = "/api/Order/ToggleAttachementVisiblityForCustomer";
    static constexpr const char* kDeleteAttachmentPath = "/api/Order/DeleteOrderAttachment";

    explicit OrderRoutes(TestBackend& backend);

    // The seeded orders, newest first, with their typed texts still in both languages.
    [[nodiscard]] static Json demoOrders();

    // What the routes answer, for the orders held now, in Arabic or English.
    [[nodiscard]] Json counts() const;
    // The page that a GetAllOrders body asks for: search text, state, return state, customer, paging.
    [[nodiscard]] Json page(const Json& body, bool arabic) const;
    // The order with that id; null when there is none.
    [[nodiscard]] Json details(qint64 orderId, bool arabic) const;
    [[nodiscard]] Json availableActions(qint64 orderId) const;

    // Moves an order to one of the states it is offered, with the comment in its state log.
    [[nodiscard]] Answer changeState(const RecordedRequest& request);
    // Records the cash or transfer payment (with its invoice) of an order that has none.
    [[nodiscard]] Answer confirmPayment(const RecordedRequest& request);
    // The order's rating link: hidden for new orders, rated for completed ones, else sendable up to
    // three times; each logged sending counts (a view-only member is refused).
    [[nodiscard]] Json ratingInfo(qint64 orderId) const;
    [[nodiscard]] Answer logRating(const RecordedRequest& request);
    // The first invoice of a payment that has none, and a fresh issue of an invoice, as an A4 page or a
    // thermal receipt; the invoice's file is drawn when it is first fetched.
    [[nodiscard]] Answer generateInvoice(const RecordedRequest& request);
    [[nodiscard]] Answer regenerateInvoice(const RecordedRequest& request);
    // The carrier's tracking updates of a waybill of the store, newest first (none for other numbers).
    [[nodiscard]] Json trackingUpdates(const QString& waybillNumber, bool arabic) const;

    // The merchant's own files of an order: an upload (a picture or a PDF, hidden from the customer at
    // first), showing or hiding one, deleting one. The platform's files are refused.
    [[nodiscard]] Answer uploadAttachment(const RecordedRequest& request, LastIds& ids);
    [[nodiscard]] Answer showAttachment(const RecordedRequest& request);
    [[nodiscard]] Answer deleteAttachment(const RecordedRequest& request);

    // Returns: a new return of lines with units left (and a delivery refund within what is left), the
    // return states offered next, a move to one of them (leaving inspection names an inventory for every
    // line), the refund confirmed with its invoice, a refund through the instalment gateway (pending until
    // the order is looked at once more, then settled), and the first invoice of a refund.
    [[nodiscard]] Json returnActions(qint64 returnOrderId);
    // Who a history line written now names (see `signer`).
    [[nodiscard]] Json signedBy(const RecordedRequest& request) const;
    [[nodiscard]] Answer createReturn(const RecordedRequest& request);
    [[nodiscard]] Answer changeReturnState(const RecordedRequest& request);
    [[nodiscard]] Answer confirmRefund(const RecordedRequest& request);
    [[nodiscard]] Answer refundThroughGateway(const RecordedRequest& request);
    [[nodiscard]] Answer generateReturnInvoice(const RecordedRequest& request);
    void settleRefunds();

    // Books the Aramex shipment of an order: a new waybill as the order's latest. Refused with error code
    // 201 while `walletCanPay` is off (the store's wallet cannot pay for it).
    [[nodiscard]] Answer createShipment(const RecordedRequest& request);

    // Where an uploaded file is served from: given its name, bytes and type, its address (the demo store
    // hands it to its stored files; without it the address is kept and not served).
    std::function<QString(const QString&, const QByteArray&, const QByteArray&)> storeFile;
    // The catalogue whose products the lines name by id; none: the lines show the products they carry.
    const CatalogRoutes* catalog = nullptr;
    // A return that leaves inspection books each returned line into the inventory chosen for it: the
    // demo store puts the quantity back into stock (without it nothing else changes).
    std::function<void(const RecordedRequest& request, qint64 inventoryId, qint64 productId, qint64 qty,
                       qint64 returnOrderId, qint64 orderId)>
        returnedToStock;

    // Who signs the history lines of a change made now ({"userID", "firstName", "lastName"}): the demo
    // store names the signed-in member; none, or a null answer: the store's seeded staff member.
    std::function<Json(const RecordedRequest& request)> signer;
    // The signature of a member's user id with the names the member has now: an order's lines keep the
    // id and read the names through it, so a member who renames themself is seen so on every line; a
    // null answer (the seeded staff, a member who left): the names the line was written with.
    std::function<Json(const RecordedRequest& request, const Json& userId)> signatureOf;

    // The global search's hits among the orders (by number, the customer's name, phone or e-mail, the
    // company), at most `limit`, in the request's language.
    [[nodiscard]] Json searchHits(const RecordedRequest& request, const QString& text, int limit) const;

    // The store's orders as the routes serve them (tests may change them).
    Json orders;
    // The store's last shipment, which the shipment form starts from.
    Json lastShipment;
    bool walletCanPay = true;
    // Gateway refunds still pending, by refund id: the looks at the order before they settle.
    QMap<qint64, int> pendingRefunds;
    // The rating links sent so far, by order id.
    QMap<qint64, Json> ratings;
};

} // namespace velmora::testbackend
