#pragma once

// What happens to an order after it is placed: states and their log, counts, payments, invoices and returns.

#include "core/record.h"
#include "models/commerce/customer_records.h"
#include "models/commerce/inventory_records.h"
#include "models/commerce/order_line_records.h"
#include "models/store/payment_records.h"
#include "models/store/wallet_records.h"

namespace velmora {

struct OrderStateEntity {
    std::optional<qint64> id;
    std::optional<QString> stateNameEn;
    std::optional<QString> stateNameAr;
    std::optional<bool> isOrderState;

    // stateNameEn when the interface locale is exactly "en", else stateNameAr; no fallback.
    [[nodiscard]] std::optional<QString> localizedName() const;

    VELMORA_RECORD(OrderStateEntity)
};

struct OrderStateLogEntity {
    std::optional<qint64> id;
    std::optional<qint64> stateID;
    std::optional<OrderStateEntity> state;
    std::optional<qint64> addedByID;
    std::optional<UserEntity> addedBy;
    std::optional<QString> dateCreated;
    std::optional<QString> comment;

    VELMORA_RECORD(OrderStateLogEntity)
};

struct OrderCountEntity {
    std::optional<qint64> stateID;
    std::optional<OrderStateEntity> orderState;
    std::optional<OrderStateEntity> returnOrderState;
    std::optional<qint64> count;
    std::optional<bool> isOrderState;

    VELMORA_RECORD(OrderCountEntity)
};

struct PaymentStatusEntity {
    std::optional<qint64> id;
    std::optional<QString> statusEn;
    std::optional<QString> statusAr;

    // statusEn when the interface locale is exactly "en", else statusAr; no fallback.
    [[nodiscard]] std::optional<QString> localizedStatus() const;

    VELMORA_RECORD(PaymentStatusEntity)
};

struct InvoiceEntity {
    std::optional<qint64> id;
    std::optional<qint64> orderID;
    std::optional<qint64> returnOrderID;
    std::optional<QString> issueDateTime;
    std::optional<qint64> statusID;
    std::optional<PaymentStatusEntity> status;
    std::optional<QString> link;

    VELMORA_RECORD(InvoiceEntity)
};

// One payment received for an order. "getwayID" and "paymentGetway" are the server's spelling.
struct PaymentEntity {
    std::optional<qint64> id;
    std::optional<qint64> getwayID;
    std::optional<qint64> orderID;
    std::optional<QString> identifier;
    std::optional<qint64> paymentMeanID;
    std::optional<qint64> statusID;
    std::optional<PaymentStatusEntity> status;
    std::optional<QString> dateCreated;
    std::optional<double> amountPaid;
    std::optional<CurrencyEntity> currency;
    std::optional<QString> message;
    std::optional<PaymentMeanEntity> paymentMean;
    std::optional<PaymentGatewayEntity> paymentGetway;
    std::optional<QList<InvoiceEntity>> invoices;

    VELMORA_RECORD(PaymentEntity)
};

struct ReturnOrderItemEntity {
    std::optional<qint64> id;
    std::optional<qint64> returnOrderID;
    std::optional<qint64> orderItemID;
    std::optional<OrderItemEntity> orderItem;
    std::optional<qint64> qty;
    std::optional<qint64> toInventoryID;
    std::optional<InventoryEntity> toInventory;

    VELMORA_RECORD(ReturnOrderItemEntity)
};

struct ReturnPaymentEntity {
    std::optional<qint64> id;
    std::optional<qint64> orderID;
    std::optional<qint64> returnOrderID;
    std::optional<QString> dateCreated;
    std::optional<double> amountReturned;
    std::optional<CurrencyEntity> currency;
    std::optional<QString> comment;
    std::optional<qint64> addedByID;
    std::optional<UserEntity> addedBy;
    std::optional<QList<InvoiceEntity>> invoices;
    std::optional<QString> gatewayRefundID;

    VELMORA_RECORD(ReturnPaymentEntity)
};

struct ReturnOrderEntity {
    std::optional<qint64> id;
    std::optional<qint64> orderID;
    std::optional<qint64> addedByID;
    std::optional<UserEntity> addedBy;
    std::optional<qint64> posid;
    std::optional<PosEntity> pos;
    std::optional<QString> dateCreated;
    std::optional<QList<OrderStateLogEntity>> logs;
    std::optional<double> returnAmount;
    std::optional<double> deliveryRefundAmount;
    std::optional<QList<ReturnOrderItemEntity>> items;
    std::optional<QString> returnReason;
    std::optional<QList<ReturnPaymentEntity>> returnPayments;
    std::optional<qint64> returnOrderStateID;
    std::optional<OrderStateEntity> returnOrderState;

    VELMORA_RECORD(ReturnOrderEntity)
};

// One order line chosen for a new return; "qTY" is the server's spelling.
struct ReturnOrderCreateEntity {
    std::optional<qint64> orderItemID;
    std::optional<qint64> qTY;
    std::optional<bool> checked;

    VELMORA_RECORD(ReturnOrderCreateEntity)
};

} // namespace velmora
