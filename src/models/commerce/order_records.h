#pragma once

// An order as the backend sends it, with its shipments, attachments and rating request.

#include "core/record.h"
#include "models/commerce/customer_records.h"
#include "models/commerce/delivery_records.h"
#include "models/commerce/discount_records.h"
#include "models/commerce/form_records.h"
#include "models/commerce/inventory_records.h"
#include "models/commerce/order_line_records.h"
#include "models/commerce/order_state_records.h"
#include "models/commerce/store_rating_records.h"
#include "models/store/payment_records.h"
#include "models/store/wallet_records.h"

namespace velmora {

// One shipment of an order. The server sends "weight" as text (a number arrives as its text form).
struct DeliveryOrderEntity {
    std::optional<qint64> id;
    std::optional<QString> deliveryOrderDate;
    std::optional<qint64> consigneeID;
    std::optional<QString> consigneeName;
    std::optional<QString> consigneeCountry;
    std::optional<QString> consigneeCityCode;
    std::optional<QString> consigneeZipCode;
    std::optional<QString> consigneePOBOX;
    std::optional<QString> consigneeMobile;
    std::optional<QString> consigneeAddress;
    std::optional<QString> shipType;
    std::optional<qint64> numberOfPieces;
    std::optional<QString> consigneeEmail;
    std::optional<double> codAmount;
    std::optional<QString> weight;
    std::optional<QString> itemsDescription;
    std::optional<QString> awbNo;
    std::optional<qint64> orderID;
    std::optional<QString> waybillLink;
    std::optional<qint64> deliveryCompanyID;
    std::optional<DeliveryCompanyEntity> deliveryCompany;

    VELMORA_RECORD(DeliveryOrderEntity)
};

struct AttachmentEntity {
    std::optional<qint64> id;
    std::optional<QString> attachmentURLString;
    std::optional<qint64> orderID;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<QString> localizedName;
    std::optional<bool> isHiddenFromCustomer;
    std::optional<QString> uploadDate;
    std::optional<qint64> typeId;

    // nameEn when the interface locale is exactly "en", else nameAr; no fallback (the server's
    // localizedName is not read).
    [[nodiscard]] std::optional<QString> localizedNameGet() const;

    VELMORA_RECORD(AttachmentEntity)
};

struct OrderRatingInfoEntity {
    std::optional<bool> showButton;
    std::optional<bool> canSend;
    std::optional<QString> reason;
    std::optional<qint64> sentCount;
    std::optional<qint64> maxSends;
    std::optional<QString> lastSentDate;
    std::optional<qint64> lastChannelID;
    std::optional<QString> link;
    std::optional<QString> customerPhone;
    std::optional<QString> customerName;
    std::optional<StoreRatingEntity> rating;

    VELMORA_RECORD(OrderRatingInfoEntity)
};

// An order as the backend sends it; it is only read and shown. "posid", "paymentGetwayID" and
// "paymentGetway" are the server's spelling.
struct OrderEntity {
    std::optional<qint64> id;
    std::optional<qint64> userID;
    std::optional<UserEntity> user;
    std::optional<bool> isCompany;
    std::optional<QString> orderPhoneNumber;
    std::optional<QString> city;
    std::optional<QString> orderDate;
    std::optional<QString> description;
    std::optional<QString> notes;
    std::optional<double> deliveryPrice;
    std::optional<qint64> displayCurrencyID;
    std::optional<QString> displayCurrencyCode;
    std::optional<qint64> displayCurrencyDecimals;
    std::optional<double> exchangeRateUsed;
    std::optional<double> totalPrice;
    std::optional<qint64> orderStateID;
    std::optional<OrderStateEntity> orderState;
    std::optional<double> orderLevelTaxPercentage;
    std::optional<QList<OrderStateLogEntity>> stateLog;
    std::optional<qint64> posid;
    std::optional<PosEntity> pos;
    std::optional<bool> isTestOrder;
    std::optional<QList<OrderItemEntity>> items;
    std::optional<qint64> couponID;
    std::optional<QString> couponCode;
    std::optional<ConfiguredDiscountEntity> coupon;
    std::optional<OrderCompanyEntity> company;
    std::optional<UserEntity> orderUser;
    std::optional<QList<PaymentEntity>> payments;
    std::optional<qint64> paymentMeanID;
    std::optional<PaymentMeanEntity> paymentMean;
    std::optional<qint64> paymentGetwayID;
    std::optional<PaymentGatewayEntity> paymentGetway;
    std::optional<QList<ReturnOrderEntity>> returnOrders;
    std::optional<QList<FormFillingEntity>> assignedForms;
    std::optional<QList<AttachmentEntity>> attachments;
    std::optional<QList<DeliveryOrderEntity>> deliveryOrders;
    std::optional<bool> vatEnabled;
    std::optional<QString> nationalAddress;

    VELMORA_RECORD(OrderEntity)
};

} // namespace velmora
