#pragma once

// Forms attached to an order and their filled-in copies.

#include "core/record.h"
#include "models/commerce/customer_records.h"
#include "models/commerce/product_records.h"

namespace velmora {

struct OrderEntity; // an order holds its fillings, and a filled value may name its order again

struct FormDataTypeEntity {
    std::optional<qint64> id;
    std::optional<QString> typeEn;
    std::optional<QString> typeAr;
    std::optional<QString> localizedType;

    VELMORA_RECORD(FormDataTypeEntity)
};

// One field of a form; its id travels as "itemID".
struct FormItemEntity {
    std::optional<qint64> itemID;
    std::optional<qint64> formID;
    std::optional<QString> itemTitle;
    std::optional<qint64> itemDataTypeID;
    std::optional<FormDataTypeEntity> itemDataType;
    std::optional<bool> isMandatory;
    std::optional<qint64> differFromCreatorID;
    std::optional<qint64> classificationID;

    VELMORA_RECORD(FormItemEntity)
};

struct FormEntity {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> creationDate;
    std::optional<QList<FormItemEntity>> items;

    VELMORA_RECORD(FormEntity)
};

// The value of one field in one filling. "baedInFormItemID" is the server's spelling, in both directions.
struct FormFillingItemEntity {
    std::optional<qint64> id;
    std::optional<qint64> qcFormFillingID;
    std::optional<qint64> baedInFormItemID;
    std::optional<FormItemEntity> basedInFormItem;
    std::optional<QString> itemValue;
    std::optional<qint64> orderID;
    Box<OrderEntity> order;
    std::optional<qint64> productID;
    std::optional<ProductEntity> product;
    std::optional<qint64> adminID;
    std::optional<UserEntity> admin;

    VELMORA_RECORD(FormFillingItemEntity)
};

struct FormFillingEntity {
    std::optional<qint64> id;
    std::optional<qint64> basedInFormID;
    std::optional<FormEntity> basedInForm;
    std::optional<qint64> createdByID;
    std::optional<UserEntity> createdBy;
    std::optional<QString> creationDate;
    std::optional<qint64> modifiedByID;
    std::optional<UserEntity> modifiedBy;
    std::optional<QString> modificationDate;
    std::optional<QList<FormFillingItemEntity>> items;
    std::optional<QString> link;

    VELMORA_RECORD(FormFillingEntity)
};

} // namespace velmora

// The order that a filled value holds is defined with the order records.
#include "models/commerce/order_records.h"
