#pragma once

// The demo store's orders and returns: the state tabs' counts, the paged and filtered list, one order's
// details with the states it may move to, its notes, which the store keeps once saved, the moves to
// those states and the confirmation of a cash or transfer payment; a member of `viewOnlyMembers` is
// refused both (error code 1403). The orders cover every order state, returns in each return state,
// payments in foreign currencies and through the instalment gateway, and waybills of two carriers.
// Texts that a person typed (names, addresses, notes, reasons) come in the language of the request's
// "Accept-Language"; records that carry both languages carry both.

#include "core/json.h"

#include <QMap>
#include <QSet>
#include <QString>

namespace velmora::testbackend {

class TestBackend;
struct Answer;
struct RecordedRequest;

class OrderRoutes {
public:
    static constexpr const char* kCountsPath = "/api/Order/GetAllOrdersReturnOrdersCount";
    static constexpr const char* kOrdersPath = "/api/Order/GetAllOrders";
    static constexpr const char* kDetailsPath = "/api/Order/getOrderDetails";
    static constexpr const char* kActionsPath = "/api/Order/GetOrderStatesAvailableActions";
    static constexpr const char* kNotesPath = "/api/Order/UpdateOrderNotes";
    static constexpr const char* kChangeStatePath = "/api/Order/changeOrderState";
    static constexpr const char* kPaymentPath = "/api/Order/CreateTransferOrCashPaymentAndInvoice";
    static constexpr const char* kRatingInfoPath = "/api/StoreRating/GetOrderRatingInfo";
    static constexpr const char* kRatingLogPath = "/api/StoreRating/LogRatingRequest";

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

    // A member named in `viewOnlyMembers` (the bearer token's "sub", never the request body).
    [[nodiscard]] bool refused(const RecordedRequest& request) const;

    // Moves an order to one of the states it is offered, with the comment in its state log.
    [[nodiscard]] Answer changeState(const RecordedRequest& request);
    // Records the cash or transfer payment (with its invoice) of an order that has none.
    [[nodiscard]] Answer confirmPayment(const RecordedRequest& request);
    // The order's rating link: hidden for new orders, rated for completed ones, else sendable up to
    // three times; each logged sending counts (a view-only member is refused).
    [[nodiscard]] Json ratingInfo(qint64 orderId) const;
    [[nodiscard]] Answer logRating(const RecordedRequest& request);

    // The store's orders as the routes serve them (tests may change them).
    Json orders;
    // Members who may read the orders and change nothing.
    QSet<QString> viewOnlyMembers;
    // The rating links sent so far, by order id.
    QMap<qint64, Json> ratings;
};

} // namespace velmora::testbackend
